/*
 * Checks how award replies from a fake service become entities, confirmation texts and failures,
 * and how a vote moves through the bloc. The reading tests set a canned JSON reply, run one
 * repository call to its end and compare the fields, with most of the weight on missing, mistyped
 * or oddly shaped values. The vote tests also look at the request that was sent. The last test
 * drives the bloc with events and records the states that follow a vote.
 */
#include <QJsonArray>
#include <QtTest>

#include "features/awards/data/datasources/awards_remote_data_source.h"
#include "features/awards/data/repositories/awards_repository_impl.h"
#include "features/awards/domain/usecases/get_award_detail_use_case.h"
#include "features/awards/domain/usecases/vote_award_use_case.h"
#include "features/awards/presentation/states/award_detail_bloc.h"
#include "features/community/programme_backend.h"
#include "support/result_outcome.h"
#include "support/state_recorder.h"
#include "support/task_runner.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// The list, the detail and the vote share this one path, so a reply set for it answers whichever
// call comes next.
const QString kAwardsApi = QStringLiteral("/api/awards-api.php");

struct AwardsBackend : ProgrammeBackend<AwardsRemoteDataSourceImpl, AwardsRepositoryImpl> {
    // Both use cases wrap the same repository, so a vote and the read that follows it reach the
    // same fake service. Each call builds a separate bloc with its own state.
    std::shared_ptr<AwardDetailBloc> awardBloc() const
    {
        return std::make_shared<AwardDetailBloc>(std::make_shared<GetAwardDetailUseCase>(repository),
                                                 std::make_shared<VoteAwardUseCase>(repository));
    }
};

} // namespace

