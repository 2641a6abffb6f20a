/*
 * Drives the picker of authors and books the way a user does, with typed keys and clicks, while a
 * fake web service answers its searches. The picker hands each changed list to a callback; the
 * fixture records it and gives it back through setLinks, so changes tells what was announced and
 * links() what is held. A search waits for a debounce and then for its reply, so results are
 * awaited with the QTRY macros. Checks that nothing was sent first wait until the debounce is
 * over.
 */
#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "features/connections/data/content_connections_repository.h"
#include "features/connections/presentation/links/post_connections_picker.h"
#include "support/fake_web_service.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

const QString kConnections = QStringLiteral("/api/content-connections.php");

// Matches authorJson: the same id gives the same kind, label and author id, so a link made here
// counts as chosen when the service returns that author.
ContentLink authorLink(int id)
{
    ContentLink link;
    link.kind = QStringLiteral("author");
    link.label = QStringLiteral("Author %1").arg(id);
    link.authorId = id;
    return link;
}

QJsonObject authorJson(int id)
{
    return {{"kind", "author"}, {"label", QStringLiteral("Author %1").arg(id)}, {"author_id", id}};
}

// A picker on the fake service, keeping the list it is handed back as the
// editor does.
struct PickerFixture {
    explicit PickerFixture(QList<ContentLink> links = {})
        : picker(
              links,
              [this](const QList<ContentLink> &next) {
                  changes.append(next);
                  picker.setLinks(next);
              },
              std::make_shared<ContentConnectionsRepository>(service.url()))
    {
        // Answers with authors 1 and 2 whatever is asked. Only the exact search "slow" is held
        // back, for 400 ms, so that a test can change the query meanwhile.
        service.on(kConnections, [this](const HttpRequest &request) {
            HttpReply reply = HttpReply::json({{"success", true}, {"items", QJsonArray{authorJson(1), authorJson(2)}}});
            if (request.queryValue("search") == QLatin1String("slow"))
                reply.delayMs = 400;
            return reply;
        });
        picker.resize(400, 500);
        picker.show();
    }

    void type(const QString &text) { QTest::keyClicks(picker.queryField(), text); }

    QList<QPushButton *> rows() const
    {
        // Looked up by object name on every call, so a test does not hold on to rows that the
        // picker has since replaced.
        return picker.findChildren<QPushButton *>(QStringLiteral("connectionsResult"));
    }

    // The picker comes last because its constructor needs the service's address and its callback
    // writes to changes. Members are destroyed in reverse order, so it also goes first.
    FakeWebService service;
    QList<QList<ContentLink>> changes;
    PostConnectionsPicker picker;
};

} // namespace

