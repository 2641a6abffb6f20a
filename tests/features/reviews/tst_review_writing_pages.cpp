/*
 * Drives the review form and the reviewer studio inside the whole app, with a fake service behind
 * it, by clicking and typing as a reader would. The fixture sets up the account, the reviews path
 * and the studio path, then starts the app; a test picks the replies through its constructor and
 * usually opens its page with openForm or openStudio. Form tests follow a publish from the field
 * checks through the request to the page the reader lands on. Studio tests feed a JSON reply and
 * compare the labels, bars and rows it produces, or follow the page's buttons.
 */
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QtTest>

#include "core/theme/app_colors.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/forms/author_search_field.h"
#include "core/widgets/forms/confirm_pop_scope.h"
#include "core/widgets/forms/form_submit_bar.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/tile_button.h"
#include "core/widgets/snack_bar.h"
#include "features/reviews/presentation/pages/review_detail_page.h"
#include "features/reviews/presentation/pages/reviewer_studio_page.h"
#include "features/reviews/presentation/pages/reviews_list_page.h"
#include "features/reviews/presentation/pages/write_review_page.h"
#include "features/reviews/presentation/widgets/review_rating_picker.h"
#include "features/reviews/presentation/widgets/reviewer_studio_cards.h"
#include "features/reviews/reviews_backend.h"
#include "support/snapshot.h"
#include "support/test_main.h"
#include "support/whole_app_fixture.h"

using namespace kiru;
using namespace kiru::test;

namespace {

const QString kStudio = QStringLiteral("/api/reviewer-monetization-api.php");

// A signed-in reader. The reviews answer publishing with `publishReply`
// (after `publishDelayMs`) and list one review; the studio answers `studio`.
struct WritingAppFixture : WholeAppFixture {
    explicit WritingAppFixture(QJsonObject publishReply = {{"success", true}, {"review_id", 57}},
                               QJsonObject studio = {{"success", true}}, int publishDelayMs = 0)
    {
        // Everything is served before start, so requests made while the app comes up already find
        // their answers.
        serveAccount(true);
        service.on(kReviewsApi, [publishReply, publishDelayMs](const HttpRequest &request) {
            // Publishing shares its path with the list, the single review and the comments, so
            // method, action and id are looked at in that order.
            if (request.method == "POST") {
                HttpReply reply = HttpReply::json(publishReply);
                reply.delayMs = publishDelayMs;
                return reply;
            }
            if (request.queryValue("action") == QLatin1String("comments"))
                return HttpReply::json({{"success", true}, {"comments", QJsonArray()}});
            // The requested id is echoed back, so a test can open any review, such as 57 after a
            // publish or 303 from the studio; the list shows id 1.
            const QJsonObject review{{"review_id", request.hasQuery("id") ? request.queryValue("id").toInt() : 1},
                                     {"book_title", "Oromay"},
                                     {"review_title", "Brave"},
                                     {"review_body", "A brave book."}};
            if (request.hasQuery("id"))
                return HttpReply::json({{"success", true}, {"review", review}});
            return HttpReply::json({{"success", true}, {"reviews", QJsonArray{review}}});
        });
        service.reply(kStudio, studio);
        start(true);
    }

    // Counts publishes alone, since reads go to the same path; a true comparison adds 1.
    int posts() const
    {
        int count = 0;
        for (const HttpRequest &request : service.requestsTo(kReviewsApi))
            count += request.method == "POST";
        return count;
    }

    // The last review sent (the review page opened after it reads the same
    // path, so the last request there may be that read).
    QJsonObject lastPost() const
    {
        const QList<HttpRequest> requests = service.requestsTo(kReviewsApi);
        // Searches from the newest request back and gives an empty object when nothing was posted.
        for (auto it = requests.crbegin(); it != requests.crend(); ++it) {
            if (it->method == "POST")
                return it->json();
        }
        return {};
    }

