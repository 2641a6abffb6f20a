/*
 * Runs the sample web service on a loopback port and checks, through the repositories, that what
 * one call changes is seen by later reads. The test signs in with a token taken straight from the
 * store, then goes through inbox, mark-read, send and thread, and after that profile and follow.
 * All steps share one store, so their order matters: later counts rest on earlier writes.
 */
#include <QtTest>

#include "features/messages/domain/repositories/messages_repository.h"
#include "features/posts/domain/repositories/posts_repository.h"
#include "features/users/domain/repositories/users_repository.h"
#include "sample_routes.h"
#include "support/task_runner.h"
#include "support/test_container.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

// The sample web service's conversations and public profiles, driven
// through the app's own repositories.
class TestMessagesSample : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theReaderHasThreadsThatCanBeReadAndAnswered()
    {
        httpkit::LoopbackHttpServer server;
        sample::SampleStore store;
        sample::SampleContext context{server, store, {}};
        sample::registerAllRoutes(context);
        // Port 0 lets the system choose a free port, so baseUrl() is read only after listen() has
        // succeeded.
        QVERIFY(server.listen(0));
        TestContainer container(QUrl(server.baseUrl()));
        container.storeToken(store.issueToken(store.accountByEmail(sample::SampleStore::kSampleEmail)->id));
        auto messages = container.get<MessagesRepository>();

        const auto inbox = runTask(messages->getConversations());
        QVERIFY(inbox.finished && inbox.value->isRight());
        const QList<ConversationEntity> rows = inbox.value->right();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].otherUserId, 102); // the newest first
        QCOMPARE(rows[0].unreadCount, 2);
        QVERIFY(std::any_of(rows.cbegin(), rows.cend(), [](const ConversationEntity &row) {
            return row.otherUserId == 900 && row.otherUserName == QStringLiteral("Kiru Books Support");
        }));

        QVERIFY(runTask(messages->markRead(102, std::nullopt)).value->isRight());
        QVERIFY(runTask(messages->sendMessage(102, QStringLiteral("Thursday works"), 5)).value->isRight());
        // The sent message comes last, after three others.
        const auto thread = runTask(messages->getThread(102, 5));
        QCOMPARE(thread.value->right().size(), 4);
        QCOMPARE(thread.value->right().last().messageText, QStringLiteral("Thursday works"));
        // Conversation 102 was first and has just got a newer message, so first() is still that
        // one; its unread count went from 2 to 0.
        QCOMPARE(runTask(messages->getConversations()).value->right().first().unreadCount, 0);

        // A profile with its follow count as the follow toggle keeps it.
        auto users = container.get<UsersRepository>();
        const auto before = runTask(users->getPublicProfile(2));
        QVERIFY(before.value->isRight());
        QCOMPARE(before.value->right().fullName, QStringLiteral("Dawit Alemu"));
        QVERIFY(!before.value->right().isFollowing);
        // The toggle goes through the posts repository and the profile through the users
        // repository, so this also checks that both see the same follow.
        const auto toggled = runTask(container.get<PostsRepository>()->toggleFollow(2));
        QCOMPARE(toggled.value->right().followersCount, before.value->right().followersCount + 1);
        QVERIFY(runTask(users->getPublicProfile(2)).value->right().isFollowing);
        QVERIFY(!runTask(users->getPublicProfile(101)).value->right().books.isEmpty());
        // An unknown id must come back as a Left, the failure side.
        QVERIFY(runTask(users->getPublicProfile(4242)).value->isLeft());
    }
};

KIRU_TEST_MAIN(TestMessagesSample)
#include "tst_messages_sample.moc"
