/*
 * Drives the awards screens inside the whole app, with a fake service behind them and a manual
 * clock in place of real time. The plain functions that pick an award, word its texts and choose a
 * vote action are checked directly. The page tests set the service's answers first, start the app,
 * open a route and wait for the body before touching any widget. They then compare shown texts,
 * the router's location and the number of requests sent, as guest and as signed-in reader.
 */
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <algorithm>

#include "core/widgets/brand/brand_hub_menu_row.h"
#include "core/widgets/catalog/catalog_book_card.h"
#include "core/widgets/feedback/empty_view.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/filters/filterable_list_scaffold.h"
#include "core/widgets/forms/confirm_pop_scope.h"
#include "core/widgets/forms/custom_button.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/modal_bottom_sheet.h"
#include "core/widgets/snack_bar.h"
#include "features/awards/presentation/pages/award_detail_page.h"
#include "features/awards/presentation/pages/awards_page.h"
#include "features/awards/presentation/states/award_detail_bloc.h"
#include "features/awards/presentation/widgets/award_body.h"
#include "features/awards/presentation/widgets/award_nominee_card.h"
#include "features/awards/presentation/widgets/voting_countdown.h"
#include "features/community/programme_pages.h"
#include "features/community_hub/presentation/pages/community_hub_page.h"
#include "support/manual_view_clock.h"
#include "support/page_driving.h"
#include "support/snapshot.h"
#include "support/test_main.h"
#include "support/whole_app_fixture.h"

using namespace kiru;
using namespace kiru::test;

namespace {

const QString kAwards = QStringLiteral("/api/awards-api.php");

QJsonObject nominee(int id, const QString &name, int votes, bool winner = false)
{
    return {
        {"nominee_id", id}, {"name", name}, {"author_name", "Author"}, {"vote_count", votes}, {"is_winner", winner}};
}

// Award 5, voting open until `end`; category 8 has three nominees, category
// 9 one, already voted for.
QJsonObject openAward(const QString &end)
{
    // The numbers feed later checks: three nominees with one vote each give 33% apiece, while the
    // second category has no votes at all and must show 0%. Nominee 31 is the one the user voted
    // for there.
    return {{"id", 5},
            {"title", "Readers' Choice"},
            {"status", "voting"},
            {"year", "2026"},
            {"voting_open", true},
            {"voting_end_date", end},
            {"total_voters", 1},
            {"categories",
             QJsonArray{QJsonObject{{"category_id", 8},
                                    {"name", "Best Novel"},
                                    {"nominees", QJsonArray{nominee(21, "Oromay", 1), nominee(22, "Dertogada", 1),
                                                            nominee(23, "Fikir", 1)}}},
                        QJsonObject{{"category_id", 9},
                                    {"name", "Best Debut"},
                                    {"already_voted", true},
                                    {"voted_nominee_id", 31},
                                    {"nominees", QJsonArray{nominee(31, "Hirut", 0), nominee(32, "Kebra", 0)}}}}}};
}

} // namespace

class TestAwardsPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init and cleanup around each test function and each data row, also after a
    // failure, so a time set in one test does not reach the next.
    void init() { m_clock = std::make_unique<ManualClockScope>(); }
    void cleanup() { m_clock.reset(); }

    void theGatePicksTheAwardThatMattersNow_data()
    {
        QTest::addColumn<QList<AwardListItemEntity>>("items");
        QTest::addColumn<std::optional<int>>("picked");
        // A null status stands for an award whose reply had none, which is different from an empty
        // text.
        const auto item = [](int id, const char *status, std::optional<int> year, bool open = false) {
            AwardListItemEntity award;
            award.id = id;
            award.status = status ? std::optional<QString>(QString::fromUtf8(status)) : std::nullopt;
            award.year = year;
            award.votingOpen = open;
            return award;
        };
        QTest::newRow("none") << QList<AwardListItemEntity>{} << std::optional<int>();
        // Status outranks year and its case is ignored: the voting award of 2022 wins over the
        // active one of 2024. The year decides only between awards of equal rank, as the next row
        // shows.
        QTest::newRow("voting before active and completed")
            << QList{item(1, "completed", 2023), item(2, "active", 2024), item(3, "VOTING", 2022)} << std::optional(3);
        QTest::newRow("the newer of two completed")
            << QList{item(1, "completed", 2021), item(2, "completed", 2023)} << std::optional(2);
        // The open flag alone is enough: award 2 has no status and an older year, yet beats the
        // active award of 2026.
        QTest::newRow("open voting ranks with voting")
            << QList{item(1, "active", 2026), item(2, nullptr, 2020, true)} << std::optional(2);
        QTest::newRow("a tie keeps the service's order")
            << QList{item(4, "closed", std::nullopt), item(5, "closed", std::nullopt)} << std::optional(4);
        // An id of 0 is what a reply without an id is read as, so it is treated as no award.
        QTest::newRow("a single award with id 0") << QList{item(0, "voting", 2026)} << std::optional<int>();
    }
    void theGatePicksTheAwardThatMattersNow()
    {
        QFETCH(QList<AwardListItemEntity>, items);
        QFETCH(std::optional<int>, picked);
        QCOMPARE(pickPublicAwardId(items), picked);
    }

    void theGateGivesWayAndBackLeavesItBehind()
    {
        ProgrammesApp f(false);
        // The list and the detail share a path, and the id in the query tells them apart. The list
        // puts a completed award first, so opening award 5 shows that the gate chose by rank and
        // not by position.
        f.service.on(kAwards, [](const HttpRequest &request) {
            if (request.hasQuery("id"))
                return HttpReply::json({{"success", true}, {"award", openAward("2026-12-03 17:09:00")}});
            const QJsonArray items{QJsonObject{{"id", 2}, {"status", "completed"}, {"year", 2025}},
                                   QJsonObject{{"id", 5}, {"status", "voting"}, {"year", 2026}}};
            return HttpReply::json({{"success", true}, {"items", items}});
        });
        f.start(false);
        auto *hub = f.open<CommunityHubPage>(QStringLiteral("/community"));
        BrandHubMenuRow *awards = nullptr;
        for (BrandHubMenuRow *row : hub->rows()) {
            if (row->text() == QLatin1String("Awards"))
                awards = row;
        }
        QVERIFY(awards);
        // The click lands in the middle of the row, so the row must be visible and have a width
        // before it is sent.
        QTRY_VERIFY(awards->isVisible() && awards->width() > 0);
        QTest::mouseClick(awards, Qt::LeftButton);
        QTRY_VERIFY(f.page<AwardDetailPage>());
        QCOMPARE(f.page<AwardDetailPage>()->awardId(), 5);
        // A depth of 2 means the hub and the award page; the gate took itself off the stack when
        // it found the award.
        QCOMPARE(f.router().shellBranchDepth(), 2);
        QTRY_VERIFY(f.page<AwardDetailPage>()->body());
        f.router().pop();
        // The very same hub page must be on top again. A gate left on the stack would show here
        // and send the reader forward once more.
        QCOMPARE(f.router().currentPage(), hub);
    }

    void withoutAnAwardTheGateSaysSo_data()
    {
        QTest::addColumn<QJsonArray>("items");
        QTest::newRow("no awards") << QJsonArray();
        // An unusable id must end in the same message as an empty list, not in a page for award 0.
        QTest::newRow("a single award with id 0") << QJsonArray{QJsonObject{{"id", 0}, {"status", "voting"}}};
    }
    void withoutAnAwardTheGateSaysSo()
    {
        QFETCH(QJsonArray, items);
        ProgrammesApp f(false);
        f.service.reply(kAwards, {{"success", true}, {"items", items}});
        f.start(false);
        auto *gate = f.open<AwardsPage>(QStringLiteral("/awards"));
        QTRY_COMPARE(gate->statusBody()->status(), BodyStatus::empty);
        QCOMPARE(qobject_cast<EmptyView *>(gate->statusBody()->view())->message(),
                 QStringLiteral("No award is open yet. Check back when the next season begins."));
        // The gate stays where it is when there is nothing to open, and the single request shows
        // that no detail was asked for.
        QCOMPARE(f.router().location(), QStringLiteral("/awards"));
        QCOMPARE(f.service.requestsTo(kAwards).size(), 1);
    }

    void awardTexts()
    {
        // Chips.
        QCOMPARE(awardStatusChipText(true, QStringLiteral("completed")), QStringLiteral("Voting open"));
        // Known statuses are matched without regard to case and get their own wording, while an
        // unknown one such as "Finalised" is shown as it came. An open vote wins over the status,
        // so even a completed award then reads "Voting open".
        QCOMPARE(awardStatusChipText(false, QStringLiteral("Completed")), QStringLiteral("Results"));
        QCOMPARE(awardStatusChipText(false, QStringLiteral("active")), QStringLiteral("Coming soon"));
        QCOMPARE(awardStatusChipText(false, QStringLiteral("Finalised")), QStringLiteral("Finalised"));
        QCOMPARE(awardStatusChipText(false, QStringLiteral("VOTING")), QStringLiteral("Voting"));
        QCOMPARE(awardStatusChipText(false, std::nullopt), QString());
        // Voters.
        QCOMPARE(awardVotersText(0), QString());
        QCOMPARE(awardVotersText(1), QStringLiteral("1 voter"));
        QCOMPARE(awardVotersText(2), QStringLiteral("2 voters"));
        // Shares, rounded halves away from zero.
        const auto shares = [](QList<int> votes) {
            AwardCategoryEntity category;
            for (int v : votes) {
                AwardNomineeEntity nominee;
                nominee.voteCount = v;
                category.nominees.append(nominee);
            }
            return awardNomineeShares(category);
        };
        // Each share is rounded by itself and the sum is not corrected: 1 of 3 gives 33, and the
        // three add up to 99.
        QCOMPARE(shares({1, 1, 1}), (QList<int>{33, 33, 33}));
        // With no votes the total is 0, so each share must be 0 instead of the result of a
        // division by zero.
        QCOMPARE(shares({0, 0}), (QList<int>{0, 0}));
        // The total is 8, and both halves go up to 13 and 88, which add up to 101.
        QCOMPARE(shares({1, 7}), (QList<int>{13, 88})); // 12.5 and 87.5
        // The countdown's words.
        QCOMPARE(votingEndsInText(2 * 86400 + 5 * 3600 + 9 * 60 + 59), QStringLiteral("Voting ends in 2d 05h 09m"));
        // Without whole days the day part is left out, while hours keep two digits. Seconds are
        // cut and not rounded, so the 59 spare seconds above do not turn 9 minutes into 10.
        QCOMPARE(votingEndsInText(45 * 60), QStringLiteral("Voting ends in 00h 45m"));
        // Nothing left gives an empty text, not a countdown of zeros.
        QCOMPARE(votingEndsInText(0), QString());
    }

    void voteActions_data()
    {
        QTest::addColumn<bool>("userVote");
        QTest::addColumn<bool>("alreadyVoted");
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("completed");
        QTest::addColumn<bool>("winner");
        QTest::addColumn<AwardVoteAction>("action");
        // The rows fix an order of precedence: the user's own vote comes before everything, even
        // before the winner mark on a completed award.
        QTest::newRow("the winner the user voted for")
            << true << true << false << true << true << AwardVoteAction::yourVote;
        // A vote already cast in the category outranks open voting, so the other nominees offer no
        // second vote.
        QTest::newRow("already voted while open")
            << false << true << true << false << false << AwardVoteAction::alreadyVoted;
        QTest::newRow("open") << false << false << true << false << false << AwardVoteAction::voteNow;
        // Neither open nor completed means that voting is still to come. Once completed, the
        // winner flag alone separates the two rows that follow.
        QTest::newRow("not open yet") << false << false << false << false << false << AwardVoteAction::votingSoon;
        QTest::newRow("lost") << false << false << false << true << false << AwardVoteAction::votingClosed;
        QTest::newRow("won") << false << false << false << true << true << AwardVoteAction::winner;
    }
    void voteActions()
    {
        QFETCH(bool, userVote);
        QFETCH(bool, alreadyVoted);
        QFETCH(bool, open);
        QFETCH(bool, completed);
        QFETCH(bool, winner);
        QFETCH(AwardVoteAction, action);
        QCOMPARE(awardVoteActionFor(userVote, alreadyVoted, open, completed, winner), action);
    }

    void theAwardPageShowsItsStandingAndCountsDown()
    {
        // The time is set before the page opens, 90 seconds ahead of the end at 17:09:00, so the
        // first text shows 1 minute.
        m_clock->clock->setNow(QDateTime(QDate(2026, 12, 3), QTime(17, 7, 30)));
        ProgrammesApp f(false);
        QJsonObject award = openAward("2026-12-03 17:09:00");
        f.service.reply(kAwards, {{"success", true}, {"award", award}});
        f.start(false);
        auto *page = f.open<AwardDetailPage>(QStringLiteral("/awards/5"));
        // There is no body until the award has been read, so widgets can be looked up only after
        // this wait.
        QTRY_VERIFY(page->body());
        saveSnapshot(f.app.get(), "award_detail");
        AwardBody *body = page->body();
        QCOMPARE(texts(body, "awardStatusChip"), QStringList{"Voting open"});
        QCOMPARE(texts(body, "awardVoters"), QStringList{"1 voter"});
        auto *countdown = body->findChild<VotingCountdown *>();
        QVERIFY(countdown && countdown->isVisible());
        QCOMPARE(countdown->text(), QStringLiteral("Voting ends in 00h 01m"));
        // After 60 seconds 30 remain, which still shows as 0 minutes. The next 31 seconds pass the
        // end by one second, and the countdown hides itself.
        m_clock->clock->advance(60'000);
        QCOMPARE(countdown->text(), QStringLiteral("Voting ends in 00h 00m"));
        m_clock->clock->advance(31'000);
        QVERIFY(!countdown->isVisible());

        QStringList metas;
        QStringList prices;
        for (const CatalogBookCard *card : body->findChildren<CatalogBookCard *>()) {
            metas << card->shownMeta();
            prices << card->shownPrice();
        }
        // The cards are listed category by category: three from the first, then two from the one
        // without votes.
        QCOMPARE(metas, (QStringList{"33%", "33%", "33%", "0%", "0%"}));
        QCOMPARE(prices, (QStringList{"1 vote", "1 vote", "1 vote", "0 votes", "0 votes"}));
        // Only the open category offers buttons. In the voted one, nominee 31 reads "Your vote"
        // and nominee 32 "Already voted" in their place.
        QCOMPARE(body->findChildren<CustomButton *>("awardVoteNow").size(), 3);
        QCOMPARE(texts(body, "awardVoteState"), (QStringList{"Your vote", "Already voted"}));
        QCOMPARE(texts(body, "awardAlreadyVoted").size(), 1);
    }

    void aPastOrUnreadableEndShowsNoCountdown_data()
    {
        QTest::addColumn<QString>("end");
        // This test does not set the clock, so the row counts as past only while the manual clock
        // starts later than this date.
        QTest::newRow("past") << "2026-11-30 10:00:00";
        QTest::newRow("unreadable") << "soon";
    }
    void aPastOrUnreadableEndShowsNoCountdown()
    {
        QFETCH(QString, end);
        ProgrammesApp f(false);
        f.service.reply(kAwards, {{"success", true}, {"award", openAward(end)}});
        f.start(false);
        auto *page = f.open<AwardDetailPage>(QStringLiteral("/awards/5"));
        QTRY_VERIFY(page->body());
        auto *countdown = page->body()->findChild<VotingCountdown *>();
        // The widget is still created and only hidden, so an unreadable end date does not keep the
        // rest of the page from loading.
        QVERIFY(countdown);
        QVERIFY(!countdown->isVisible());
    }

    void aGuestIsSentToSignInWithoutTheQuestion()
    {
        ProgrammesApp f(false);
        f.service.reply(kAwards, {{"success", true}, {"award", openAward("2026-12-05 10:00:00")}});
        f.start(false);
        auto *page = f.open<AwardDetailPage>(QStringLiteral("/awards/5"));
        QTRY_VERIFY(page->body());
        QTest::mouseClick(page->body()->findChildren<CustomButton *>("awardVoteNow").first(), Qt::LeftButton);
        // The award's path is passed on percent-encoded, so that it fits into the query as a
        // single value, with each slash as %2F.
        QTRY_COMPARE(f.router().location(), QStringLiteral("/login?next=%2Fawards%2F5"));
        // The sign-in check comes before the confirmation, so a guest is never asked about a vote
        // that could not be sent.
        QVERIFY(!shownDialog("awardVoteConfirm"));
        QCOMPARE(postsTo(f.service, kAwards), 0);
    }

    void aReaderVotesOneAtATimeInACategory()
    {
        ProgrammesApp f(true);
        // The service's memory of the vote: the handler sets it on a POST, and reads from then on
        // answer with the changed category.
        bool voted = false;
        f.service.on(kAwards, [&voted](const HttpRequest &request) {
            if (request.method == "POST") {
                voted = true;
                HttpReply reply = HttpReply::json({{"success", true}, {"message", "Your vote is in"}});
                // The delay keeps the vote under way long enough for the loading and disabled
                // buttons to be seen.
                reply.delayMs = 300;
                return reply;
            }
            QJsonObject award = openAward("2026-12-05 10:00:00");
            if (voted) {
                QJsonArray categories = award.value("categories").toArray();
                QJsonObject first = categories[0].toObject();
                first.insert("already_voted", true);
                first.insert("voted_nominee_id", 22);
                first.insert("nominees", QJsonArray{nominee(21, "Oromay", 1), nominee(22, "Dertogada", 2),
                                                    nominee(23, "Fikir", 1)});
                // Qt's JSON containers hold values, so the changed copies must be written back,
                // the category into the array and then the array into the award.
                categories[0] = first;
                award.insert("categories", categories);
            }
            return HttpReply::json({{"success", true}, {"award", award}});
        });
        f.start(true);
        auto *page = f.open<AwardDetailPage>(QStringLiteral("/awards/5"));
        QTRY_VERIFY(page->body());
        QList<CustomButton *> buttons = page->body()->findChildren<CustomButton *>("awardVoteNow");
        QCOMPARE(buttons.size(), 3);

        // Cancel sends nothing.
        answerDialog("awardVoteConfirm", "awardVoteCancel");
        // The answer is arranged before the click, so it is ready when the click brings up the
        // dialog. Button 1 belongs to nominee 22, the second in the first category.
        QTest::mouseClick(buttons[1], Qt::LeftButton);
        QTRY_VERIFY(!shownDialog("awardVoteConfirm"));
        QCOMPARE(postsTo(f.service, kAwards), 0);

        answerDialog("awardVoteConfirm", "confirmButton");
        QTest::mouseClick(buttons[1], Qt::LeftButton);
        // The vote goes out only after the confirmation, and the nominee in the body shows that
        // the right button was used.
        QTRY_COMPARE(postsTo(f.service, kAwards), 1);
        QCOMPARE(f.service.last(kAwards).json().value("nominee_id"), QJsonValue(22));
        // While it is sent, no other vote can start in the category.
        QTRY_VERIFY(buttons[1]->isLoading());
        // The lock covers the whole category, not just the pressed button, because a category
        // takes a single vote.
        QVERIFY(!buttons[0]->isEnabled());
        QVERIFY(!buttons[2]->isEnabled());

        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Your vote is in"));
        // The body is asked for anew because the award is read again after the vote; the button
        // pointers from before are not used past this point.
        QTRY_VERIFY(page->body() && page->body()->award().categories[0].alreadyVoted);
        // The first category now shows states instead of buttons, with "Your vote" on nominee 22,
        // followed by the two unchanged states of the second.
        QCOMPARE(texts(page->body(), "awardVoteState"),
                 (QStringList{"Already voted", "Your vote", "Already voted", "Your vote", "Already voted"}));
        // Reading the award again must not send the vote a second time.
        QCOMPARE(postsTo(f.service, kAwards), 1);
    }

private:
    // Holds the manual clock for the running test only; init creates it before any page exists and
    // cleanup releases it.
    std::unique_ptr<ManualClockScope> m_clock;
};

KIRU_TEST_MAIN(TestAwardsPages)
#include "tst_awards_pages.moc"