class TestAwardsData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void awardListReading_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QList<bool>>("open");
        // The id may be a numeric string or come from award_id, and falls back to 0. An empty
        // title is kept as it is, while an absent one becomes "Award".
        QTest::newRow("awards when items is absent")
            << "{'success':true,'awards':[{'id':'12','title':''},{'award_id':4},{}]}" << QList<int>{12, 4, 0}
            << QStringList{"", "Award", "Award"} << QList<bool>{false, false, false};
        // A present items key wins even when it holds an object: the result is an empty list, not
        // the awards list and not a failure.
        QTest::newRow("items that is no list hides awards") << "{'success':true,'items':{'id':1},'awards':[{'id':2}]}"
                                                            << QList<int>{} << QStringList{} << QList<bool>{};
        // The strings '1' and 'true' leave voting closed; only the number 1 and the boolean true
        // open it.
        QTest::newRow("only true and 1 open voting")
            << "{'success':true,'items':[{'id':1,'voting_open':'1'},{'id':2,'voting_open':'true'},"
               "{'id':3,'voting_open':1},{'id':4,'voting_open':true}]}"
            << QList<int>{1, 2, 3, 4} << QStringList{"Award", "Award", "Award", "Award"}
            << QList<bool>{false, false, true, true};
    }
    void awardListReading()
    {
        QFETCH(QString, reply);
        QFETCH(QList<int>, ids);
        QFETCH(QStringList, titles);
        QFETCH(QList<bool>, open);
        AwardsBackend backend;
        // The temporary byte array lives until the end of this statement, so the pointer stays
        // valid while communityJson reads it.
        backend.service.reply(kAwardsApi, communityJson(reply.toUtf8().constData()));
        const std::optional<QList<AwardListItemEntity>> items = valueOf(runTask(backend.repository->getAwardsList()));
        QVERIFY(items);
        QList<int> gotIds;
        QStringList gotTitles;
        QList<bool> gotOpen;
        for (const AwardListItemEntity &item : *items) {
            gotIds << item.id;
            gotTitles << item.title;
            gotOpen << item.votingOpen;
        }
        QCOMPARE(gotIds, ids);
        QCOMPARE(gotTitles, titles);
        QCOMPARE(gotOpen, open);
    }

    void awardDetailReading()
    {
        AwardsBackend backend;
        // One reply mixes numbers sent as strings, a blank author, a nominee that is the bare
        // number 7 and an empty category object.
        backend.service.reply(
            kAwardsApi,
            communityJson("{'success':true,'award':{'id':'3','year':2024,'voting_open':true,'total_voters':'5',"
                          "'categories':[{'category_id':8,'already_voted':1,'voted_nominee_id':'21',"
                          "'nominees':[{'nominee_id':21,'author_name':'   ','description':'','vote_count':'4',"
                          "'is_winner':'1','rank':'2'},{'nominee_id':22,'name':'Ada','author_name':'Bealu'},7]},"
                          "{}]}}"));
        const std::optional<AwardDetailEntity> award = valueOf(runTask(backend.repository->getAwardDetail(3)));
        QVERIFY(award);
        QCOMPARE(backend.service.last(kAwardsApi).queryValue("id"), QStringLiteral("3"));
        QCOMPARE(award->id, 3);
        QCOMPARE(award->year, std::optional<QString>("2024"));
        QCOMPARE(award->totalVoters, 5);
        // The empty object still counts as a category and later shows the default name "Category".
        QCOMPARE(award->categories.size(), 2);
        const AwardCategoryEntity &category = award->categories.first();
        QVERIFY(category.alreadyVoted);
        QCOMPARE(category.votedNomineeId, std::optional<int>(21));
        // Three entries were sent; the 7 is no object and is dropped, which leaves 21 and 22.
        QCOMPARE(category.nominees.size(), 2);
        const AwardNomineeEntity &first = category.nominees.first();
        // The first nominee has no name and an author of spaces only, so the name falls back to
        // "Nominee" and the author is left unset.
        QCOMPARE(first.name, QStringLiteral("Nominee"));
        QVERIFY(!first.authorName.has_value());
        QVERIFY(!first.description.has_value());
        QCOMPARE(first.voteCount, 4);
        // Flags are stricter than counts: the string '1' does not make a winner, though '4' and
        // '2' are read as numbers. The numeric 1 in already_voted does count as true.
        QVERIFY(!first.isWinner);
        QCOMPARE(first.rank, std::optional<int>(2));
        QCOMPARE(category.nominees.last().authorName, std::optional<QString>("Bealu"));
        QCOMPARE(award->categories.last().name, QStringLiteral("Category"));

        // A successful reply whose award is a list is reported as a missing award, not as an empty
        // one.
        backend.service.reply(kAwardsApi, communityJson("{'success':true,'award':[1]}"));
        QCOMPARE(failureOf(runTask(backend.repository->getAwardDetail(3))), QStringLiteral("Award not found"));
    }

    void voteTexts_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("failure");
        QTest::newRow("accepted without texts") << "{'success':true}"
                                                << "Vote recorded"
                                                << "";
        // An accepted vote without a message takes its confirmation from the error field, before
        // the default "Vote recorded" is used.
        QTest::newRow("accepted with an error text") << "{'success':true,'error':'Counted'}"
                                                     << "Counted"
                                                     << "";
        QTest::newRow("refused without texts") << "{'success':false}"
                                               << ""
                                               << "Request failed";
        // Only the boolean true accepts a vote. Here the number 1 is a refusal, unlike
        // voting_open, where 1 counts as true.
        QTest::newRow("refused as 1") << "{'success':1,'message':'Closed'}"
                                      << ""
                                      << "Closed";
    }
    void voteTexts()
    {
        QFETCH(QString, reply);
        QFETCH(QString, confirmation);
        QFETCH(QString, failure);
        AwardsBackend backend;
        backend.service.reply(kAwardsApi, communityJson(reply.toUtf8().constData()));
        const auto outcome = runTask(backend.repository->voteAward({3, 8, 21}));
        // An empty failure column marks the rows where the vote must be accepted; the others
        // compare only the failure text.
        if (failure.isEmpty())
            QCOMPARE(valueOf(outcome), std::optional<QString>(confirmation));
        else
            QCOMPARE(failureOf(outcome), failure);
        const HttpRequest sent = backend.service.last(kAwardsApi);
        QCOMPARE(sent.queryValue("action"), QStringLiteral("vote"));
        // The bytes can be compared exactly because QJsonObject keeps its keys sorted, so the
        // order does not depend on how they were inserted.
        QCOMPARE(sent.body, QByteArray("{\"award_id\":3,\"category_id\":8,\"nominee_id\":21}"));
    }

    void aVoteConfirmsThenReadsTheAwardAgain()
    {
        AwardsBackend backend;
        // Each read returns its own number as total_voters, so a state shows which read it came
        // from. The handler captures the counter by reference, and both live until the test ends.
        int reads = 0;
        backend.service.on(kAwardsApi, [&reads](const HttpRequest &request) {
            if (request.method == "POST")
                return HttpReply::json(communityJson("{'success':true,'message':'Thanks'}"));
            ++reads;
            return HttpReply::json({{"success", true}, {"award", QJsonObject{{"id", 3}, {"total_voters", reads}}}});
        });
        auto bloc = backend.awardBloc();
        bloc->add(AwardDetailLoadRequested{3});
        QTRY_COMPARE(bloc->state().status, AwardDetailStatus::success);
        // Recording starts only after the first load has succeeded, so the list holds nothing but
        // the states caused by the vote.
        StateRecorder recorder(*bloc);
        bloc->add(AwardVoteRequested{3, 8, 21});
        // One vote gives three states: sending with nominee 21 marked, the confirmation with the
        // marks cleared, then the award as read again.
        QTRY_COMPARE(recorder.states.size(), 3);
        QVERIFY(recorder.states[0].isActionLoading);
        QCOMPARE(recorder.states[0].votingNomineeId, std::optional<int>(21));
        QCOMPARE(recorder.states[1].actionMessage, std::optional<QString>("Thanks"));
        QVERIFY(!recorder.states[1].isActionLoading);
        QVERIFY(!recorder.states[1].votingNomineeId.has_value());
        // Read again in place: no loading state takes the nominees away.
        QCOMPARE(recorder.states[2].status, AwardDetailStatus::success);
        // The first load was read 1, so 2 voters proves that the award was fetched again after the
        // vote.
        QCOMPARE(recorder.states[2].award->totalVoters, 2);
        // A short wait gives a surplus fourth state time to appear before the count is checked
        // again.
        QTest::qWait(50);
        QCOMPARE(recorder.states.size(), 3);
    }
};

KIRU_TEST_MAIN(TestAwardsData)
#include "tst_awards_data.moc"
