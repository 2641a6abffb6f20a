#pragma once

#include <QByteArray>
#include <QCommandLineParser>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QSet>
#include <QSize>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "loopback_http_server.h"
#include "sample_store.h"

namespace kiru::sample {

struct SampleOptions {
    quint16 port = 8765;
    bool requireUpdate = false;
    // Marketplace listings served (titles repeat past the built-in ones);
    // 0 serves each built-in title once.
    int listings = 0;
    // The size the listing photos are drawn at.
    QSize coverSize{300, 420};
    // Every reply waits this long (a slow network).
    int delayMs = 0;
    // Deposits are approved and credited at once instead of waiting for a
    // review that never comes.
    bool creditDeposits = false;
    // The home feed names a ceremony, so its petals rain over the hero.
    bool ceremony = false;
    // The sample account's application to become an author: "none",
    // "pending", "approved" or "rejected"; empty leaves the account as it is
    // (an author, no application).
    QString authorRegistration;
    // The author presale terms: "accepted" by every account, or "pending"
    // (the default) until an account accepts them.
    QString presaleTerms = QStringLiteral("pending");
    // The sample account in the reviewer studio: "roadmap" (still short of
    // the checks, the default) or "monetized" (earning this month).
    QString reviewer = QStringLiteral("roadmap");
    // Quiz submissions are refused as expired (`success` false, no result).
    bool quizExpired = false;
    // The public catalogue of community resources is switched off
    // (`enabled` false).
    bool resourcesOff = false;
};

// The switches shared by the service and the tools that start it:
// --require-update, --listings N, --cover-size WxH, --delay MS,
// --credit-deposits, --ceremony, --author-registration STATE,
// --reviewer STATE, --quiz-expired and --resources-off.
void addSampleSwitches(QCommandLineParser &parser);
// Reads them into the options; false with a message when a value is wrong.
bool readSampleSwitches(const QCommandLineParser &parser, SampleOptions &options, QString &error);

struct SampleContext {
    httpkit::LoopbackHttpServer &server;
    SampleStore &store;
    SampleOptions options;
};

// Answers some actions of a path that several areas share: a reply for an
// action of its own, none for any other.
using SharedPathActions = std::function<std::optional<httpkit::HttpReply>(const httpkit::HttpRequest &)>;

// One function per feature area; each registers the endpoints it serves.
void registerAppVersionRoutes(SampleContext &context);
void registerAccountRoutes(SampleContext &context);
// `pageActions` answers the catalogue's actions of /api/app-pages-api.php,
// whose one handler the account actions own.
void registerProfileRoutes(SampleContext &context, SharedPathActions pageActions = {});
// The buyer's presale actions of /api/presale-api.php (a campaign's detail,
// the buyer terms, orders, payment from the account's wallet, refunds) over
// the campaign and order rows of the catalogue's presale lists: a reply for
// an action of its own, none for any other.
using PresaleSampleActions = std::function<std::optional<httpkit::HttpReply>(
    const httpkit::HttpRequest &, QList<QJsonObject> &presales, QList<QJsonObject> &orders, QList<QJsonObject> &mine)>;
// The author's presale actions (author status, the author terms, creating a
// campaign, its buyer orders, submitting it, marking publication started,
// the two payout requests) over the account's campaigns (`mine`).
using PresaleAuthorActions = std::function<std::optional<httpkit::HttpReply>(
    const httpkit::HttpRequest &, SampleStore::Account &, QList<QJsonObject> &mine)>;
PresaleAuthorActions makePresaleAuthorActions(const SampleOptions &options);
// Adds the figures (orders, locked funds, flags) to the seeded campaigns of
// the sample account that do not have them yet.
void seedPresaleCampaignFigures(QList<QJsonObject> &mine);
// The actions only the author's side answers (the terms actions are shared:
// their type decides).
const QStringList &presaleAuthorActionNames();
PresaleSampleActions registerPresaleRoutes(SampleContext &context);
// The presale lists (asking `presaleActions` for every other action of that
// path), and the catalogue's actions of /api/app-pages-api.php (returned
// for the profile routes to ask first).
SharedPathActions registerCatalogRoutes(SampleContext &context, PresaleSampleActions presaleActions = {});
// The authors, the author storefront and the new releases with their orders
// (actions of /api/app-pages-api.php, returned like the catalogue's).
SharedPathActions registerAuthorStorefrontRoutes(SampleContext &context);
void registerLookupRoutes(SampleContext &context);
void registerWebviewBridgeRoutes(SampleContext &context);
void registerBooksRoutes(SampleContext &context);
void registerHelpRoutes(SampleContext &context);
void registerWalletRoutes(SampleContext &context);
void registerHomeRoutes(SampleContext &context);
void registerModerationRoutes(SampleContext &context);
void registerAuthorBooksRoutes(SampleContext &context);
void registerDeliveryRoutes(SampleContext &context);
void registerAuthorRegistrationRoutes(SampleContext &context);

// Who follows whom, shared by every area that shows a follow button.
struct SampleFollows {
    QSet<QPair<int, int>> following; // (follower, followed)
    QHash<int, int> baseFollowers;   // followers no sample account stands for

