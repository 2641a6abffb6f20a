#pragma once

#include <QString>
#include <QUrl>

class QWidget;

namespace kiru {

// Addresses of the support contacts, and handing them to the system. An
// e-mail address holding a control character gives an invalid address.
QUrl supportMailUrl(const QString &email);
QUrl supportPhoneUrl(const QString &phone);

// The e-mail action of the help and about pages: opens the mail program, or
// says it could not.
void emailSupport(QWidget *context, const QString &email);

} // namespace kiru
