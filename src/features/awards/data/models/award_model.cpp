/*
 * Maps the JSON of the awards endpoint onto the entities, tolerating absent fields. The two public
 * parsers fill flat fields first, and the detail parser then descends into categories and, through
 * them, nominees. Fields with a default fall back to it, and the others stay empty, so callers can
 * tell "not sent" from a value.
 */
#include "features/awards/data/models/award_model.h"

#include <QLatin1String>

#include "core/utils/json_parse.h"
#include "features/community/data/datasources/community_reply.h"

namespace kiru {

namespace {

// The test is whether `id` reads as a number, not whether it is above zero: {"award_id": 12} gives
// 12, but an `id` of 0 is kept and `award_id` is not looked at.
int awardIdOf(const QJsonObject &object)
{
    if (const std::optional<int> id = asInt(object.value(QLatin1String("id"))))
        return *id;
    return asIntOr(object.value(QLatin1String("award_id")));
}

// A text form that counts a blank one as none.
std::optional<QString> awardFilledText(const QJsonValue &value)
{
    std::optional<QString> text = asTextOrNull(value);
    if (text && text->trimmed().isEmpty())
        return std::nullopt;
    // Trimming serves the blank test only; a text with content keeps its outer spaces.
    return text;
}

// The name is passed in as its own fallback, so the default "Nominee" is defined once, in the
// entity. The rank stays optional because a nominee without one differs from a nominee ranked 0.
AwardNomineeEntity parseAwardNominee(const QJsonObject &object)
{
    AwardNomineeEntity nominee;
    nominee.nomineeId = asIntOr(object.value(QLatin1String("nominee_id")));
    nominee.name = communityTextOr(object.value(QLatin1String("name")), nominee.name);
    nominee.description = awardFilledText(object.value(QLatin1String("description")));
    nominee.authorName = awardFilledText(object.value(QLatin1String("author_name")));
    nominee.imageUrl = communityMediaUrl(object.value(QLatin1String("image_url")));
    nominee.voteCount = asIntOr(object.value(QLatin1String("vote_count")));
    nominee.isWinner = communityIsTruthy(object.value(QLatin1String("is_winner")));
    nominee.rank = asInt(object.value(QLatin1String("rank")));
    return nominee;
}

AwardCategoryEntity parseAwardCategory(const QJsonObject &object)
{
    AwardCategoryEntity category;
    category.categoryId = asIntOr(object.value(QLatin1String("category_id")));
    category.name = communityTextOr(object.value(QLatin1String("name")), category.name);
    category.alreadyVoted = communityIsTruthy(object.value(QLatin1String("already_voted")));
    // Kept apart from the flag above: a category can be marked as voted without saying for whom.
    category.votedNomineeId = asInt(object.value(QLatin1String("voted_nominee_id")));
    for (const QJsonObject &nominee : communityItemList(object.value(QLatin1String("nominees"))))
        category.nominees.append(parseAwardNominee(nominee));
    return category;
}

} // namespace

// The status keeps the letter case it came in, so code that compares it must lower it first, as
// the ranking on the awards page does. The year is a number here because that ranking sorts by it.
AwardListItemEntity parseAwardListItem(const QJsonObject &object)
{
    AwardListItemEntity item;
    item.id = awardIdOf(object);
    item.title = communityTextOr(object.value(QLatin1String("title")), item.title);
    item.subtitle = asTextOrNull(object.value(QLatin1String("subtitle")));
    item.imageUrl = communityMediaUrl(object.value(QLatin1String("image_url")));
    item.status = asTextOrNull(object.value(QLatin1String("status")));
    item.year = asInt(object.value(QLatin1String("year")));
    item.votingOpen = communityIsTruthy(object.value(QLatin1String("voting_open")));
    item.votingEndDate = asTextOrNull(object.value(QLatin1String("voting_end_date")));
    return item;
}

AwardDetailEntity parseAwardDetail(const QJsonObject &object)
{
    AwardDetailEntity award;
    award.id = awardIdOf(object);
    award.title = communityTextOr(object.value(QLatin1String("title")), award.title);
    award.year = asTextOrNull(object.value(QLatin1String("year")));
    award.status = asTextOrNull(object.value(QLatin1String("status")));
    award.description = asTextOrNull(object.value(QLatin1String("description")));
    award.imageUrl = communityMediaUrl(object.value(QLatin1String("image_url")));
    award.votingOpen = communityIsTruthy(object.value(QLatin1String("voting_open")));
    award.votingStartDate = asTextOrNull(object.value(QLatin1String("voting_start_date")));
    award.votingEndDate = asTextOrNull(object.value(QLatin1String("voting_end_date")));
    award.totalVoters = asIntOr(object.value(QLatin1String("total_voters")));
    award.totalVotes = asIntOr(object.value(QLatin1String("total_votes")));
    // Categories and nominees keep the order of the reply. The detail page compares whole
    // entities, so a change of order or of a single vote count makes it build a new body.
    for (const QJsonObject &category : communityItemList(object.value(QLatin1String("categories"))))
        award.categories.append(parseAwardCategory(category));
    return award;
}

} // namespace kiru
