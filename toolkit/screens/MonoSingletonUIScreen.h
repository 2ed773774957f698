#pragma once
#include "toolkit/MonoSingleton.h"
#include "toolkit/screens/UIScreen.h"

namespace toolkit {

// MonoSingleton's twin for screens.
template <class T>
using MonoSingletonUIScreen = SingletonOver<T, UIScreen>;

}  // namespace toolkit
