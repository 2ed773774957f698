#pragma once
// The payload codec as the transports name it. It lives in model/ (the messages'
// ToData and the records' FromData need it, and model/ cannot see net/).
#include "model/codec/CodecUtil.h"

namespace net {

using CodecUtil = model::CodecUtil;

}  // namespace net
