#pragma once

#include <QWidget>
#include <functional>

namespace kiru {

// The feature card's measures, for lists that paint such cards themselves:
// the gap at its sides and above and below it, the padding inside its
// border and the radius of its corners.
inline constexpr int kFeatureCardSideGap = 16;
inline constexpr int kFeatureCardVerticalGap = 6;
inline constexpr int kFeatureCardPadding = 14;
inline constexpr qreal kFeatureCardRadius = 12;

// The flat card of list rows: a hairline border, radius 12, 16 from the
// sides and 6 above and below, the child inside a padding of 14; clickable
// (and reachable with Tab) when given an action.
QWidget *featureCard(QWidget *child, std::function<void()> onTap = {}, QWidget *parent = nullptr);

// Names a clickable card (what featureCard returned) for screen readers: a
// card is a button whose texts are no name of its own.
void setFeatureCardName(QWidget *card, const QString &name);

} // namespace kiru
