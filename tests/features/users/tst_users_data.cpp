/*
 * Checks how profile replies are read into entities and how the profile bloc moves between states,
 * using the real API client, data sources and repositories over a fake web service. UsersBackend
 * wires these layers together. Parsing tests go through load(), which sets a reply and runs the
 * repository call to its end. Bloc tests set a reply, add an event and wait for the state, since
 * the answer arrives through the event loop. In both cases the reply has to be registered before
 * the request is sent.
 */
#include <QJsonArray>
#include <QtTest>

#include "core/network/api_client.h"
#include "features/posts/data/datasources/posts_remote_data_source.h"
#include "features/posts/data/repositories/posts_repository_impl.h"
#include "features/posts/domain/usecases/toggle_follow_use_case.h"
#include "features/users/data/datasources/users_remote_data_source.h"
#include "features/users/data/repositories/users_repository_impl.h"
#include "features/users/domain/usecases/get_public_user_profile_use_case.h"
#include "features/users/presentation/states/public_user_profile_bloc.h"
#include "support/fake_web_service.h"
#include "support/in_memory_secure_store.h"
#include "support/task_runner.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

// The repository's answer (repositories never throw).
template <typename T> T answerOf(QCoro::Task<T> task)
{
    // The value is dereferenced without a check, so this helper only suits tasks that finish with
    // a value. It is returned by value because the outcome holding it is a temporary.
    return *kiru::test::runTask(std::move(task)).value;
}

namespace {

const QString kProfileApi = QStringLiteral("/api/user-profile.php");
const QString kFollowApi = QStringLiteral("/api/toggle-follow.php");

// The profiles' data layer and state holder on a fake web service.
struct UsersBackend {
    UsersBackend()
        : api(std::make_shared<ApiClient>(service.url(), std::make_shared<InMemorySecureStore>())),
          repository(std::make_shared<UsersRepositoryImpl>(std::make_shared<UsersRemoteDataSource>(api)))
    {
    }

    // Loading goes through this backend's users repository and following through a posts
    // repository made here. Both share one ApiClient, so the requests of both reach the same fake
    // service.
    std::shared_ptr<PublicUserProfileBloc> bloc()
    {
        auto posts = std::make_shared<PostsRepositoryImpl>(std::make_shared<PostsRemoteDataSourceImpl>(api));
        return std::make_shared<PublicUserProfileBloc>(std::make_shared<GetPublicUserProfileUseCase>(repository),
                                                       std::make_shared<ToggleFollowUseCase>(posts));
    }

    // Registers the reply first, because the request goes out while answerOf() runs the task. The
    // requested id is separate from any user_id in the reply, so the two can be tested apart.
    Result<PublicUserProfileEntity> load(const QJsonObject &reply, int userId = 5)
    {
        service.reply(kProfileApi, reply);
        return answerOf(repository->getPublicProfile(userId));
    }

    // Members are initialised in the order declared here, not in the order of the initialiser
    // list. The service must come first because the client needs its url(), and the repository
    // needs the client.
    FakeWebService service;
    std::shared_ptr<ApiClient> api;
    std::shared_ptr<UsersRepositoryImpl> repository;
};

QJsonObject profileReply(const QJsonObject &user)
{
    return {{"success", true}, {"user", user}};
}

} // namespace

