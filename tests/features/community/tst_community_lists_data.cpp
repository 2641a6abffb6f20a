/*
 * Checks how community list replies are parsed and how the lists bloc carries its state from one
 * reply to the next. The parsing test calls the repository directly through runTask, while the
 * state test sends events to the bloc and waits for the resulting state. Both put a canned reply
 * on the fake service before asking, so each new reply must be set before the event that fetches
 * it.
 */
#include <QJsonArray>
#include <QtTest>

#include "features/community/data/datasources/community_lists_remote_data_source.h"
#include "features/community/data/repositories/community_lists_repository_impl.h"
#include "features/community/domain/usecases/get_community_list_use_case.h"
#include "features/community/presentation/states/community_lists_bloc.h"
#include "features/community/programme_backend.h"
#include "support/result_outcome.h"
#include "support/state_recorder.h"
#include "support/task_runner.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

const QString kListsApi = QStringLiteral("/api/community-lists.php");

struct ListsBackend : ProgrammeBackend<CommunityListsRemoteDataSourceImpl, CommunityListsRepositoryImpl> {
    std::shared_ptr<CommunityListsBloc> listsBloc() const
    {
        return std::make_shared<CommunityListsBloc>(std::make_shared<GetCommunityListUseCase>(repository));
    }
};

} // namespace

class TestCommunityListsData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The reply mixes numbers with numbers written as text, such as sellers '12' beside books
    // 1250, and both forms must give the same kind of value.
    void sellerRows()
    {
        ListsBackend backend;
        backend.service.reply(
            kListsApi,
            communityJson("{'success':true,'message':'Top sellers','totals':{'sellers':'12','books':1250},"
                          "'items':[{'id':0,'user_id':12,'title':'Abebe','book_count':'1250','min_price':'150',"
                          "'max_price':300.5,'rank':'3','author_badge':'bookstore','is_verified_bookstore':'1',"
                          "'image_url':'  '},{'user_id':12,'subtitle':'Some details'},'skip me']}"));
        const std::optional<CommunityListFeedEntity> feed =
            valueOf(runTask(backend.repository->getCommunityList(QStringLiteral("bulk_sellers"))));
        QVERIFY(feed);
        QCOMPARE(backend.service.last(kListsApi).queryValue(QStringLiteral("type")), QStringLiteral("bulk_sellers"));
        // Three entries were sent, but 'skip me' is a text and not an object, so it is dropped
        // without failing the list.
        QCOMPARE(feed->items.size(), 2);
        QCOMPARE(feed->message, QStringLiteral("Top sellers"));
        QCOMPARE(feed->totalSellers, 12);
        QCOMPARE(feed->totalBooks, 1250);
        const CommunityListItemEntity &first = feed->items.at(0);
        // An id of 0 is accepted and does not cause the row to be dropped.
        QCOMPARE(first.id, 0);
        QCOMPARE(first.userId, 12);
        QCOMPARE(first.bookCount, 1250);
        QCOMPARE(first.minPrice, 150.0);
        QCOMPARE(first.maxPrice, 300.5);
        QCOMPARE(first.rank, 3);
        QCOMPARE(first.verificationBadge, QStringLiteral("bookstore"));
        QVERIFY(first.isVerifiedBookstore);
        // An address made of blanks counts as no image, so callers see nullopt and not a blank
        // text.
        QCOMPARE(first.imageUrl, std::nullopt);
        QCOMPARE(feed->items.at(1).bookDetails, QStringLiteral("Some details")); // subtitle stands in
    }

    void listsStateKeepsMessageAndTotals()
    {
        ListsBackend backend;
        backend.service.reply(kListsApi, communityJson("{'success':true,'message':'Hello','totals':{'sellers':2},"
                                                       "'items':[{'id':1},{'id':2}]}"));
        auto bloc = backend.listsBloc();
        bloc->add(CommunityListsLoadRequested{QString()}); // no list type: nothing happens
        QCOMPARE(bloc->state().status, CommunityListsStatus::initial);
        bloc->add(CommunityListsLoadRequested{QStringLiteral("bulk_sellers")});
        QTRY_COMPARE(bloc->state().status, CommunityListsStatus::success);
        QCOMPARE(bloc->state().totalSellers, 2);
        // The totals object had no books entry, which must stay distinct from a count of 0.
        QCOMPARE(bloc->state().totalBooks, std::nullopt);
        // This reply has no message, and its totals are a text instead of an object. The bloc must
        // then keep "Hello" and 2 sellers from the first load while replacing the items.
        backend.service.reply(kListsApi, communityJson("{'success':true,'totals':'none','items':[{'id':3}]}"));
        bloc->add(CommunityListsRefreshRequested{QStringLiteral("bulk_sellers")});
        // Waiting on the status would pass at once, as it is already success from the first load;
        // the item count dropping from 2 to 1 proves the refresh arrived.
        QTRY_COMPARE(bloc->state().items.size(), 1);
        QCOMPARE(bloc->state().message, QStringLiteral("Hello"));
        QCOMPARE(bloc->state().totalSellers, 2);
        backend.service.reply(kListsApi, communityJson("{'success':false}"));
        bloc->add(CommunityListsRefreshRequested{QStringLiteral("bulk_sellers")});
        QTRY_COMPARE(bloc->state().status, CommunityListsStatus::failure);
        QCOMPARE(bloc->state().errorMessage, QStringLiteral("Request failed"));
        // The failed refresh leaves the row with id 3 in place, so a page can show the error
        // beside the old list.
        QCOMPARE(bloc->state().items.size(), 1);
    }
};

KIRU_TEST_MAIN(TestCommunityListsData)
#include "tst_community_lists_data.moc"
