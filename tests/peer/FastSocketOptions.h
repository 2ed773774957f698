#pragma once
// Socket.IO client options for servers on loopback.
#include "platform/socketio/SocketIOOptions.h"

namespace testpeer {

// Short time-outs and reconnection delays, so that a lost server shows at once.
platform::SocketIOOptions FastSocketOptions();

}  // namespace testpeer
