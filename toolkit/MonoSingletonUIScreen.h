#pragma once
// MonoSingletonUIScreen<T>: MonoSingleton's twin over UIScreen.
#include "toolkit/MonoSingleton.h"
#include "toolkit/screens/UIScreen.h"

namespace toolkit {

template <class T>
using MonoSingletonUIScreen = SingletonOver<T, UIScreen>;

}  // namespace toolkit
