#pragma once

#include <QJsonObject>
#include <QString>
#include <functional>
#include <optional>

#include "features/connections/presentation/section/connected_content_format.h"

class QLabel;
class QWidget;

namespace kiru {

struct PublicResource;
struct ReviewEntity;
struct TextStyle;

// A wrapping label of outside text, shown as plain text in a style.
QLabel *plainLabel(const QString &text, const TextStyle &style, QWidget *parent);

// What one hub card of the tabs layout shows. Taps are set by the section.
struct HubCardSpec {
    QString title;
    QString subtitle;
    QString name; // for screen readers; the title when empty
    QString metaLeft;
    QString metaRight;
    QString actionLabel = QStringLiteral("Read");
    bool playIcon = false;       // a play icon in place of the action label
    std::optional<int> stars;    // five stars after the title
    QString location;            // the app page a tap opens, when any
    std::function<void()> onTap; // overrides `location`
    std::function<void()> onMetaLeftTap;
};

HubCardSpec listingHubCard(const QString &key, const QJsonObject &item, const SectionHeadings &headings);
HubCardSpec postHubCard(const QJsonObject &item);
HubCardSpec apiReviewHubCard(const QJsonObject &item);
HubCardSpec resourceHubCard(const PublicResource &resource);
HubCardSpec injectedReviewCard(const ReviewEntity &review);

// The white card with a light border of the tabs layout; a tap anywhere
// runs `onTap`.
QWidget *buildHubCard(const HubCardSpec &spec, QWidget *parent = nullptr);
// Five amber stars, filled up to the rating.
QWidget *reviewStars(int rating, QWidget *parent = nullptr);

// The list row of the stacked layout: title, subtitle, a trailing chevron.
struct StackedEntry {
    QString title;
    QString subtitle;
};
StackedEntry stackedEntry(const QString &key, const QJsonObject &item);
QWidget *buildStackedEntry(const StackedEntry &entry, std::function<void()> onTap, QWidget *parent = nullptr);

} // namespace kiru