class TestUsersData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A successful reply with no user is not an error. The id then comes from the request, as the
    // reply carries none.
    void aReplyWithoutAUserIsAMemberWithDefaults()
    {
        UsersBackend backend;
        const Result<PublicUserProfileEntity> result = backend.load({{"success", true}}, 5);
        QVERIFY(!result.isLeft());
        // Only userId is set, so comparing the whole entity checks the other compared fields
        // against their defaults at once.
        PublicUserProfileEntity expected;
        expected.userId = 5;
        QCOMPARE(result.right(), expected);
        QCOMPARE(result.right().fullName, QStringLiteral("Member"));
        QCOMPARE(backend.service.last(kProfileApi).queryValue("id"), QStringLiteral("5"));
    }

    // Values of the wrong type are converted where that makes sense and dropped otherwise, without
    // failing the whole profile. The number 1234 becomes the name "1234", a blank image becomes no
    // image, and the count 2.9 is cut to 2 rather than rounded to 3.
    void theProfileIsReadLeniently()
    {
        UsersBackend backend;
        QJsonObject reply = profileReply({{"user_id", "5"},
                                          {"full_name", 1234},
                                          {"profile_image", "  "},
                                          {"created_at", "2023-05-14T10:00:00"},
                                          {"followers_count", "8"},
                                          {"books_count", 2.9},
                                          {"avg_rating", "4.26"},
                                          {"is_verified_author", "yes"}});
        // The bare 7 is not an object and is skipped, so three entries give two books and index 0
        // is book 31.
        reply.insert("books", QJsonArray{7,
                                         QJsonObject{{"book_id", "31"},
                                                     {"title", "Oromay"},
                                                     {"primary_image", "uploads/books/31.jpg"},
                                                     {"price", "1500"},
                                                     {"is_negotiable", "1"}},
                                         QJsonObject{{"book_id", 32}, {"price", QJsonValue::Null}}});
        // Text where a list belongs is read as an empty list.
        reply.insert("posts", "none");
        reply.insert("deal_reviews", QJsonArray{QJsonObject{{"rating", "4"}, {"reviewer_id", "9"}}});
        const Result<PublicUserProfileEntity> result = backend.load(reply);
        QVERIFY(!result.isLeft());
        const PublicUserProfileEntity &profile = result.right();
        QCOMPARE(profile.fullName, QStringLiteral("1234"));
        QCOMPARE(profile.profileImage, std::nullopt);
        QCOMPARE(profile.joinedAt, std::optional<QString>(QStringLiteral("2023-05-14T10:00:00")));
        QCOMPARE(profile.followersCount, 8);
        QCOMPARE(profile.booksCount, 2);
        QCOMPARE(profile.avgRating, std::optional<double>(4.26));
        QVERIFY(profile.isVerifiedAuthor);
        QCOMPARE(profile.books.size(), 2);
        QCOMPARE(profile.books[0].bookId, 31);
        // Only the file name is checked, which leaves open how the relative path is joined to the
        // service's address.
        QVERIFY(profile.books[0].coverUrl->contains(QStringLiteral("31.jpg")));
        QCOMPARE(profile.books[0].price, std::optional<double>(1500));
        QVERIFY(profile.books[0].isNegotiable);
        // Book 32 has no image field and a null price; a missing field and a null both end as an
        // empty optional.
        QCOMPARE(profile.books[1].coverUrl, std::nullopt);
        QCOMPARE(profile.books[1].price, std::nullopt);
        QVERIFY(profile.posts.isEmpty());
        // value(0) gives a default entry when the list is empty, so a review that was not read
        // shows up as a failed comparison instead of an out-of-range access.
        QCOMPARE(profile.dealReviews.value(0).rating, 4);
        QCOMPARE(profile.dealReviews.value(0).reviewerId, 9);
    }

    // The flag may be a boolean, a number or a text. A null counts as not following.
    void followingIsReadLeniently_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("following");
        QTest::newRow("true") << QJsonValue(true) << true;
        QTest::newRow("1") << QJsonValue(1) << true;
        // The surrounding spaces and the capitals are part of the case: the text is compared
        // trimmed and without regard to case.
        QTest::newRow("YES") << QJsonValue(" YES ") << true;
        QTest::newRow("\"true\"") << QJsonValue("true") << true;
        QTest::newRow("false") << QJsonValue(false) << false;
        QTest::newRow("0") << QJsonValue(0) << false;
        QTest::newRow("no") << QJsonValue("no") << false;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << false;
    }
    void followingIsReadLeniently()
    {
        QFETCH(QJsonValue, value);
        QFETCH(bool, following);
        UsersBackend backend;
        const Result<PublicUserProfileEntity> result = backend.load(profileReply({{"is_following", value}}));
        QVERIFY(!result.isLeft());
        QCOMPARE(result.right().isFollowing, following);
    }

    // joined_at wins when both dates are present, and a null joined_at counts as missing. The text
    // is passed on unchanged; turning it into a label is left to the header.
    void joinedFallsBackToCreated_data()
    {
        QTest::addColumn<QJsonObject>("user");
        QTest::addColumn<QString>("joined");
        QTest::newRow("joined_at") << QJsonObject{{"joined_at", "2024-01-02"}, {"created_at", "2020-01-01"}}
                                   << "2024-01-02";
        QTest::newRow("only created_at") << QJsonObject{{"created_at", "2020-01-01"}} << "2020-01-01";
        QTest::newRow("joined_at null") << QJsonObject{{"joined_at", QJsonValue::Null}, {"created_at", "2020-01-01"}}
                                        << "2020-01-01";
    }
    void joinedFallsBackToCreated()
    {
        QFETCH(QJsonObject, user);
        QFETCH(QString, joined);
        UsersBackend backend;
        QCOMPARE(backend.load(profileReply(user)).right().joinedAt, std::optional<QString>(joined));
    }

    void aRefusedReplySaysWhy_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("message") << QJsonObject{{"success", false}, {"message", "Account closed"}} << "Account closed";
        // The success flag is read strictly, unlike the flags of the user: the number 1 is not
        // accepted as true. As the reply has no message either, the default text is shown.
        QTest::newRow("no message") << QJsonObject{{"success", 1}} << "Could not load profile";
    }
    void aRefusedReplySaysWhy()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, message);
        UsersBackend backend;
        // Creating the bloc before the reply is registered does no harm, because the request is
        // sent only once the load event is added.
        auto bloc = backend.bloc();
        backend.service.reply(kProfileApi, reply);
        bloc->add(PublicUserProfileLoadRequested{5});
        QTRY_COMPARE(bloc->state().status, PublicUserProfileStatus::Failure);
        QCOMPARE(bloc->state().errorMessage, std::optional<QString>(message));
    }

    void idZeroFailsWithoutARequest()
    {
        UsersBackend backend;
        auto bloc = backend.bloc();
        bloc->add(PublicUserProfileLoadRequested{0});
        // Compared at once, without waiting: the id is rejected while the event is being added,
        // before the event loop runs again.
        QCOMPARE(bloc->state().status, PublicUserProfileStatus::Failure);
        QCOMPARE(bloc->state().errorMessage, std::optional<QString>(QStringLiteral("This profile could not be found")));
        QTest::qWait(50); // nothing to wait for: no request may leave
        // Counts the requests to all endpoints, not just those to the profile one.
        QCOMPARE(backend.service.requests().size(), 0);
    }

    void aToggleShowsExactlyTheReturnedCounts()
    {
        UsersBackend backend;
        auto bloc = backend.bloc();
        backend.service.reply(kProfileApi, profileReply({{"user_id", 5}, {"followers_count", 40}}));
        bloc->add(PublicUserProfileLoadRequested{5});
        QTRY_COMPARE(bloc->state().status, PublicUserProfileStatus::Success);

        // The returned count of 8 is far from the loaded 40. A bloc that simply added one would
        // show 41 and fail here.
        backend.service.reply(kFollowApi, {{"success", true}, {"followers_count", 8}, {"is_following", true}});
        bloc->add(PublicUserProfileToggleFollowRequested{});
        // The busy flag is set before add() returns, so the wait on the next line cannot succeed
        // too early.
        QVERIFY(bloc->state().followBusy);
        QTRY_VERIFY(!bloc->state().followBusy);
        QCOMPARE(bloc->state().profile->followersCount, 8);
        QVERIFY(bloc->state().profile->isFollowing);
        // The toggle names the user of the loaded profile, which is why a profile has to be loaded
        // first.
        QCOMPARE(backend.service.last(kFollowApi).json().value("following_id").toInt(), 5);

        // A refused toggle keeps the profile and only notes why.
        backend.service.reply(kFollowApi, {{"success", false}, {"message", "Slow down"}});
        bloc->add(PublicUserProfileToggleFollowRequested{});
        // Waits for the message as well as for the end of the busy phase, so the checks below see
        // the state after the refusal.
        QTRY_VERIFY(!bloc->state().followBusy && bloc->state().errorMessage);
        // A failed toggle must not turn the page into a failed load: the status stays Success and
        // the last count of 8 stays visible.
        QCOMPARE(bloc->state().status, PublicUserProfileStatus::Success);
        QCOMPARE(bloc->state().profile->followersCount, 8);
    }

    void ownProfileToggleSendsNothing()
    {
        UsersBackend backend;
        auto bloc = backend.bloc();
        backend.service.reply(kProfileApi, profileReply({{"user_id", 7}, {"is_own_profile", 1}}));
        bloc->add(PublicUserProfileLoadRequested{7});
        QTRY_COMPARE(bloc->state().status, PublicUserProfileStatus::Success);
        // A copy of the whole state is kept, so the comparison catches any change, including a
        // busy flag that was switched on.
        const PublicUserProfileState before = bloc->state();
        bloc->add(PublicUserProfileToggleFollowRequested{});
        QCOMPARE(bloc->state(), before);
        QTest::qWait(50); // nothing to wait for: no request may leave
        QCOMPARE(backend.service.requestCount(kFollowApi), 0);
    }
};

// Nothing here creates a widget, so the tests run without a GUI application. The moc file is
// included after the class because Q_OBJECT is used in a source file.
KIRU_TEST_GUILESS_MAIN(TestUsersData)
#include "tst_users_data.moc"
