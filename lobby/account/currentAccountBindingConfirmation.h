#pragma once
// currentAccountBindingConfirmation: the second confirmation screen, which only
// closes itself as AccountBindingconfirmation does; nothing opens it.
#include "lobby/account/AccountBindingconfirmation.h"

namespace lobby {

class currentAccountBindingConfirmation : public AccountBindingconfirmation {};

}  // namespace lobby
