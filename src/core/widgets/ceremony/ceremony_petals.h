#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace kiru {

// One falling copy of the ceremony picture. Positions are fractions of the
// overlay's size, so the rain scales with the area.
struct Petal {
    double x = 0;         // centre, fraction of the width
    double y = 0;         // centre, fraction of the height (grows downwards)
    double size = 0;      // side of the drawn square, logical pixels
    double fallSpeed = 0; // fractions of the height per second
    double drift = 0;     // fractions of the width per second (negative: left)
    double angle = 0;     // radians
    double spin = 0;      // radians per second

    bool operator==(const Petal &) const = default;
};

// A new petal from seven uniform draws in [0, 1), taken in field order.
Petal randomPetal(const std::function<double()> &uniform, double minSize, double maxSize);

// Moves a petal by dt seconds; one that leaves through the bottom comes back
// above the top, shifted sideways, and one that leaves at a side comes back
// at the other.
void advancePetal(Petal &petal, double dt);

// The frame clock of the rain: turns the ticker's elapsed time into the step
// to move by. The first frame, a frame that goes back in time and a frame
// more than 0.08 s after the one before (a pause, a stall) move nothing.
class CeremonyClock {
public:
    // The seconds to advance the petals by, or 0 to leave them in place.
    double step(qint64 elapsedMs);

private:
    qint64 m_previousMs = 0;
};

// The address of the picture: the media path resolved; with bustCache, the
// query parameter `_kb` set to the milliseconds since the epoch (other
// parameters kept). Empty when the path resolves to nothing.
QString ceremonyImageUrl(const QString &imageUrl, bool bustCache, qint64 nowMsSinceEpoch);

} // namespace kiru
