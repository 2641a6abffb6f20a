/*
 * Runs the reviews list, the single review page and the hub's way into them inside a whole app
 * that talks to a scripted web service. A page test builds a ReviewsAppFixture, which installs the
 * service's answers and then starts the app, opens a page by its route, acts with clicks and keys,
 * and waits with the QTRY macros because replies arrive later. Checks look at what the page shows,
 * at the router's location and at the requests the service recorded. The text helpers for tiles
 * and sharing are tested on plain ReviewEntity values without an app.
 */
#include <QAccessible>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/utils/public_urls.h"
#include "core/widgets/brand/brand_hub_menu_row.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/filters/filter_search_bar.h"
#include "core/widgets/filters/filterable_list_scaffold.h"
#include "core/widgets/snack_bar.h"
#include "features/community_hub/presentation/pages/community_hub_page.h"
#include "features/reviews/presentation/pages/review_detail_page.h"
#include "features/reviews/presentation/pages/reviews_list_page.h"
#include "features/reviews/presentation/states/review_detail_bloc.h"
#include "features/reviews/presentation/widgets/review_tile.h"
#include "support/recording_url_launcher.h"
#include "support/snapshot.h"
#include "support/test_main.h"
#include "support/whole_app_fixture.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// One path serves the list, a review, its comments and the likes, so tests that count requests
// here must also look at the method or the content.
const QString kReviews = QStringLiteral("/api/reviews-api.php");
const QString kFollow = QStringLiteral("/api/toggle-follow.php");

// The rating is id % 5, so review 1 has 1 star and a review 5 would have none. The list test
// relies on the 1 when it checks the spoken name of the first tile.
QJsonObject listReview(int id, const QString &book, const QString &genre, int likes, int comments)
{
    return {{"review_id", id},         {"book_title", book},        {"author_name", "Author"},
            {"review_title", "Title"}, {"review_body", "The body"}, {"genre", genre},
            {"rating", id % 5},        {"likes_count", likes},      {"comments_count", comments},
            {"reviewer_id", 8},        {"reviewer_name", "Hanna"}};
}

// The default reviewer 8 is not the signed-in user 7, so the follow button shows. The 3 likes and
// 2 followers are each one below what the fixture answers after a like or a follow, which makes
// the change visible.
QJsonObject detailReview(int reviewerId = 8)
{
    return {{"review_id", 7},
            {"book_title", "Oromay"},
            {"author_name", "Bealu Girma"},
            {"review_title", "Brave"},
            {"review_body", "A brave book."},
            {"rating", 5},
            {"likes_count", 3},
            {"comments_count", 1},
            {"reviewer_id", reviewerId},
            {"reviewer_name", "Hanna"},
            {"reviewer_followers", 2}};
}

// A comment the web service accepted.
QJsonObject acceptedComment()
{
    // The body is the trimmed form of the text a test types, and id 2 differs from the id 1
    // already served, so the two comments stay distinct.
    return {{"success", true},
            {"comment", QJsonObject{{"comment_id", 2}, {"comment_body", "Mine too"}, {"full_name", "Sample Reader"}}}};
}

