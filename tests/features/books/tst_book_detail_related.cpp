/*
 * Opens the book detail page in the whole app as a guest and checks how its related-content
 * section joins the book's top reviews with the sections the connections service sends. The
 * helpers build fixed JSON answers, which serveListing puts on the fixture's fake service; this
 * has to happen before the router goes to /books/7, as the page starts asking then. shownSection
 * waits until both sources have settled. Delays on single answers hold the page in half-loaded
 * states.
 */
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "books_app_fixture.h"
#include "books_backend.h"
#include "features/books/presentation/pages/book_detail_page.h"
#include "features/books/presentation/states/book_detail_bloc.h"
#include "features/books/presentation/widgets/book_detail_content.h"
#include "features/connections/presentation/section/connected_content_section.h"
#include "support/snapshot.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

const QString kReviews = QStringLiteral("/api/reviews-api.php");
const QString kConnections = QStringLiteral("/api/content-connections.php");

// Adds a seller and a description to the plain listing, for the two parts of the page between
// which the related section is expected.
QJsonObject oromayDetailReply()
{
    QJsonObject book = listingJson(7, QStringLiteral("Oromay"));
    book.insert("seller_id", 12);
    book.insert("seller_name", "Hanna Girma");
    book.insert("description", "A novel of the war in Eritrea.");
    return {{"success", true}, {"book", book}};
}

// Review ids start at 41: a count of 2 gives reviews 41 and 42. A count of 0 gives a successful
// answer with an empty list, which is not a failure.
QJsonObject topReviews(int count)
{
    QJsonArray reviews;
    for (int id = 1; id <= count; ++id)
        reviews.append(QJsonObject{{"review_id", 40 + id},
                                   {"review_title", QStringLiteral("Top review %1").arg(id)},
                                   {"review_body", "Tense and brilliant."},
                                   {"rating", 5},
                                   {"reviewer_name", "Selam"}});
    return {{"success", true}, {"reviews", reviews}};
}

QJsonObject section(const QJsonArray &items)
{
    return {{"items", items}, {"has_more", false}};
}

// A hub with every section the book detail may hide or show.
QJsonObject hubReply()
{
    const QJsonArray listing{QJsonObject{{"title", "Related listing"}, {"listing_location", "/books/3"}}};
    const QJsonArray pdf{QJsonObject{{"title", "Related PDF"}, {"listing_location", "/pdfs/2"}}};
    const QJsonArray posts{QJsonObject{{"post_id", 5}, {"title", "A post"}, {"full_name", "Abe"}}};
    // This title differs from the "Top review 1" pattern, so a label shows which of the two
    // sources its review came from.
    const QJsonArray reviews{QJsonObject{{"review_id", 9}, {"review_title", "Service review"}}};
    return {{"success", true},
            {"sections", QJsonObject{{"marketplace", section(listing)},
                                     {"reviews", section(reviews)},
                                     {"pdf", section(pdf)},
                                     {"posts", section(posts)}}}};
}

// Takes a status as well, so that a late failure can be served.
HttpReply delayed(const QJsonObject &body, int delayMs, int status = 200)
{
    HttpReply reply = HttpReply::json(body, status);
    reply.delayMs = delayMs;
    return reply;
}

// The listing, its other listings and the related content answered as
// given; the top reviews answer `reviews`.
void serveListing(BooksAppFixture &f, const HttpReply &reviews, const HttpReply &connections)
{
    // The seller's other listings are answered with an empty list; the tests here are about the
    // section alone.
    f.service.reply(kDetails, oromayDetailReply());
    f.service.reply(kBooks, {{"success", true}, {"books", QJsonArray()}});
    // The replies are captured by value, because the handlers run after this function has returned
    // and its arguments may be gone.
    f.service.on(kReviews, [reviews](const HttpRequest &) { return reviews; });
    f.service.on(kConnections, [connections](const HttpRequest &) { return connections; });
}

// Waits for the page, then for both the service's sections and the top reviews to finish loading.
// The result is null if the page or its section never appeared, so callers check it before use.
ConnectedContentSection *shownSection(BooksAppFixture &f)
{
    ConnectedContentSection *related = nullptr;
    // The QTRY macros leave the enclosing function with a plain return, which does not compile in
    // one that returns a pointer; the void lambda gives them a place to return from.
    [&] {
        QTRY_VERIFY(f.page<BookDetailPage>() && (related = f.page<BookDetailPage>()->relatedContent()) != nullptr);
        QTRY_VERIFY(!related->isLoading() && !related->options().injectedReviewsLoading);
    }();
    return related;
}

