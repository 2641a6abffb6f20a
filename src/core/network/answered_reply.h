#pragma once

#include "core/network/api_response.h"
#include "core/network/request_error.h"

class QNetworkReply;

namespace kiru {

class ReplyTimeoutWatch;

// A finished reply the web service answered, with its status and the body
// the caller read (ReplyIntake). Throws the time-out the watch saw, or the
// transport error when no HTTP status came. ApiClient and the token-free
// clients read replies alike.
ApiResponse answeredReply(QNetworkReply &reply, const ReplyTimeoutWatch &watch, QByteArray body);

} // namespace kiru
