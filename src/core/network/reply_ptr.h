#pragma once

#include <QCoreApplication>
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

// Stops a reply that is still under way, so that it fails (and finishes)
// once. Qt's network thread reports a failed connection through a queued
// call: aborting a reply whose failure is already on its way fails it a
// second time ("this method must only be called once"), and a reply that
// has failed already is failed again by an abort. What is queued for the
// reply is delivered first; a reply that has failed or finished by then is
// left to end by itself. That still leaves a failure that comes between the
// two, so where the code allows, a reply is not aborted at all but deleted,
// which ends its request without failing it: the clients' waits end through
// ReplyIntake::stop, and a reply nobody waits for is simply deleted. Not for
// use inside a signal of the reply itself (the queued calls would run
// inside it).
inline void abortReply(QNetworkReply *reply)
{
    const auto underWay = [reply] { return !reply->isFinished() && reply->error() == QNetworkReply::NoError; };
    if (!reply || !underWay())
        return;
    QCoreApplication::sendPostedEvents(reply, QEvent::MetaCall);
    if (underWay())
        reply->abort();
}

} // namespace kiru
