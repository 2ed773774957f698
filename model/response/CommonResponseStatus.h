#pragma once
// Transport-level status names, sent and compared as names (the numbers never travel).
// The client raises ERR_TIMEOUT, UNINITIALIZED, ERR_INVALID_PARAMS and ERR_NETWORK_ERROR
// (socket client) and ERR_HTTP_ERROR, ERR_PROCESSING_ERROR (HTTP transport) itself.
//   EnumName(CommonResponseStatus::ERR_TIMEOUT) -> "ERR_TIMEOUT"
#include "model/codec/ModelEnum.h"

namespace model {

MODEL_ENUM(CommonResponseStatus, SUCCESS, UNINITIALIZED, ERR_TIMEOUT, ERR_UNAUTHORIZED, ERR_NO_PERMISSION,
           ERR_INVALID_PARAMS, ERR_AUTHENTICATION_FAILED, ERR_EXPIRED, ERR_PROCESSING_ERROR, ERR_PROCESSOR_NOT_FOUND,
           ERR_LOCK_FAILED, ERR_DB_UPDATE_FAILED, ERR_SERVER_MAINTENANCE, ERR_PLAYER_NOT_FOUND,
           ERR_PLATFORM_ALREADY_BOUND, ERR_PLAYER_ALREADY_EXISTS, ERR_PLAYER_BANNED, ERR_HTTP_ERROR, ERR_NETWORK_ERROR)

}  // namespace model