    int followersOf(int userId) const;
    bool follows(int accountId, int userId) const;
};

// /api/toggle-follow.php and the posts feed; the follows it keeps are returned for the other
// social areas.
std::shared_ptr<SampleFollows> registerPostsRoutes(SampleContext &context);
// The posts feed (45 posts, pages of 20), a post with its comments, saving
// posts (pending, seen only by their author until approved), likes,
// comments and the posts' pictures.
void registerPostsFeedRoutes(SampleContext &context, std::shared_ptr<SampleFollows> follows);
// The reviews with their likes, comments, publishing, the top reviews of a
// listing, and the views recorded for the reviewers.
void registerReviewsRoutes(SampleContext &context, std::shared_ptr<SampleFollows> follows);
// The signed-in account's conversations (one about a listing, one with the
// support account 900) and the public profiles, whose follows are shared.
void registerMessagesRoutes(SampleContext &context, std::shared_ptr<SampleFollows> follows);
void registerRentalsRoutes(SampleContext &context);
void registerExchangeRoutes(SampleContext &context);
void registerPdfRoutes(SampleContext &context);
// /api/audio-api.php: twelve audio books (several in parts) and the sample
// account's three submissions (pending, approved, rejected); created ones
// join the submitting account's list with their cover.
void registerAudioRoutes(SampleContext &context);
void registerEventsRoutes(SampleContext &context);
// The PDF the bytes endpoint serves for a resource id (1: twelve pages of
// about 12 MB, 2: three hundred pages, else five pages); drawn once.
QByteArray samplePdfBytes(int id);

// The community programmes: /api/awards-api.php (two awards, one vote per
// category and account), /api/quiz.php (three rounds; --quiz-expired
// refuses every submission) and /api/tenders-api.php (six auctions; a bid
// must top the highest), with their covers under /sample-media/.
void registerProgrammesRoutes(SampleContext &context);
// The lottery, the community lists and the donation requests (lottery_routes.cpp).
void registerLotteryAndListsRoutes(SampleContext &context);
// Draws a cover for `/sample-media/<kind>/<id>.jpg` from a title and an
// author a lookup gives; every picture is drawn once.
void serveProgrammeCovers(SampleContext &context, const QString &kind,
                          std::function<std::optional<QPair<QString, QString>>(int)> lookup);

// The public catalogue of community resources (/api/public-resources.php)
// with its thumbnails under /sample-media/resource-thumb/.
void registerResourcesRoutes(SampleContext &context);

// The connected content of subjects, listings and authors, and the link
// search of posts (/api/content-connections.php).
void registerConnectionsRoutes(SampleContext &context);

// Everything the sample web service answers.
void registerAllRoutes(SampleContext &context);

// The token of the account's password-reset link, as the service prints it.
QString resetTokenFor(const SampleStore::Account &account);

} // namespace kiru::sample
