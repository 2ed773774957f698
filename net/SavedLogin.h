#pragma once
// Logs in with the saved login keys of the device: the stored vendor's user id and
// token, or (on a first start, or when the stored vendor's keys are missing) a new
// guest keyed by the device's unique identifier, whose keys are saved first. What
// the main screen does on a status reply; the controller does it too after a
// reconnection of a client that was logged in.
namespace net {

class NetworkController;

class SavedLogin {
 public:
  // False (logged) when the client model or the device storage is missing.
  static bool Login(NetworkController& controller);
};

}  // namespace net