class TestPostConnectionsPicker : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fastLettersSearchOnce()
    {
        PickerFixture f;
        f.type(QStringLiteral("haddi"));
        // Set as soon as letters are typed, before any reply.
        QCOMPARE(f.picker.status(), QStringLiteral("Searching…"));
        QTRY_COMPARE(f.picker.results().size(), 2);
        // Five letters gave one request, since each letter restarts the wait.
        QCOMPARE(f.service.requestCount(kConnections), 1);
        const HttpRequest sent = f.service.last(kConnections);
        QCOMPARE(sent.queryValue("search"), QStringLiteral("haddi"));
        QCOMPARE(sent.queryValue("kind"), QStringLiteral("author"));
        QCOMPARE(f.picker.status(), QStringLiteral("Select an author or book below."));
    }

    void clearingSendsNothing()
    {
        PickerFixture f;
        f.type(QStringLiteral("ab"));
        QTRY_COMPARE(f.picker.results().size(), 2);
        f.picker.queryField()->selectAll();
        QTest::keyClick(f.picker.queryField(), Qt::Key_Backspace);
        // Checked without waiting: the old results must go at once, not after the debounce.
        QVERIFY(f.picker.results().isEmpty());
        QCOMPARE(f.picker.status(), QString());
        QTest::qWait(PostConnectionsPicker::kDebounceMs + 100); // must outlast the debounce
        // The one request is the earlier search for "ab".
        QCOMPARE(f.service.requestCount(kConnections), 1);
    }

    void aChosenResultShowsACheckAndAddsNothing()
    {
        PickerFixture f({authorLink(1)});
        f.type(QStringLiteral("author"));
        QTRY_COMPARE(f.rows().size(), 2);
        QVERIFY(f.rows().at(0)->findChild<QLabel *>(QStringLiteral("connectionsResultChosen")));
        QVERIFY(f.rows().at(1)->findChild<QLabel *>(QStringLiteral("connectionsResultAdd")));
        f.rows().at(0)->click();
        // Author 1 is already linked, so the click must not even call the callback.
        QVERIFY(f.changes.isEmpty());
        f.rows().at(1)->click();
        QCOMPARE(f.changes.size(), 1);
        QCOMPARE(f.changes.last().size(), 2);
        QCOMPARE(f.picker.links().last().authorId, std::optional<int>(2));
        // The query stays after an add; removing drops every link of the key.
        QCOMPARE(f.picker.queryField()->text(), QStringLiteral("author"));
        // findChild returns one match, here the chip of author 1, which leaves only author 2 after
        // the click.
        auto *remove = f.picker.findChild<QToolButton *>(QStringLiteral("connectionsChipRemove"));
        remove->click();
        QCOMPARE(f.picker.links().size(), 1);
        QCOMPARE(f.picker.links().first().authorId, std::optional<int>(2));
    }

    void twentyLinksAreTheCap()
    {
        QList<ContentLink> links;
        // Ids 100 to 119 make exactly 20 links. None of them is 1 or 2, so the click below is
        // refused by the cap and not as a duplicate.
        for (int id = 100; id < 120; ++id)
            links.append(authorLink(id));
        PickerFixture f(links);
        f.type(QStringLiteral("author"));
        QTRY_COMPARE(f.rows().size(), 2);
        f.rows().at(0)->click();
        QVERIFY(f.changes.isEmpty());
        QCOMPARE(f.picker.links().size(), 20);
        QCOMPARE(f.picker.status(), QStringLiteral("Choose at most 20 authors and books."));
        QCOMPARE(f.picker.results().size(), 2);
    }

    void aKindChangeSearchesAgain()
    {
        PickerFixture f;
        f.type(QStringLiteral("oromay"));
        QTRY_COMPARE(f.service.requestCount(kConnections), 1);
        f.picker.kindBox()->setCurrentIndex(3);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the test emits it itself.
        Q_EMIT f.picker.kindBox()->activated(3);
        QTRY_COMPARE(f.service.requestCount(kConnections), 2);
        QCOMPARE(f.service.last(kConnections).queryValue("kind"), QStringLiteral("pdf"));
        QCOMPARE(f.picker.kindBox()->currentText(), QStringLiteral("PDF books"));
    }

    void aDisabledPickerIsInert()
    {
        PickerFixture f({authorLink(1)});
        f.type(QStringLiteral("author"));
        QTRY_COMPARE(f.rows().size(), 2);
        f.picker.setPickerEnabled(false);
        QVERIFY(!f.picker.queryField()->isEnabled());
        QVERIFY(!f.picker.kindBox()->isEnabled());
        QVERIFY(!f.picker.searchButton()->isEnabled());
        // The chip stays visible, but without its remove button.
        QVERIFY(!f.picker.findChild<QToolButton *>(QStringLiteral("connectionsChipRemove")));
        QVERIFY(f.picker.findChild<QFrame *>(QStringLiteral("connectionsChip")));
        for (QPushButton *row : f.rows())
            QVERIFY(!row->isEnabled());
        // These calls go past the disabled widgets, so the picker itself has to ignore them.
        f.picker.add(authorLink(2));
        f.picker.schedule();
        QTest::qWait(PostConnectionsPicker::kDebounceMs + 100); // must outlast the debounce
        QVERIFY(f.changes.isEmpty());
        QCOMPARE(f.service.requestCount(kConnections), 1);
    }

    void aStaleReplyIsDropped()
    {
        PickerFixture f;
        f.type(QStringLiteral("slow"));
        // Without this wait the letters typed next could join the first search, and only "slower"
        // would be sent.
        QVERIFY(f.service.waitForRequests(kConnections, 1));
        // The slow search is in flight when the query changes.
        f.service.on(kConnections, [](const HttpRequest &) {
            return HttpReply::json({{"success", true}, {"items", QJsonArray()}});
        });
        // The query is now "slower", which the new handler answers at once with an empty list.
        f.type(QStringLiteral("er"));
        QTRY_COMPARE(f.picker.status(), QStringLiteral("No matches found."));
        QTRY_COMPARE(f.service.answeredCount(kConnections), 2);
        QTest::qWait(50); // the slow answer has arrived and must change nothing
        // The late answer holds two authors, so a picker that took it would show two results here.
        QVERIFY(f.picker.results().isEmpty());
        QCOMPARE(f.picker.status(), QStringLiteral("No matches found."));
    }

    void aFailedSearchSaysSo()
    {
        PickerFixture f;
        f.service.reply(kConnections, {{"success", false}}, 500);
        // Has to come before the search. Qt Test also fails the test if the announced warning
        // never appears.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not search")));
        f.type(QStringLiteral("x"));
        QTRY_COMPARE(f.picker.status(), QStringLiteral("Search unavailable. Try again."));
        QVERIFY(f.picker.results().isEmpty());
    }
};

KIRU_TEST_MAIN(TestPostConnectionsPicker)
#include "tst_post_connections_picker.moc"
