#pragma once

#include <QObject>

namespace kiru {

// The signed-in user's unread notifications and messages, for views outside
// the account area (the header's account menu). The account feature provides
// the one the app uses and registers it in the container.
class UnreadCounts : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual int notificationCount() const = 0;
    virtual int messageCount() const = 0;

Q_SIGNALS:
    // After every change of the counts.
    void changed();
};

} // namespace kiru