// The reviews app signed in as user 7 or a guest. The review endpoint
// serves review 7 with one comment; `commentReply` answers a new comment.
struct ReviewsAppFixture : WholeAppFixture {
    // An empty `review` makes the load fail with a 404, and a `commentReply` with success false
    // makes the service refuse a new comment. Both are captured by value because the handler runs
    // long after the constructor's parameters are gone.
    explicit ReviewsAppFixture(bool signedIn, QJsonObject review = detailReview(),
                               QJsonObject commentReply = acceptedComment())
    {
        // Account and endpoints are scripted before start(), so that requests made while the app
        // starts already find their answers.
        serveAccount(signedIn);
        service.on(kReviews, [review, commentReply](const HttpRequest &request) {
            // The action is looked at before the id, so a request that carries both is answered by
            // its action and not with the review itself.
            const QString action = request.queryValue("action");
            if (action == QLatin1String("comments"))
                return HttpReply::json(
                    {{"success", true},
                     {"comments", QJsonArray{QJsonObject{{"comment_id", 1}, {"comment_body", "Agreed"}}}}});
            if (action == QLatin1String("add_comment"))
                return HttpReply::json(commentReply);
            if (action == QLatin1String("toggle_like"))
                return HttpReply::json({{"success", true}, {"count", 4}, {"liked", true}});
            // A request with an id but none of the actions above asks for the review itself.
            if (request.hasQuery("id"))
                return review.isEmpty() ? HttpReply::json({{"success", false}, {"message", "Review hidden"}}, 404)
                                        : HttpReply::json({{"success", true}, {"review", review}});
            // What is left, without a known action or an id, is the list. Its genres are chosen so
            // that "histor" finds two of the three reviews.
            return HttpReply::json({{"success", true},
                                    {"reviews", QJsonArray{listReview(1, "Oromay", "Fiction", 2, 0),
                                                           listReview(2, "Kebra Nagast", "History", 9, 4),
                                                           listReview(3, "The Shadow King", "Historical", 0, 0)}}});
        });
        service.reply(kFollow, {{"success", true}, {"is_following", true}, {"followers_count", 3}});
        start(signedIn);
    }

    // Reading a review also goes to the reviews path, so only POST requests count as something
    // sent. Each comparison adds 1 or 0.
    int postsTo(const QString &path) const
    {
        int posts = 0;
        for (const HttpRequest &request : service.requestsTo(path))
            posts += request.method == "POST";
        return posts;
    }

    // Waits for the body and for a comment widget, so both the review and its comments have
    // arrived before a test goes on.
    ReviewDetailPage *openReview()
    {
        ReviewDetailPage *page = open<ReviewDetailPage>(QStringLiteral("/reviews/7"));
        // On a timeout QTRY_VERIFY leaves the enclosing function with a plain return, which a
        // function returning a pointer can't have. The lambda gives it a void function to leave;
        // the failure is recorded and the page is returned as it is.
        [&] { QTRY_VERIFY(page && page->body() && find("reviewComment")); }();
        return page;
    }
};

// Gives the titles in the order findChildren meets the labels, which the list test compares with
// the expected display order. The list is empty while no tile exists.
QStringList tileBooks(QWidget *page)
{
    QStringList books;
    for (const QLabel *label : page->findChildren<QLabel *>(QStringLiteral("reviewTileBook")))
        books.append(label->text());
    return books;
}

// Whether the button shows the glyph, drawn in navy as the app draws icons.
bool showsGlyph(const QPushButton *button, char16_t glyph)
{
    // Both icons are drawn at 16 by 16 and compared as images, so the right glyph in another
    // colour fails as well.
    const QSize size(16, 16);
    return button->icon().pixmap(size).toImage() ==
           AppIcons::glyphIcon(glyph, size.width(), AppColors::color(AppColors::kNavy)).pixmap(size).toImage();
}

} // namespace

