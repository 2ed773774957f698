#pragma once
// JSON text of the protocol's values, as the transports name it; lives in model/.
#include "model/codec/JsonUtil.h"

namespace net {

using JsonUtil = model::JsonUtil;

}  // namespace net
