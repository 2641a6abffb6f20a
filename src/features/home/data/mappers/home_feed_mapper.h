#pragma once

#include <QJsonObject>
#include <QRandomGenerator>

#include "features/home/domain/entities/home_feed_entity.h"

namespace kiru {

// Turns a home reply (fresh or kept) into the feed the page shows. Never
// fails: a missing or oddly typed member gives its default, and elements of
// a list that are not objects are skipped. The featured books come out in a
// new random order every time.
class HomeFeedMapper {
public:
    static HomeFeedEntity fromJson(const QJsonObject &reply);
    // With a random source of the caller's (tests give a seeded one).
    static HomeFeedEntity fromJson(const QJsonObject &reply, QRandomGenerator &random);

    // "Dec 1" for a date text the web service sent; the text as received
    // when it does not parse; none for a missing or empty one.
    static std::optional<QString> eventShortDate(const std::optional<QString> &date);
};

} // namespace kiru
