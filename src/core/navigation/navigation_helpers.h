#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace kiru {

// Whether a user is signed in, for the helpers below and the web-view
// bridge. The root view points it at the sign-in state; until then nobody is.
void setSignedInReader(std::function<bool()> reader);
bool isSignedIn();

// Opens a location that needs an account on top of the current stack; a
// signed-out user gets the sign-in page first, with the location as its
// `next`. Finishes with what the pushed page is popped with.
QCoro::Task<QVariant> openAuthedRoute(QWidget *from, QString location);

// Opens a user's public profile; ids of 0 and below do nothing.
void openPublicUserProfile(QWidget *from, int userId);

} // namespace kiru