// Collects labels at any depth, including hidden ones, so a text that must not be there is found
// even when it is out of sight.
QStringList labelTexts(const QWidget *root)
{
    QStringList texts;
    for (const QLabel *label : root->findChildren<QLabel *>())
        texts.append(label->text());
    return texts;
}

// Tops can be compared only when measured from the same ancestor, which must be a parent, direct
// or not, of the widget, as mapTo requires.
int topOf(const QWidget *widget, const QWidget *ancestor)
{
    return widget->mapTo(ancestor, QPoint(0, 0)).y();
}

} // namespace

// The related content and the top reviews on the book detail page.
class TestBookDetailRelated : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Sends the standard paths to test locations before the first app starts, so that a run leaves
    // the user's own files alone.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Two top reviews lead the tabs, the service's reviews and listings
    // stay hidden, and the section sits between description and seller.
    void topReviewsLeadTheRelatedTabs()
    {
        BooksAppFixture f(false);
        serveListing(f, HttpReply::json(topReviews(2)), HttpReply::json(hubReply()));
        f.router().go(QStringLiteral("/books/7"));
        ConnectedContentSection *related = shownSection(f);
        QVERIFY(related);

        const HttpRequest asked = f.service.last(kConnections);
        QCOMPARE(asked.queryValue("source_type"), QStringLiteral("marketplace"));
        QCOMPARE(asked.queryValue("source_id"), QStringLiteral("7"));
        // The listing names both a seller and an author, yet neither may go out as an author id.
        QVERIFY(!asked.hasQuery("author_id"));

        auto *reviewsTab = related->findChild<QPushButton *>("connectedTab_reviews");
        QVERIFY(reviewsTab);
        QCOMPARE(reviewsTab->text(), QStringLiteral("Top Book Reviews"));
        QVERIFY(reviewsTab->isChecked());
        QVERIFY(!related->findChild<QPushButton *>("connectedTab_marketplace"));
        QVERIFY(related->findChild<QPushButton *>("connectedTab_pdf"));
        QVERIFY(related->findChild<QPushButton *>("connectedViewMoreReviews"));
        const QStringList texts = labelTexts(related);
        QVERIFY(texts.contains(QStringLiteral("Top review 1")));
        QVERIFY(texts.contains(QStringLiteral("Top review 2")));
        QVERIFY(!texts.contains(QStringLiteral("Service review")));
        // One card for each top review: the PDF and the post in the answer get no card while the
        // reviews tab is open.
        QCOMPARE(related->findChildren<QWidget *>("connectedHubCard").size(), 2);

        auto *content = f.find<BookDetailContent>("bookDetailContent");
        const int sectionTop = topOf(related, content);
        QVERIFY(topOf(f.find("bookDescription"), content) < sectionTop);
        QVERIFY(sectionTop < topOf(f.find("sellerCard"), content));
        saveSnapshot(f.app.get(), "book_detail_related");

        // value(0) gives null on an empty list, where indexing would be out of range.
        QWidget *firstCard = related->findChildren<QWidget *>("connectedHubCard").value(0);
        QTest::mouseClick(firstCard, Qt::LeftButton, {}, QPoint(20, 10));
        // The top reviews are numbered from 41, so the first card has to open review 41.
        QTRY_COMPARE(f.router().location(), QStringLiteral("/reviews/41"));
    }

    // Failed top reviews leave no reviews tab; the other tabs stay.
    void failedTopReviewsLeaveTheOtherTabs()
    {
        BooksAppFixture f(false);
        serveListing(f, HttpReply::json({{"success", false}, {"message", "Down"}}, 500), HttpReply::json(hubReply()));
        f.router().go(QStringLiteral("/books/7"));
        ConnectedContentSection *related = shownSection(f);
        QVERIFY(related);
        // Before this answer is in, a missing reviews tab would only mean that the reviews were
        // still loading.
        QTRY_COMPARE(f.service.answeredCount(kReviews), 1);
        QTRY_VERIFY(related->findChild<QPushButton *>("connectedTab_pdf"));
        // The service's sections hold a review of their own, which must not step in for the failed
        // top reviews.
        QVERIFY(!related->findChild<QPushButton *>("connectedTab_reviews"));
        QVERIFY(related->findChild<QPushButton *>("connectedTab_posts"));
        QVERIFY(!related->findChild<QPushButton *>("connectedViewMoreReviews"));
    }

    // The top reviews arriving redraw the section alone: the listing's
    // content stays the same widget.
    void onlyTheSectionRedrawsWhenTheReviewsArrive()
    {
        BooksAppFixture f(false);
        // The 300 ms give the listing time to be drawn before the reviews arrive, so that a
        // needless redraw of it can be noticed.
        serveListing(f, delayed(topReviews(2), 300), HttpReply::json(hubReply()));
        f.router().go(QStringLiteral("/books/7"));
        // A QPointer turns null when its widget is deleted, so the comparison at the end fails if
        // the content was built anew, even at the same address.
        QPointer<BookDetailContent> content;
        QTRY_VERIFY((content = f.find<BookDetailContent>("bookDetailContent")) != nullptr);
        ConnectedContentSection *related = f.page<BookDetailPage>()->relatedContent();
        QVERIFY(related);
        int rebuilds = 0;
        connect(related, &ConnectedContentSection::rebuilt, related, [&rebuilds] { ++rebuilds; });
        QTRY_VERIFY(!related->options().injectedReviews.isEmpty());
        QTRY_VERIFY(!related->isLoading());
        // The related content and the reviews may arrive in either order around the connect above,
        // so the exact number of rebuilds is left open.
        QVERIFY(rebuilds >= 1);
        // Taken once both sources are in; from here on the count must not move.
        const int settled = rebuilds;
        // Other state changes (the seller's other listings) leave it alone.
        f.page<BookDetailPage>()->bloc().add(BookDetailRelatedLoadRequested{12, 7});
        QTRY_VERIFY(!f.page<BookDetailPage>()->bloc().state().relatedLoading);
        QCOMPARE(rebuilds, settled);
        QCOMPARE(f.find<BookDetailContent>("bookDetailContent"), content.data());
        QCOMPARE(f.page<BookDetailPage>()->relatedContent(), related);
    }

    // A reload (as after an edit) empties the reviews and the related
    // content and asks for both again.
    void aReloadEmptiesAndRefills()
    {
        BooksAppFixture f(false);
        serveListing(f, HttpReply::json(topReviews(2)), HttpReply::json(hubReply()));
        f.router().go(QStringLiteral("/books/7"));
        QVERIFY(shownSection(f));
        QTRY_COMPARE(shownSection(f)->options().injectedReviews.size(), 2);

        // Takes the place of the first handler. One review instead of two tells the refill from
        // leftovers, and the delay leaves time to see the list empty.
        f.service.on(kReviews, [](const HttpRequest &) { return delayed(topReviews(1), 300); });
        f.page<BookDetailPage>()->bloc().add(BookDetailLoadRequested{7});
        QTRY_VERIFY(f.page<BookDetailPage>()->bloc().state().topReviewsLoading);
        QVERIFY(f.page<BookDetailPage>()->bloc().state().topReviews.isEmpty());
        // Fetched again from the page, so the checks hold whether the reload keeps the section
        // widget or builds another.
        ConnectedContentSection *fresh = f.page<BookDetailPage>()->relatedContent();
        QVERIFY(fresh);
        QVERIFY(fresh->options().injectedReviews.isEmpty());
        QTRY_COMPARE(fresh->options().injectedReviews.size(), 1);
        // One request for the first load and one for the reload; a third would mean that something
        // asked twice.
        QCOMPARE(f.service.requestCount(kConnections), 2);
        QCOMPARE(f.service.requestCount(kReviews), 2);
    }

    // The listing shows while a slow related-content reply is on its way,
    // and a failed one shows only the section's own texts.
    void aSlowOrFailedSectionDoesNotHoldTheListing()
    {
        BooksAppFixture f(false);
        // The top reviews succeed with none, so the related content, failing with 503 after three
        // seconds, is the only source in trouble.
        serveListing(f, HttpReply::json(topReviews(0)), delayed({{"success", false}, {"message", "Down"}}, 3000, 503));
        f.router().go(QStringLiteral("/books/7"));
        QTRY_VERIFY(f.find("bookTitle"));
        // The listing is on show before the related content has its answer.
        QCOMPARE(f.service.answeredCount(kConnections), 0);
        QTRY_COMPARE(f.service.requestCount(kConnections), 1);
        ConnectedContentSection *related = f.page<BookDetailPage>()->relatedContent();
        QVERIFY(related && related->isLoading());

        // The usual QTRY limit of five seconds would leave little room after the three-second
        // delay.
        QTRY_VERIFY_WITH_TIMEOUT(related->hasError(), 10000);
        // The expected text is the section's own, not the "Down" that the service sent.
        QTRY_VERIFY(labelTexts(related).contains(QStringLiteral("Related content could not be loaded.")));
        QVERIFY(f.find("bookTitle")->isVisible());
        QVERIFY(f.find("sellerCard"));
    }
};

KIRU_TEST_MAIN(TestBookDetailRelated)
#include "tst_book_detail_related.moc"