// Qt Test runs each private slot as a test, and a slot with a _data partner once per row. Tests
// that need the app build their own fixture, so no likes, comments or routes carry over from one
// to the next.
class TestReviewsPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- the list

    void theListSearchesGenresAndSorts()
    {
        // A guest is enough here: neither reading the list nor opening a review asks for an
        // account.
        ReviewsAppFixture f(false);
        auto *page = f.open<ReviewsListPage>(QStringLiteral("/reviews"));
        QTRY_COMPARE(tileBooks(page), (QStringList{"Oromay", "Kebra Nagast", "The Shadow King"}));
        saveSnapshot(f.app.get(), "reviews_list");

        // A genre word finds its reviews ("histor" is in two genres).
        QTest::keyClicks(page->scaffold()->searchBar()->field(), "histor");
        // Case is ignored: the typed word is lower case while the genres are "History" and
        // "Historical". Review 1 is "Fiction" and drops out.
        QTRY_COMPARE(tileBooks(page), (QStringList{"Kebra Nagast", "The Shadow King"}));
        // The current filter is copied and only its sort changed, so the typed search must still
        // hold. Two titles remain, K before T, which is also the order the service sent them in.
        ListFilter filter = page->scaffold()->filter();
        filter.sort = ListSortOption::titleAz;
        page->scaffold()->setFilter(filter);
        QTRY_COMPARE(tileBooks(page), (QStringList{"Kebra Nagast", "The Shadow King"}));
        // A search without a match ends in the empty state, not in the failure state.
        filter.query = QStringLiteral("nothing like this");
        page->scaffold()->setFilter(filter);
        QTRY_COMPARE(page->statusBody()->status(), BodyStatus::empty);

        // A tap opens the review. Screen readers hear which review a tile
        // is, not only its book.
        filter = ListFilter{};
        // A default filter drops the search and the sort, which brings review 1 back as the first
        // tile for the steps below.
        page->scaffold()->setFilter(filter);
        QTRY_COMPARE(tileBooks(page).size(), 3);
        QWidget *tile = page->findChild<QWidget *>(QStringLiteral("featureCard"));
        QVERIFY(tile);
        QCOMPARE(QAccessible::queryAccessibleInterface(tile)->text(QAccessible::Name),
                 QStringLiteral("Oromay, 1 of 5 stars, Title, by Hanna"));
        // The click lands near the corner instead of at the centre, mouseClick's default, so it is
        // the card that has to open the review.
        QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(4, 4));
        QTRY_VERIFY(f.page<ReviewDetailPage>());
        QCOMPARE(f.page<ReviewDetailPage>()->id(), 1);
    }

    void theHubsBookReviewsOpensTheList()
    {
        ReviewsAppFixture f(false);
        auto *hub = f.open<CommunityHubPage>(QStringLiteral("/community"));
        BrandHubMenuRow *reviews = nullptr;
        // The row is found by its text, so its place in the hub's menu may change without breaking
        // the test.
        for (BrandHubMenuRow *row : hub->rows()) {
            if (row->text() == QLatin1String("Book Reviews"))
                reviews = row;
        }
        QVERIFY(reviews);
        // mouseClick aims at the middle of the widget, so the row must have been shown and given a
        // width by its layout first.
        QTRY_VERIFY(reviews->isVisible() && reviews->width() > 0);
        QTest::mouseClick(reviews, Qt::LeftButton);
        QTRY_VERIFY(f.page<ReviewsListPage>());
        QTRY_COMPARE(tileBooks(f.page<ReviewsListPage>()).size(), 3);
    }

    void tileTexts_data()
    {
        // Each row is a partial review. A missing key and an empty string are different cases
        // here, because the test leaves an optional field unset for the first and sets it to ""
        // for the second.
        QTest::addColumn<QJsonObject>("object");
        QTest::addColumn<QString>("excerpt");
        QTest::addColumn<QString>("meta");
        QTest::addColumn<QString>("stars");
        QTest::addColumn<QString>("name");
        // Without an excerpt the body is shown. Counts of 0 give no meta text, and a rating of 0
        // gives no stars and is left out of the spoken name.
        QTest::newRow("excerpt null, nothing counted") << QJsonObject{{"review_body", "Body"}, {"rating", 0}} << "Body"
                                                       << ""
                                                       << ""
                                                       << "Oromay";
        // An excerpt that is set but empty still wins over the body, so nothing is shown. The
        // missing comment count reads as 0 and is left out of "3 likes", and an empty reviewer
        // name adds no "by" part.
        QTest::newRow("excerpt empty") << QJsonObject{{"review_body", "Body"},   {"excerpt", ""},
                                                      {"likes_count", 3},        {"rating", 2},
                                                      {"review_title", "Brave"}, {"reviewer_name", ""}}
                                       << ""
                                       << "3 likes"
                                       << "★★"
                                       << "Oromay, 2 of 5 stars, Brave";
        // Both counts are joined with a dot, and the word after a count stays the same for 1. The
        // missing rating reads as 0, so the name goes straight from the book to the reviewer.
        QTest::newRow("both counts") << QJsonObject{{"excerpt", "Short"},
                                                    {"likes_count", 1},
                                                    {"comments_count", 2},
                                                    {"reviewer_name", "Hanna"}}
                                     << "Short"
                                     << "1 likes · 2 comments"
                                     << ""
                                     << "Oromay, by Hanna";
    }
    void tileTexts()
    {
        QFETCH(QJsonObject, object);
        QFETCH(QString, excerpt);
        QFETCH(QString, meta);
        QFETCH(QString, stars);
        QFETCH(QString, name);
        ReviewEntity review;
        review.bookTitle = QStringLiteral("Oromay");
        // Title, reviewer name and excerpt are set only when the row has the key. The plain fields
        // below need no such check, since a missing key reads as "" or 0.
        if (object.contains("review_title"))
            review.reviewTitle = object.value("review_title").toString();
        if (object.contains("reviewer_name"))
            review.reviewerName = object.value("reviewer_name").toString();
        review.reviewBody = object.value("review_body").toString();
        if (object.contains("excerpt"))
            review.excerpt = object.value("excerpt").toString();
        review.likesCount = object.value("likes_count").toInt();
        review.commentsCount = object.value("comments_count").toInt();
        review.rating = object.value("rating").toInt();
        QCOMPARE(reviewTileExcerpt(review), excerpt);
        QCOMPARE(reviewTileMeta(review), meta);
        QCOMPARE(reviewStars(review.rating), stars);
        QCOMPARE(reviewTileName(review), name);
    }

    void studioAndWriteGoThroughSignIn_data()
    {
        // The expected location holds the wanted page percent-encoded as one query value, "/"
        // becoming "%2F", so that sign-in can lead on to it.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("location");
        QTest::newRow("studio") << "reviewerStudio"
                                << "/login?next=%2Freviews%2Fstudio";
        QTest::newRow("write") << "appBarCreateAction"
                               << "/login?next=%2Freviews%2Fwrite";
    }
    void studioAndWriteGoThroughSignIn()
    {
        QFETCH(QString, control);
        QFETCH(QString, location);
        ReviewsAppFixture f(false);
        auto *page = f.open<ReviewsListPage>(QStringLiteral("/reviews"));
        QWidget *button = page->findChild<QWidget *>(control);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE(f.router().location(), location);
    }

    // ---- one review

    void guestsAreSentToSignInAndNothingIsSent_data()
    {
        // Each row names a control that would send something for a signed-in reader.
        QTest::addColumn<QString>("control");
        QTest::newRow("heart") << "reviewLike";
        QTest::newRow("follow") << "reviewFollow";
        QTest::newRow("send") << "reviewCommentSend";
    }
    void guestsAreSentToSignInAndNothingIsSent()
    {
        QFETCH(QString, control);
        ReviewsAppFixture f(false);
        ReviewDetailPage *page = f.openReview();
        // The text is long enough to be sent, so with the send button it is only the missing
        // account that stops it.
        page->body()->commentField()->setPlainText(QStringLiteral("Lovely review"));
        QTest::mouseClick(f.find<QPushButton>(control), Qt::LeftButton);
        QTRY_COMPARE(f.router().location(), QStringLiteral("/login?next=%2Freviews%2F7"));
        // The page has already read from the reviews path with GET requests, which is why only the
        // POSTs must be 0.
        QCOMPARE(f.postsTo(kReviews), 0);
        QCOMPARE(f.postsTo(kFollow), 0);
        // Going back from sign-in must find the review page with the draft still in its field.
        f.router().pop();
        QTRY_VERIFY(f.page<ReviewDetailPage>());
        QCOMPARE(f.page<ReviewDetailPage>()->body()->commentField()->toPlainText(), QStringLiteral("Lovely review"));
    }

    void followShowsOnlyForAnotherReviewer_data()
    {
        // Follow is hidden when the reviewer is the reader (7 and 7) or is unknown (id 0). A guest
        // has no id to compare, so reviewer 7 still gets the button.
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<int>("reviewerId");
        QTest::addColumn<bool>("shown");
        QTest::newRow("own review") << true << 7 << false;
        QTest::newRow("no reviewer") << true << 0 << false;
        QTest::newRow("another reviewer") << true << 8 << true;
        QTest::newRow("a guest") << false << 7 << true;
    }
    void followShowsOnlyForAnotherReviewer()
    {
        QFETCH(bool, signedIn);
        QFETCH(int, reviewerId);
        QFETCH(bool, shown);
        ReviewsAppFixture f(signedIn, detailReview(reviewerId));
        f.openReview();
        // The button has to exist in every row, hidden or not, because the result of find() is
        // used without a null check.
        QCOMPARE(f.find<QPushButton>("reviewFollow")->isVisible(), shown);
    }

    void aReaderLikesFollowsAndComments()
    {
        // Like, follow and comment run one after another on the same page, and the request count
        // further down depends on that order.
        ReviewsAppFixture f(true);
        ReviewDetailPage *page = f.openReview();
        saveSnapshot(f.app.get(), "review_detail");
        // The pointer is used again after the reply, so the page must update this button in place
        // and not build a new one.
        auto *like = f.find<QPushButton>("reviewLike");
        QCOMPARE(like->text(), QStringLiteral("3"));
        QTest::mouseClick(like, Qt::LeftButton);
        QTRY_COMPARE(like->text(), QStringLiteral("4"));

        auto *follow = f.find<QPushButton>("reviewFollow");
        QCOMPARE(follow->text(), QStringLiteral("Follow"));
        QVERIFY(showsGlyph(follow, Glyph::kUserPlus));
        QTest::mouseClick(follow, Qt::LeftButton);
        QTRY_COMPARE(follow->text(), QStringLiteral("Following"));
        // Following is a state to see, a check mark, not an action offered.
        QVERIFY(showsGlyph(follow, Glyph::kCheck));
        // The by-line follows the reply too: detailReview gave 2 followers and the follow answer
        // says 3.
        QCOMPARE(f.find<QPushButton>("reviewDetailByLine")->text(), QStringLiteral("By Hanna · 3 followers"));
        saveSnapshot(f.app.get(), "review_detail_following");

        // One character is not sent and stays.
        QPlainTextEdit *field = page->body()->commentField();
        // Trimmed, " a " is one character and too short to send. The field must keep the text as
        // typed, spaces included.
        field->setPlainText(QStringLiteral(" a "));
        QTest::mouseClick(f.find<QPushButton>("reviewCommentSend"), Qt::LeftButton);
        QCOMPARE(f.postsTo(kReviews), 1); // the like
        QCOMPARE(field->toPlainText(), QStringLiteral(" a "));

        field->setPlainText(QStringLiteral("  Mine too  "));
        QTest::mouseClick(f.find<QPushButton>("reviewCommentSend"), Qt::LeftButton);
        // The service keeps serving one stored comment, so the second one on the page can only
        // come from the reply to the post.
        QTRY_COMPARE(page->findChildren<QWidget *>(QStringLiteral("reviewComment")).size(), 2);
        // The last request to the path must still be the post, and it carries the text without the
        // spaces typed around it.
        QCOMPARE(f.service.last(kReviews).json().value("comment_body"), QJsonValue("Mine too"));
        // The field is emptied only after success, in contrast to the refused comment in the next
        // test.
        QTRY_VERIFY(field->toPlainText().isEmpty());
        QCOMPARE(f.find<QLabel>("reviewCommentsCount")->text(), QStringLiteral("2"));
    }

    void aFailedCommentKeepsItsText()
    {
        // The refusal is told in the reply's body, by success false, and its message is what the
        // snack bar must show.
        ReviewsAppFixture f(true, detailReview(), {{"success", false}, {"message", "Comments are closed"}});
        ReviewDetailPage *page = f.openReview();
        QPlainTextEdit *field = page->body()->commentField();
        field->setPlainText(QStringLiteral("Worth reading"));
        QTest::mouseClick(f.find<QPushButton>("reviewCommentSend"), Qt::LeftButton);
        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Comments are closed"));
        // The draft stays so the reader can send it again, and only the comment served at the
        // start is listed.
        QCOMPARE(field->toPlainText(), QStringLiteral("Worth reading"));
        QCOMPARE(page->findChildren<QWidget *>(QStringLiteral("reviewComment")).size(), 1);
    }

    void aFailedLoadKeepsItsMessage()
    {
        // The empty object makes the review request fail while the comments request still
        // succeeds.
        ReviewsAppFixture f(false, QJsonObject{});
        auto *page = f.open<ReviewDetailPage>(QStringLiteral("/reviews/7"));
        // The comments load that follows the failure must not clear it.
        QTRY_COMPARE(page->bloc().state().commentsStatus, ReviewCommentsStatus::success);
        QTRY_COMPARE(page->statusBody()->status(), BodyStatus::failure);
        QTRY_COMPARE(f.find<QLabel>("errorMessage")->text(), QStringLiteral("Review hidden"));
        // Without a loaded review there is nothing to share, so the button stays disabled.
        QVERIFY(!page->shareButton()->isEnabled());
    }

    void shareHandsTheMessageLinkToTheBrowser()
    {
        ReviewsAppFixture f(true);
        ReviewDetailPage *page = f.openReview();
        QVERIFY(page->shareButton()->isEnabled());
        QTest::mouseClick(page->shareButton(), Qt::LeftButton);
        // Held by reference, the list shows what later clicks add to it.
        const QList<QUrl> &opened = f.container->launcher->opened;
        QCOMPARE(opened.size(), 1);
        // The shared text is the review's title, a dash and the public link of review 7, all
        // wrapped into one WhatsApp link.
        QCOMPARE(opened[0], QUrl(whatsappShareUrl(QStringLiteral("Brave — ") + reviewPublicUrl(7))));

        // From here the launcher refuses to open links, and the page has to say so instead of
        // failing silently.
        f.container->launcher->accept = false;
        QTest::mouseClick(page->shareButton(), Qt::LeftButton);
        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Could not open share link"));
    }

    void shareTextPrefersTheReviewTitle_data()
    {
        QTest::addColumn<std::optional<QString>>("reviewTitle");
        QTest::addColumn<QString>("start");
        // Only an unset title falls back to the book's title. An empty one counts as a title, so
        // the text then starts with the dash.
        QTest::newRow("a title") << std::optional<QString>("Brave") << "Brave — ";
        QTest::newRow("an empty title") << std::optional<QString>("") << " — ";
        QTest::newRow("no title") << std::optional<QString>() << "Oromay — ";
    }
    void shareTextPrefersTheReviewTitle()
    {
        QFETCH(std::optional<QString>, reviewTitle);
        QFETCH(QString, start);
        ReviewEntity review;
        review.reviewId = 7;
        review.bookTitle = QStringLiteral("Oromay");
        review.reviewTitle = reviewTitle;
        // shareText needs only the entity, so no app or page is built.
        QCOMPARE(ReviewDetailPage::shareText(review), start + reviewPublicUrl(7));
    }
};

// The class with Q_OBJECT is declared in a .cpp, so its generated moc code has to be included
// below, after the class.
KIRU_TEST_MAIN(TestReviewsPages)
#include "tst_reviews_pages.moc"
