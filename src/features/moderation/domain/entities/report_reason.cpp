/*
 * Builds the fixed list of report reasons once, on first use, and hands out the same one each
 * time; a reason's position also serves as its radio button id in the report sheet, so the order
 * carries meaning.
 */
#include "features/moderation/domain/entities/report_reason.h"

namespace kiru {

const QList<ReportReason> &reportReasons()
{
    static const QList<ReportReason> reasons = {
        {QStringLiteral("spam"), QStringLiteral("Spam or misleading")},
        {QStringLiteral("harassment"), QStringLiteral("Harassment or bullying")},
        {QStringLiteral("hate_speech"), QStringLiteral("Hate speech")},
        {QStringLiteral("sexual_content"), QStringLiteral("Sexual or explicit content")},
        {QStringLiteral("violence"), QStringLiteral("Violence or dangerous content")},
        {QStringLiteral("scam"), QStringLiteral("Scam or fraud")},
        {QStringLiteral("copyright"), QStringLiteral("Copyright or counterfeit")},
        {QStringLiteral("other"), QStringLiteral("Something else")},
    };
    return reasons;
}

} // namespace kiru
