#pragma once

#include <QString>

namespace kiru {

// A media path of the web service as an absolute address; empty for none.
// Uploads go through the protected script ("uploads/a/b.jpg" becomes
// "<base>/protected_uploads.php?file=a%2Fb.jpg").
QString resolveMediaUrl(const QString &path);
QString resolveMediaUrl(const QString &path, const QString &baseUrl);

// The image-cache key of an address: one key per protected file whatever else
// its query holds, and the query dropped from other addresses. Empty for none.
QString mediaCacheKey(const QString &url);

} // namespace kiru
