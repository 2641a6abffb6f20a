#pragma once

#include <QString>

namespace kiru {

// Public web pages and share links handed out by the copy-link action and the
// share buttons.
QString bookPublicUrl(int id);
QString reviewPublicUrl(int id);
QString facebookShareUrl(const QString &pageUrl);
QString telegramShareUrl(const QString &pageUrl, const QString &text);
QString whatsappShareUrl(const QString &text);

} // namespace kiru
