#pragma once

#include "core/network/request_error.h"

class QNetworkReply;

namespace kiru {

// The request error of a reply that failed before any HTTP status (no
// connection, TLS, a redirect elsewhere). ApiClient and the token-free
// clients report these alike.
RequestError transportErrorOf(const QNetworkReply &reply);

} // namespace kiru
