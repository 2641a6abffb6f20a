// Media paths from the web service: a relative path never leads away from
// the web service's host, and every picture has one stable cache key.

#include <QUrl>

#include "core/utils/media_url.h"
#include "fuzz_support.h"

using namespace kiru;
using namespace kiru::fuzz;

namespace {
const QString kBase = QStringLiteral("https://kirubooks.example");
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const QString path = restAsText(input);
    const QString resolved = resolveMediaUrl(path, kBase);
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty()) {
        require(resolved.isEmpty(), "a blank path is no picture", path);
        return 0;
    }
    const bool absolute = trimmed.startsWith(QLatin1String("http://")) || trimmed.startsWith(QLatin1String("https://"));
    if (!absolute) {
        require(resolved.startsWith(kBase + QLatin1Char('/')), "a relative path is put under the base", resolved);
        // As the image cache and the network layer read the address.
        for (const QUrl &url : {QUrl(resolved), QUrl(resolved, QUrl::StrictMode)}) {
            if (!url.isValid())
                continue;
            require(url.scheme() == QLatin1String("https") && url.host() == QLatin1String("kirubooks.example") &&
                        url.port() == -1 && url.userInfo().isEmpty(),
                    "a relative path never leaves the base host", resolved);
        }
    }

    const QString key = mediaCacheKey(resolved);
    require(!key.isEmpty() && key == mediaCacheKey(resolved), "every picture has one stable key", resolved);
    if (!absolute && trimmed.startsWith(QLatin1String("uploads/")) && trimmed.size() > 8) {
        // Two different upload files never share a cached picture.
        const QString other = mediaCacheKey(resolveMediaUrl(trimmed + QLatin1Char('x'), kBase));
        require(other != key, "different files have different keys", trimmed);
    }
    return 0;
}
