/*
 * Holds the arithmetic of the rain apart from any widget: making a petal, moving it, timing its
 * steps and building the picture's address. Random draws, elapsed time and the date all come in as
 * arguments, so a caller can replay a run exactly.
 */
#include "core/widgets/ceremony/ceremony_petals.h"

#include <QStringList>
#include <QUrl>
#include <cmath>

#include "core/utils/media_url.h"

namespace kiru {

Petal randomPetal(const std::function<double()> &uniform, double minSize, double maxSize)
{
    Petal petal;
    petal.x = uniform();
    // From -0.2 up to 1.0, so some petals start above the top edge and drift in later.
    petal.y = uniform() * 1.2 - 0.2;
    petal.size = minSize + uniform() * (maxSize - minSize);
    petal.fallSpeed = uniform() * 0.12 + 0.08;
    petal.drift = uniform() * 0.12 - 0.06;
    petal.angle = uniform() * 2 * M_PI;
    petal.spin = uniform() * 1.6 - 0.8;
    return petal;
}

void advancePetal(Petal &petal, double dt)
{
    petal.y += petal.fallSpeed * dt;
    petal.x += petal.drift * dt;
    petal.angle += petal.spin * dt;
    if (petal.y > 1.15) {
        petal.y = -0.18;
        // The new place is 0.4 of the width further on, wrapped: 0.3 becomes 0.7, and 0.7 becomes
        // 0.1.
        const double shifted = std::fmod(petal.x + 1.4, 1.0);
        petal.x = shifted < 0 ? shifted + 1.0 : shifted;
    }
    if (petal.x < -0.1)
        petal.x = 1.05;
    if (petal.x > 1.1)
        petal.x = -0.05;
}

double CeremonyClock::step(qint64 elapsedMs)
{
    const double dt = m_previousMs == 0 ? 0.0 : double(elapsedMs - m_previousMs) / 1000.0;
    // Kept even when the step is refused, so the frame after a long pause is measured from that
    // pause's end.
    m_previousMs = elapsedMs;
    if (dt <= 0 || dt > 0.08)
        return 0.0;
    return dt;
}

QString ceremonyImageUrl(const QString &imageUrl, bool bustCache, qint64 nowMsSinceEpoch)
{
    const QString resolved = resolveMediaUrl(imageUrl);
    if (resolved.isEmpty() || !bustCache)
        return resolved;
    QUrl url(resolved, QUrl::StrictMode);
    if (!url.isValid())
        return resolved;
    // The other parameters are kept exactly as they were encoded.
    QStringList pairs = url.query(QUrl::FullyEncoded).split(QLatin1Char('&'), Qt::SkipEmptyParts);
    // An earlier `_kb` goes first, so the address carries one; a name such as `_kbx` stays.
    pairs.removeIf(
        [](const QString &pair) { return pair == QLatin1String("_kb") || pair.startsWith(QLatin1String("_kb=")); });
    pairs << QStringLiteral("_kb=") + QString::number(nowMsSinceEpoch);
    url.setQuery(pairs.join(QLatin1Char('&')));
    return url.toString(QUrl::FullyEncoded);
}

} // namespace kiru
