#pragma once

#include <QNetworkReply>
#include <memory>

namespace kiru {

// Hands an object to deleteLater rather than deleting it: a reply is often
// released from inside the handler of its own `finished` signal.
struct DeleteLater {
    void operator()(QObject *object) const
    {
        if (object)
            object->deleteLater();
    }
};

// A reply owned by the coroutine that awaits it.
using ReplyPtr = std::unique_ptr<QNetworkReply, DeleteLater>;

} // namespace kiru
