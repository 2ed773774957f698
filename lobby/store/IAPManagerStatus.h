#pragma once
// Where the store's set-up stands: it changes once, when the store answers.
namespace lobby {

enum class IAPManagerStatus { Initializing = 0, Initialized = 1, Failed = 2 };

}  // namespace lobby
