#pragma once
// BlockingPanel: a marker scene content may carry; nothing looks for it.
#include "platform/core/Component.h"

namespace toolkit {

class BlockingPanel final : public platform::Component {};

}  // namespace toolkit
