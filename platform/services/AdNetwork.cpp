/*
 * Keeps one network pointer per slot, not owned, indexed by the slot's enum value and null until
 * SetCurrent stores one.
 */
#include "platform/services/AdNetwork.h"

#include <array>
#include <atomic>

namespace platform {
namespace {
std::array<std::atomic<AdNetwork*>, 2> gCurrent{};
}  // namespace

AdNetwork* AdNetwork::Current(AdNetworkSlot slot) { return gCurrent[static_cast<int>(slot)].load(); }
void AdNetwork::SetCurrent(AdNetwork* network, AdNetworkSlot slot) { gCurrent[static_cast<int>(slot)].store(network); }

}  // namespace platform
