/*
 * Builds the reviewer studio entity from one reply. Top-level members are read directly, while
 * `rates` and `current_month` are first fetched as sections that turn into empty objects when
 * absent. Each field then falls back by itself, so one lost section leaves the others intact.
 * Totals and progress are taken as sent and not recalculated.
 */
#include "features/reviews/data/models/reviewer_studio_model.h"

#include <QJsonArray>
#include <QLatin1String>

#include "core/utils/json_parse.h"
#include "features/community/data/datasources/community_reply.h"

namespace kiru {

namespace {

// A member that must be an object; anything else reads as an empty one.
QJsonObject studioSection(const QJsonObject &reply, QLatin1String key)
{
    return communityObject(reply.value(key)).value_or(QJsonObject());
}

ReviewerStudioRequirement parseStudioRequirement(const QJsonObject &object)
{
    ReviewerStudioRequirement requirement;
    requirement.id = asText(object.value(QLatin1String("id")));
    requirement.label = asText(object.value(QLatin1String("label")));
    requirement.complete = communityIsTruthy(object.value(QLatin1String("complete")));
    requirement.current = asIntOr(object.value(QLatin1String("current")));
    // A requirement sent without a target gets 1, so it does not look like one with nothing to
    // reach.
    requirement.target = asIntOr(object.value(QLatin1String("target")), 1);
    return requirement;
}

// The gross and the capped amount are both read from the reply; the cap from the rates is not
// applied here.
ReviewerStudioReviewEarnings parseStudioEarnings(const QJsonObject &object)
{
    ReviewerStudioReviewEarnings earnings;
    earnings.reviewId = asIntOr(object.value(QLatin1String("review_id")));
    earnings.reviewTitle = asText(object.value(QLatin1String("review_title")));
    earnings.bookTitle = asText(object.value(QLatin1String("book_title")));
    earnings.views = asIntOr(object.value(QLatin1String("views")));
    earnings.likes = asIntOr(object.value(QLatin1String("likes")));
    earnings.comments = asIntOr(object.value(QLatin1String("comments")));
    earnings.grossEtb = asDoubleOr(object.value(QLatin1String("gross_etb")));
    earnings.cappedEtb = asDoubleOr(object.value(QLatin1String("capped_etb")));
    return earnings;
}

} // namespace

ReviewerStudioEntity parseReviewerStudio(const QJsonObject &reply)
{
    ReviewerStudioEntity studio;
    studio.isMonetized = communityIsTruthy(reply.value(QLatin1String("is_monetized")));
    studio.monetizedAt = asTextOrNull(reply.value(QLatin1String("monetized_at")));
    studio.followers = asIntOr(reply.value(QLatin1String("followers")));
    // The 100 is used only when the reply has no usable number. followersProgress is read
    // separately and does not follow from this value.
    studio.followersRequired = asIntOr(reply.value(QLatin1String("followers_required")), 100);
    studio.followersProgress = asIntOr(reply.value(QLatin1String("followers_progress")));
    studio.approvedReviews = asIntOr(reply.value(QLatin1String("approved_reviews")));
    for (const QJsonObject &item : communityItemList(reply.value(QLatin1String("requirements"))))
        studio.requirements.append(parseStudioRequirement(item));
    studio.roadmapNote = asText(reply.value(QLatin1String("roadmap_note")));

    // Without this section the rates below all take their fallbacks. With only `etb_per_like` set
    // to 2, that rate is 2 while the others stay at 40 per 1000 views, 3 per comment, a cap of 300
    // and a threshold of 50.
    const QJsonObject rates = studioSection(reply, QLatin1String("rates"));
    studio.etbPer1000Views = asDoubleOr(rates.value(QLatin1String("etb_per_1000_views")), 40.0);
    studio.etbPerLike = asDoubleOr(rates.value(QLatin1String("etb_per_like")), 1.0);
    studio.etbPerUniqueComment = asDoubleOr(rates.value(QLatin1String("etb_per_unique_comment")), 3.0);
    studio.reviewCapEtb = asDoubleOr(rates.value(QLatin1String("review_cap_etb")), 300.0);
    studio.payoutThresholdEtb = asDoubleOr(rates.value(QLatin1String("payout_threshold_etb")), 50.0);

    // When the month is missing, the list of reviews stays empty and the studio is still returned.
    const QJsonObject month = studioSection(reply, QLatin1String("current_month"));
    studio.currentPeriod = asText(month.value(QLatin1String("period")));
    for (const QJsonObject &item : communityItemList(month.value(QLatin1String("reviews"))))
        studio.currentMonthReviews.append(parseStudioEarnings(item));
    // Read from the reply and not summed from the reviews above, so the two may differ if an entry
    // is malformed.
    studio.currentMonthTotalEtb = asDoubleOr(month.value(QLatin1String("total_etb")));

    // These two amounts sit at the top level of the reply, outside the month's section.
    studio.lifetimePaidEtb = asDoubleOr(reply.value(QLatin1String("lifetime_paid_etb")));
    studio.pendingEtb = asDoubleOr(reply.value(QLatin1String("pending_etb")));
    return studio;
}

} // namespace kiru
