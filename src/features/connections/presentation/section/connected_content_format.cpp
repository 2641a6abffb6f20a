/*
 * Turns a related-content reply and its raw texts into what the section widgets show: ordered
 * tabs, headings, shortened texts and date labels. It also decides which locations from a reply
 * may be opened, in the app or on the website. The functions keep no state beyond constant tables
 * built on first use. The section keys tie them together: the same key finds a heading, the items
 * of a reply and the place in a tie list, so a key added to one table needs its entry in the
 * others.
 */
#include "features/connections/presentation/section/connected_content_format.h"

#include <QRegularExpression>
#include <algorithm>

#include "core/navigation/app_paths.h"
#include "core/utils/server_dates.h"
#include "features/connections/domain/connected_content_reply.h"

namespace kiru {

namespace {

const QString kFormatReviewsKey = QStringLiteral("reviews");

// A key that is not in the list ranks after every listed one: with the four author ties, an
// unknown key gets 4.
int tieRank(const QStringList &order, const QString &key)
{
    const qsizetype index = order.indexOf(key);
    return index < 0 ? static_cast<int>(order.size()) : static_cast<int>(index);
}

} // namespace

const SectionHeadings &bookHubHeadings()
{
    static const SectionHeadings headings{{QStringLiteral("marketplace"), QStringLiteral("Marketplace books")},
                                          {QStringLiteral("author_catalog"), QStringLiteral("Books from authors")},
                                          {QStringLiteral("pdf"), QStringLiteral("PDF books")},
                                          {QStringLiteral("audio"), QStringLiteral("Audio books")},
                                          {QStringLiteral("posts"), QStringLiteral("Posts")},
                                          {QStringLiteral("resources"), QStringLiteral("Public resources")},
                                          {kFormatReviewsKey, QStringLiteral("Top Book Reviews")}};
    return headings;
}

const SectionHeadings &authorHubHeadings()
{
    static const SectionHeadings headings{{QStringLiteral("books"), QStringLiteral("Books")},
                                          {QStringLiteral("pdf"), QStringLiteral("PDF")},
                                          {QStringLiteral("audio"), QStringLiteral("Audio")},
                                          {QStringLiteral("posts"), QStringLiteral("Posts")},
                                          {QStringLiteral("resources"), QStringLiteral("Resources")}};
    return headings;
}

QString headingOf(const SectionHeadings &headings, const QString &key)
{
    for (const auto &[sectionKey, heading] : headings) {
        if (sectionKey == key)
            return heading;
    }
    return {};
}

QList<ConnectedContentTab> connectedContentTabs(const ConnectedContentReply &reply, bool authorHub,
                                                const QSet<QString> &hidden, int injectedReviewCount)
{
    // Author hubs ignore injected reviews, whatever count is passed.
    const bool injected = !authorHub && injectedReviewCount > 0;
    const SectionHeadings &headings = authorHub ? authorHubHeadings() : bookHubHeadings();
    QList<ConnectedContentTab> leading;
    QList<ConnectedContentTab> ranked;
    if (injected)
        leading.append({kFormatReviewsKey, headingOf(headings, kFormatReviewsKey), injectedReviewCount});
    for (const auto &[key, heading] : headings) {
        // Two chips with the key "reviews" could not be told apart when one is selected, so the
        // service's own reviews give way to the injected ones.
        if (hidden.contains(key) || (injected && key == kFormatReviewsKey))
            continue;
        const qsizetype items = reply.items(key).size();
        if (items == 0)
            continue;
        // Ten loaded items with more to come count as 11, so that section sorts before one with
        // exactly ten.
        const ConnectedContentTab tab{key, heading, static_cast<int>(items) + (reply.hasMore(key) ? 1 : 0)};
        if (authorHub && key == QLatin1String("books"))
            leading.append(tab);
        else
            ranked.append(tab);
    }
    // These lists settle equal counts only and differ from the stacked order: marketplace comes
    // first there but last here. "books" is missing from the author list because it never enters
    // `ranked`.
    static const QStringList bookTies{kFormatReviewsKey,
                                      QStringLiteral("author_catalog"),
                                      QStringLiteral("pdf"),
                                      QStringLiteral("audio"),
                                      QStringLiteral("resources"),
                                      QStringLiteral("posts"),
                                      QStringLiteral("marketplace")};
    static const QStringList authorTies{QStringLiteral("pdf"), QStringLiteral("audio"), QStringLiteral("posts"),
                                        QStringLiteral("resources")};
    const QStringList &ties = authorHub ? authorTies : bookTies;
    // Larger counts come first. With pdf at 11, audio at 11 and posts at 12, a book hub gives
    // posts, pdf, audio.
    std::stable_sort(ranked.begin(), ranked.end(), [&ties](const ConnectedContentTab &a, const ConnectedContentTab &b) {
        if (a.count != b.count)
            return a.count > b.count;
        return tieRank(ties, a.key) < tieRank(ties, b.key);
    });
    return leading + ranked;
}

QString connectedExcerpt(const QString &text)
{
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    // White space is collapsed before the length is measured, so line breaks and indents do not
    // use up the 140 characters. The copy is needed because replace() changes the string in place.
    QString flat = QString(text).replace(whiteSpace, QStringLiteral(" ")).trimmed();
    if (flat.size() > 140)
        return flat.left(140) + QStringLiteral("…");
    return flat;
}

QString connectedDateLabel(const QString &text)
{
    if (text.isEmpty())
        return {};
    const QDateTime parsed = parseServerDateTime(text);
    if (!parsed.isValid())
        return text;
    return shortMonthDayLabel(parsed.date()) + QStringLiteral(", ") + QString::number(parsed.date().year());
}

std::optional<QString> inAppLocation(const QString &location)
{
    if (isInAppLocation(location))
        return location;
    return std::nullopt;
}

std::optional<QUrl> websiteListingUrl(const QUrl &base, const QString &listingUrl)
{
    // Two slashes are refused anywhere in the text, even inside a query, and a backslash because
    // some URL parsers read it as a slash.
    if (!isSingleSlashRelativePath(listingUrl) || listingUrl.contains(QLatin1Char('\\')) ||
        listingUrl.contains(QStringLiteral("//")))
        return std::nullopt;
    const QUrl relative(listingUrl, QUrl::StrictMode);
    if (!relative.isValid() || !relative.scheme().isEmpty() || !relative.host().isEmpty())
        return std::nullopt;
    // A path with a leading slash replaces the base's whole path. Resolving also copies the base's
    // user info, so a base that carries a user name never yields an address here.
    const QUrl resolved = base.resolved(relative);
    if (!resolved.isValid() || resolved.scheme() != base.scheme() || resolved.host() != base.host() ||
        resolved.port() != base.port() || !resolved.userInfo().isEmpty())
        return std::nullopt;
    return resolved;
}

} // namespace kiru