    // The form, opened from the list's "Write" as a reader would.
    WriteReviewPage *openForm()
    {
        // Going through the list leaves it beneath the form on the stack, which is where Back
        // leads after a publish.
        auto *list = open<ReviewsListPage>(QStringLiteral("/reviews"));
        QTest::mouseClick(list->findChild<QWidget *>(QStringLiteral("appBarCreateAction")), Qt::LeftButton);
        WriteReviewPage *form = nullptr;
        // The lambda takes the bare return that QTRY_VERIFY runs on failure, as this function has
        // a value to return. The form can be null after a timeout.
        [&] { QTRY_VERIFY((form = page<WriteReviewPage>()) != nullptr && form->isVisible()); }();
        return form;
    }

    // Waits for content, so the labels a test looks up exist by then; a test of a failing studio
    // has to open the page itself.
    ReviewerStudioPage *openStudio()
    {
        auto *studio = open<ReviewerStudioPage>(QStringLiteral("/reviews/studio"));
        [&] { QTRY_COMPARE(studio->statusBody()->status(), BodyStatus::content); }();
        return studio;
    }
};

// Fills the form; the author is typed, not picked from the matches.
void fill(WriteReviewPage *form, const QString &book, const QString &author, const QString &title,
          const QString &review)
{
    form->bookTitleField()->setText(book);
    // Key events reach the field as real typing would, which setText on the other fields does not
    // imitate. They add to text already there, so the author has to be empty before.
    QTest::keyClicks(form->authorField()->lineEdit(), author);
    form->reviewTitleField()->setText(title);
    form->reviewField()->setText(review);
}

QString labelText(QWidget *page, const QString &name)
{
    auto *label = page->findChild<QLabel *>(name);
    // The marker tells a missing label from an empty one and spares the caller a null check.
    return label ? label->text() : QStringLiteral("<none>");
}

QStringList labelTexts(QWidget *page, const QString &name)
{
    QStringList texts;
    for (const QLabel *label : page->findChildren<QLabel *>(name))
        texts.append(label->text());
    return texts;
}

} // namespace

class TestReviewWritingPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- writing

    void checksStopThePublish_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("author");
        // The short text is 27 characters with its four blanks on each side and 19 without, so it
        // would pass the limit of 20 if it were not trimmed.
        QTest::addColumn<QString>("review");
        // snack holds the one message shown to the reader: a lone short review repeats its own
        // error, a missing author comes before blank titles, and two marked titles get the general
        // text.
        QTest::addColumn<QString>("snack");
        // marked does two jobs: it lists the errors expected on the fields, and the test leaves
        // the review title blank when that title's error is among them.
        QTest::addColumn<QStringList>("marked");
        // 19 characters between the blanks.
        QTest::newRow("19 characters after trimming")
            << "Oromay"
            << "Bealu Girma"
            << "    Short, sweet, true.    "
            << "Your review needs at least 20 characters" << QStringList{"Your review needs at least 20 characters"};
        QTest::newRow("no author and blank titles")
            << "  "
            << ""
            << "Tense, angry and still fresh today."
            << "Search and pick the book's author" << QStringList{"Book title is required", "Review title is required"};
        QTest::newRow("a blank title") << ""
                                       << "Bealu Girma"
                                       << "Tense, angry and still fresh today."
                                       << "Please fix the highlighted fields"
                                       << QStringList{"Book title is required", "Review title is required"};
    }
    void checksStopThePublish()
    {
        QFETCH(QString, book);
        QFETCH(QString, author);
        QFETCH(QString, review);
        QFETCH(QString, snack);
        QFETCH(QStringList, marked);
        WritingAppFixture f;
        WriteReviewPage *form = f.openForm();
        fill(form, book, author,
             marked.contains(QStringLiteral("Review title is required")) ? QString() : QStringLiteral("Brave"), review);
        QTest::mouseClick(form->submitBar()->button(), Qt::LeftButton);
        QTRY_COMPARE(currentSnackBarText(f.app.get()), snack);
        QStringList shown;
        // Fields are read in this fixed order, so the errors in marked have to be listed the same
        // way.
        for (KiruTextField *field : {form->bookTitleField(), form->reviewTitleField(), form->reviewField()}) {
            if (!field->shownError().isEmpty())
                shown.append(field->shownError());
        }
        QCOMPARE(shown, marked);
        QCOMPARE(f.posts(), 0);
        // The same page object is still there: the reader was neither moved on nor given a new
        // form.
        QCOMPARE(f.page<WriteReviewPage>(), form);
    }

    void aPublishSendsTheTrimmedTextsAndOpensTheReview()
    {
        WritingAppFixture f;
        WriteReviewPage *form = f.openForm();
        saveSnapshot(f.app.get(), "write_review");
        fill(form, "  Oromay ", "  Bealu Girma  ", " Dangerous and brilliant ",
             "\n The novel that cost its author everything. \n");
        // The picker starts at 5, so picking 4 shows that the chosen rating is sent and not the
        // default.
        QTest::mouseClick(form->ratingPicker()->star(4), Qt::LeftButton);
        QTest::mouseClick(form->submitBar()->button(), Qt::LeftButton);
        QTRY_VERIFY(f.page<ReviewDetailPage>());
        QCOMPARE(f.page<ReviewDetailPage>()->id(), 57);
        QCOMPARE(f.router().location(), QStringLiteral("/reviews/57"));
        const QJsonObject sent = f.lastPost();
        // Comparing the whole object also shows that no further field is sent for an author who
        // was typed rather than picked.
        QCOMPARE(sent, QJsonObject({{"book_title", "Oromay"},
                                    {"author_name", "Bealu Girma"},
                                    {"review_title", "Dangerous and brilliant"},
                                    {"review_body", "The novel that cost its author everything."},
                                    {"rating", 4}}));
        // The form is gone from the stack: Back leads to the list.
        f.router().pop();
        QTRY_VERIFY(f.page<ReviewsListPage>());
        QVERIFY(!f.router().canPop());
    }

    void theOutcomeDecidesWhereTheReaderLands_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("location");
        // An empty snack marks the row that publishes; the other two expect the form to stay and
        // show the service's text.
        QTest::addColumn<QString>("snack");
        QTest::newRow("no id") << QJsonObject{{"success", true}, {"message", "Review published"}} << "/reviews"
                               << "";
        // A failure that reads like a success is still a failure.
        QTest::newRow("a failure named like an id")
            << QJsonObject{{"success", false}, {"message", "review_created:9"}} << "/reviews/write"
            << "review_created:9";
        QTest::newRow("a refusal") << QJsonObject{{"success", false}, {"error", "Reviews are paused"}}
                                   << "/reviews/write"
                                   << "Reviews are paused";
    }
    void theOutcomeDecidesWhereTheReaderLands()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, location);
        QFETCH(QString, snack);
        WritingAppFixture f(reply);
        WriteReviewPage *form = f.openForm();
        fill(form, "Oromay", "Bealu Girma", "Brave", "Tense, angry and still fresh today.");
        QTest::mouseClick(form->submitBar()->button(), Qt::LeftButton);
        QTRY_COMPARE(f.posts(), 1);
        // On a refusal the location is already the form's before the reply comes, so this passes
        // at once and the snack bar check below does the waiting.
        QTRY_COMPARE(f.router().location(), location);
        // Without an id there is no review to open, so the list is the landing page.
        if (snack.isEmpty()) {
            QTRY_VERIFY(f.page<ReviewsListPage>());
            return;
        }
        QTRY_COMPARE(currentSnackBarText(f.app.get()), snack);
        // The same page with its text intact, an enabled button and a dirty guard: the reader can
        // try again and is still asked before leaving.
        QCOMPARE(f.page<WriteReviewPage>(), form);
        QCOMPARE(form->reviewField()->text(), QStringLiteral("Tense, angry and still fresh today."));
        QCOMPARE(form->authorText(), QStringLiteral("Bealu Girma"));
        QVERIFY(form->submitBar()->button()->isEnabled());
        QVERIFY(form->guard()->isDirty());
    }

    void leavingAsksOnlyWithSomethingToLose()
    {
        // The 400 ms delay holds the publish open while the saving state is checked.
        WritingAppFixture f({{"success", true}, {"review_id", 57}}, {{"success", true}}, 400);
        WriteReviewPage *form = f.openForm();
        ConfirmPopScope *guard = form->guard();
        QVERIFY(!guard->isDirty());
        // The guard compares with the starting rating of 5 instead of remembering a touch: 3 makes
        // the form dirty and going back to 5 makes it clean.
        QTest::mouseClick(form->ratingPicker()->star(3), Qt::LeftButton);
        QCOMPARE(form->ratingPicker()->ratingText(), QStringLiteral("3/5"));
        QVERIFY(guard->isDirty());
        QTest::mouseClick(form->ratingPicker()->star(5), Qt::LeftButton);
        QVERIFY(!guard->isDirty());
        // Blanks count as no text, so they leave nothing to lose.
        form->reviewTitleField()->setText(QStringLiteral("   "));
        QVERIFY(!guard->isDirty());

        // While the publish is out the bar waits and leaving asks.
        fill(form, "Oromay", "Bealu Girma", "Brave", "Tense, angry and still fresh today.");
        QTest::mouseClick(form->submitBar()->button(), Qt::LeftButton);
        QVERIFY(guard->isSaving());
        QCOMPARE(form->submitBar()->buttonText(), QStringLiteral("Publishing…"));
        QVERIFY(!form->submitBar()->button()->isEnabled());
        // The test ends only once the delayed reply has been handled and the review is open.
        QTRY_VERIFY(f.page<ReviewDetailPage>());
    }

    void starsNameTheirCount()
    {
        ReviewRatingPicker picker;
        QCOMPARE(picker.ratingText(), QStringLiteral("5/5"));
        // Stars are numbered from 1; the first one takes the singular.
        QCOMPARE(picker.star(1)->accessibleName(), QStringLiteral("1 star"));
        QCOMPARE(picker.star(2)->toolTip(), QStringLiteral("2 stars"));
    }

    // ---- the studio

    void wholeRatesRoundHalvesAwayFromZero_data()
    {
        // The halves show the rule: 12.5 becomes 13 and -0.5 becomes -1, where rounding to even
        // would give 12 and 0. The two-decimal form keeps the fraction.
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("whole");
        QTest::addColumn<QString>("twoDecimals");
        QTest::newRow("a half") << 12.5 << "13"
                                << "12.50";
        QTest::newRow("below a half") << 2.49 << "2"
                                      << "2.49";
        QTest::newRow("a negative half") << -0.5 << "-1"
                                         << "-0.50";
        QTest::newRow("whole") << 300.0 << "300"
                               << "300.00";
    }
    void wholeRatesRoundHalvesAwayFromZero()
    {
        QFETCH(double, amount);
        QFETCH(QString, whole);
        QFETCH(QString, twoDecimals);
        QCOMPARE(studioWholeEtb(amount), whole);
        QCOMPARE(studioEtb(amount), twoDecimals);
    }

    void theRoadmapShowsTheChecksAndTheRates()
    {
        // The empty first argument is the publish reply, unused here as nothing is posted.
        WritingAppFixture f(
            {}, communityJson("{'success': true, 'roadmap_note': 'Almost there',"
                              " 'rates': {'etb_per_1000_views': 12.5},"
                              " 'requirements': [{'id': 'followers', 'label': '100 followers', 'current': 250,"
                              " 'target': 100}, {'id': 'reviews', 'label': '3 approved reviews', 'current': 9,"
                              " 'target': 3, 'complete': true}, {'id': 'policy', 'label': 'Policy'}]}"));
        ReviewerStudioPage *page = f.openStudio();
        saveSnapshot(f.app.get(), "reviewer_studio_roadmap");
        QCOMPARE(labelText(page, "studioHeadline"), QStringLiteral("Your path to getting paid"));
        QCOMPARE(labelText(page, "studioRoadmapNote"), QStringLiteral("Almost there"));
        // Counts are shown as they come, even 250 of 100. The policy check sends neither number
        // and reads 0 / 1.
        QCOMPARE(labelTexts(page, "studioRequirementCount"), (QStringList{"250 / 100", "9 / 3", "0 / 1"}));
        // Done follows the complete flag, not the numbers: followers stand at 250 of 100 without
        // the flag and are not counted.
        QCOMPARE(page->findChildren<QLabel *>("studioRequirementDone").size(), 1);
        // Only the followers check has a bar; 250 of 100 fills it, in amber
        // while not monetized.
        const QList<StudioProgressBar *> bars = page->findChildren<StudioProgressBar *>();
        QCOMPARE(bars.size(), 1);
        // 250 / 100 is 2.5, held down to a full 1.0.
        QCOMPARE(bars[0]->value(), 1.0);
        QCOMPARE(bars[0]->color(), AppColors::color(AppColors::kAmber));
        // The 12.5 of the reply, rounded to a whole amount with the half going up.
        QCOMPARE(labelText(page, "studioRateViews"), QStringLiteral("13 ETB / 1,000 unique views"));
        // The reply gives no rate for likes or comments, nor a cap or threshold, so the page uses
        // amounts of its own: 1, 3, 300 and 50 ETB.
        QCOMPARE(labelText(page, "studioRateLike"), QStringLiteral("1 ETB per like"));
        QCOMPARE(labelText(page, "studioRateComment"), QStringLiteral("3 ETB per unique comment"));
        QCOMPARE(labelText(page, "studioRatesNote"),
                 QStringLiteral("Paid per single review. Counting starts only after monetization. Cap 300 ETB / "
                                "review / month. Wallet credit when held closed-month earnings reach 50 ETB."));
        QCOMPARE(labelText(page, "studioMonthNote"),
                 QStringLiteral("Views, likes, and comments start counting on each review the moment you unlock "
                                "monetization."));
        QCOMPARE(labelText(page, "studioPaidToDate"), QStringLiteral("Paid to date: 0.00 ETB"));
    }

    void theMonthListsEachReview()
    {
        // is_monetized arrives as the number 1 here and as true in the next test; both must count
        // as monetized.
        WritingAppFixture f(
            {}, communityJson("{'success': true, 'is_monetized': 1, 'pending_etb': 38.25,"
                              " 'current_month': {'period': 'December 2026', 'total_etb': 61.5, 'reviews': ["
                              " {'review_id': 303, 'review_title': '', 'book_title': 'Oromay', 'views': 1200,"
                              " 'likes': 6, 'comments': 3, 'capped_etb': 61.5},"
                              " {'review_id': 0, 'review_title': 'Lost', 'book_title': 'Gone'}]}}"));
        ReviewerStudioPage *page = f.openStudio();
        saveSnapshot(f.app.get(), "reviewer_studio_monetized");
        QCOMPARE(labelText(page, "studioHeadline"), QStringLiteral("You are monetized"));
        QCOMPARE(labelText(page, "studioPeriod"), QStringLiteral("December 2026"));
        // The first review has an empty title, so its book's title is shown instead; the second
        // keeps its own.
        QCOMPARE(labelTexts(page, "studioEarningsTitle"), (QStringList{"Oromay", "Lost"}));
        // Numbers the second review does not send are shown as 0, and as 0.00 ETB in its amount.
        QCOMPARE(labelTexts(page, "studioEarningsSubtitle"),
                 (QStringList{"Oromay\n1200 views · 6 likes · 3 comments", "Gone\n0 views · 0 likes · 0 comments"}));
        QCOMPARE(labelTexts(page, "studioEarningsAmount"), (QStringList{"61.50 ETB", "0.00 ETB"}));
        QCOMPARE(labelText(page, "studioMonthTotal"), QStringLiteral("Estimated 61.50 ETB"));
        QCOMPARE(labelText(page, "studioHeld"), QStringLiteral("Held under threshold: 38.25 ETB"));

        // Only the row with an id is a button; it opens its review.
        const QList<QWidget *> rows = page->findChildren<QWidget *>("studioEarningsRow");
        QCOMPARE(rows.size(), 2);
        QVERIFY(!qobject_cast<TileButton *>(rows[1]));
        // An id of 0 names no review, so this row must ignore the click.
        QTest::mouseClick(rows[1], Qt::LeftButton);
        QTest::qWait(50); // a wrong push would be under way by now
        QCOMPARE(f.page<ReviewerStudioPage>(), page);
        QVERIFY(qobject_cast<TileButton *>(rows[0]));
        QTest::mouseClick(rows[0], Qt::LeftButton);
        QTRY_VERIFY(f.page<ReviewDetailPage>());
        QCOMPARE(f.page<ReviewDetailPage>()->id(), 303);
    }

    void aMonetizedReviewerWithoutRowsSeesTheEmptyLine()
    {
        WritingAppFixture f({},
                            communityJson("{'success': true, 'is_monetized': true, 'current_month': {'total_etb': 5},"
                                          " 'requirements': [{'id': 'followers', 'current': 40, 'target': 0}]}"));
        ReviewerStudioPage *page = f.openStudio();
        QCOMPARE(labelText(page, "studioMonthNote"),
                 QStringLiteral("No paid views, likes, or comments on your reviews yet this month."));
        // The reply does send a total of 5, but without any review in the month its label is left
        // out.
        QVERIFY(!page->findChild<QLabel *>("studioMonthTotal"));
        QVERIFY(!page->findChild<QLabel *>("studioPeriod"));
        // A target of 0 leaves the bar empty; it is green once monetized.
        auto *bar = page->findChild<StudioProgressBar *>();
        QVERIFY(bar);
        // 40 of 0 is not divided but taken as no progress.
        QCOMPARE(bar->value(), 0.0);
        QCOMPARE(bar->color(), AppColors::color(AppColors::kSuccessGreen));
    }

    void aFailureOffersRetryAndF5Reloads()
    {
        WritingAppFixture f({}, {{"success", false}});
        // Opened directly, because openStudio waits for content, which this first reply never
        // gives.
        auto *page = f.open<ReviewerStudioPage>(QStringLiteral("/reviews/studio"));
        QTRY_COMPARE(page->statusBody()->status(), BodyStatus::failure);
        QCOMPARE(labelText(page, "errorMessage"), QStringLiteral("Could not load reviewer studio"));
        // The new reply has to be in place before the click, so that the retry finds it.
        f.service.reply(kStudio, {{"success", true}});
        QTest::mouseClick(page->findChild<QPushButton *>("retryButton"), Qt::LeftButton);
        QTRY_COMPARE(page->statusBody()->status(), BodyStatus::content);
        QCOMPARE(f.service.requestCount(kStudio), 2);
        QTest::keyClick(page, Qt::Key_F5);
        // The status is still content from the retry, so the request count is waited for first;
        // the status alone would pass before F5 had done anything.
        QTRY_COMPARE(f.service.requestCount(kStudio), 3);
        QTRY_COMPARE(page->statusBody()->status(), BodyStatus::content);
    }

    void theStudioLeadsOn_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("location");
        QTest::newRow("wallet") << "studioOpenWallet"
                                << "/wallet";
        QTest::newRow("write") << "studioWriteReview"
                               << "/reviews/write";
        QTest::newRow("policy") << "studioPolicy"
                                << "/terms";
    }
    void theStudioLeadsOn()
    {
        QFETCH(QString, control);
        QFETCH(QString, location);
        WritingAppFixture f;
        ReviewerStudioPage *page = f.openStudio();
        auto *button = page->findChild<QPushButton *>(control);
        QVERIFY(button);
        QTRY_VERIFY(button->isVisible());
        // Every location the router shows (the policy's page hands over to
        // the browser and goes again).
        QStringList shown;
        // Each change is recorded as it happens, since a location that is left again quickly could
        // be missed by reading the router later.
        const QMetaObject::Connection watch =
            connect(&f.router(), &AppRouter::locationChanged, this, [&] { shown.append(f.router().location()); });
        // shown is destroyed before the app in f, so the connection is cut first; otherwise a
        // location change during teardown would write to a list that is gone.
        const auto unwatch = qScopeGuard([watch] { QObject::disconnect(watch); });
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(shown.contains(location));
    }
};

KIRU_TEST_MAIN(TestReviewWritingPages)
#include "tst_review_writing_pages.moc"
