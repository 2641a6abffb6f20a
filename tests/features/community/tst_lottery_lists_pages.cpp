/*
 * Exercises the book donation pages and the bulk sellers page, from their static text and
 * validation helpers up to whole flows through the running app. The page tests script the
 * service's replies first, then start the app, open a route and poll with the QTRY macros, since
 * replies and navigation come through the event loop. Donations use two endpoints, one the list is
 * read from and one the form posts to; the request counts on them show whether a form was really
 * sent and whether the list was loaded again.
 */
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

#include "core/widgets/feedback/empty_view.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/filters/filterable_list_scaffold.h"
#include "core/widgets/forms/confirm_pop_scope.h"
#include "core/widgets/forms/form_submit_bar.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/tile_button.h"
#include "core/widgets/snack_bar.h"
#include "features/community/presentation/pages/bulk_sellers_page.h"
#include "features/community/presentation/pages/donate_books_form_page.h"
#include "features/community/presentation/pages/donate_books_page.h"
#include "features/community/presentation/states/community_lists_bloc.h"
#include "features/community/presentation/widgets/bulk_seller_card.h"
#include "features/community/presentation/widgets/pickup_date_dialog.h"
#include "features/community/programme_pages.h"
#include "support/snapshot.h"
#include "support/test_main.h"
#include "support/whole_app_fixture.h"

using namespace kiru;
using namespace kiru::test;

namespace {

const QString kLists = QStringLiteral("/api/community-lists.php");
const QString kDonate = QStringLiteral("/api/donate-books-api.php");

} // namespace

// QtTest runs the private slots as tests; a slot whose name ends in _data fills the table that its
// namesake then runs through row by row.
class TestLotteryListsPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- donations

    void bookCountAndEmailChecks_data()
    {
        QTest::addColumn<QString>("typed");
        // An empty optional stands for accepted input, which keeps "no error" apart from an error
        // with an empty text.
        QTest::addColumn<std::optional<QString>>("error");
        QTest::newRow("2") << "2" << std::optional<QString>("Minimum 3 books");
        QTest::newRow("three") << "three" << std::optional<QString>("Enter a number");
        // Pins two rules at once: blanks around the number are ignored, and 3 itself is enough.
        QTest::newRow("3") << " 3 " << std::optional<QString>();
    }
    void bookCountAndEmailChecks()
    {
        QFETCH(QString, typed);
        QFETCH(std::optional<QString>, error);
        QCOMPARE(DonateBooksFormPage::checkBookCount(typed), error);
        QCOMPARE(DonateBooksFormPage::checkEmail(QStringLiteral("name.example.com")),
                 std::optional<QString>("Enter a valid email"));
        // Blanks alone count as nothing typed, so the answer is the "required" message and not the
        // "valid email" one.
        QCOMPARE(DonateBooksFormPage::checkEmail(QStringLiteral("  ")), std::optional<QString>("Email is required"));
    }

    void thePickerOpensWithinItsRange()
    {
        // A fixed "today" keeps the result independent of the day the test runs. The opening date
        // is held between today and 365 days later: a date in 2020 becomes 2025-03-05, one in 2030
        // becomes 2026-03-05, and tomorrow stays as it is.
        const QDate today(2025, 3, 5);
        QCOMPARE(PickupDateDialog::openingDate(QDate(2020, 1, 1), today), today);
        QCOMPARE(PickupDateDialog::openingDate(QDate(2030, 1, 1), today), today.addDays(365));
        QCOMPARE(PickupDateDialog::openingDate(QDate(2025, 3, 6), today), QDate(2025, 3, 6));
    }

    void theFormIsPrefilledAndSent()
    {
        ProgrammesApp f(true);
        // An account without a phone.
        f.service.on(QStringLiteral("/api/me.php"), [](const HttpRequest &) {
            return HttpReply::json({{"success", true},
                                    {"user", QJsonObject{{"user_id", 7},
                                                         {"email", "reader@kirubooks.test"},
                                                         {"full_name", "Sample Reader"},
                                                         {"needs_profile", false}}}});
        });
        // Both handlers hold the same array: the donation handler adds to it and the list handler
        // reads it, so a reload after sending shows the new record, as with a real service.
        auto records = std::make_shared<QJsonArray>(
            QJsonArray{QJsonObject{{"title", "Old"}, {"number_of_books", 4}, {"donor_city", "Adama"}}});
        f.service.on(kLists, [records](const HttpRequest &) {
            return HttpReply::json({{"success", true}, {"items", *records}});
        });
        f.service.on(kDonate, [records](const HttpRequest &request) {
            // This record has no city, and the list is then expected to show its title, "New". The
            // older one has a city and reads "4 books · Adama", with its own title "Old" left out.
            records->prepend(QJsonObject{{"title", "New"}, {"number_of_books", 3}});
            Q_UNUSED(request);
            return HttpReply::json({{"success", true}});
        });
        f.start(true);
        auto *list = f.open<DonateBooksPage>(QStringLiteral("/donate-books"));
        QTRY_COMPARE(visibleTexts(list, "donationTitle"), QStringList{"4 books · Adama"});
        list->openDonateForm();
        DonateBooksFormPage *form = nullptr;
        // The assignment sits inside the polled condition, so the lookup is repeated until the
        // form has become the current page.
        QTRY_VERIFY((form = f.page<DonateBooksFormPage>()) != nullptr);
        QCOMPARE(form->nameField()->text(), QStringLiteral("Sample Reader"));
        QCOMPARE(form->emailField()->text(), QStringLiteral("reader@kirubooks.test"));
        QCOMPARE(form->phoneField()->text(), QString());
        QVERIFY(!form->isDirty()); // leaving at once asks nothing
        form->setCondition(QStringLiteral("Fair"));
        // A changed condition alone must count as unsaved input, and the leave guard has to see it
        // as well as the form.
        QVERIFY(form->guard()->isDirty());
        form->setCondition(QStringLiteral("Good"));
        saveSnapshot(form, "donate_form");

        // The blanks around the address are there for the check on the sent body, which expects
        // them trimmed.
        form->emailField()->setText(QStringLiteral("  giver@example.com "));
        form->phoneField()->setText(QStringLiteral("0911234567"));
        form->cityField()->setText(QStringLiteral("Adama"));
        // Two books are one short of the minimum, so submit() has to stop before a request is
        // made. With 3 the same form goes through.
        form->booksField()->setText(QStringLiteral("2"));
        form->submit();
        QCOMPARE(f.service.requestCount(kDonate), 0);
        form->booksField()->setText(QStringLiteral("3"));
        form->submit();
        QTRY_COMPARE(f.service.requestCount(kDonate), 1);
        const QJsonObject body = f.service.last(kDonate).json();
        QCOMPARE(body.value("donor_email"), QJsonValue("giver@example.com"));
        // With no date chosen the key is still sent, holding an empty string. The book count below
        // must arrive as a JSON number, not as the text typed.
        QCOMPARE(body.value("preferred_pickup_date"), QJsonValue(""));
        QCOMPARE(body.value("number_of_books"), QJsonValue(3));
        // Comparing pointers shows that the app returned to the list page already open instead of
        // building another; the texts then show that this page has reloaded.
        QTRY_COMPARE(f.page<DonateBooksPage>(), list);
        QTRY_COMPARE(visibleTexts(list, "donationTitle"), (QStringList{"New", "4 books · Adama"}));
    }

    void aChosenDateIsSentAsIsoAndBackDoesNotReload()
    {
        ProgrammesApp f(true);
        f.service.reply(kLists, {{"success", true}, {"items", QJsonArray{}}});
        f.start(true);
        auto *list = f.open<DonateBooksPage>(QStringLiteral("/donate-books"));
        QTRY_COMPARE(list->statusBody()->status(), BodyStatus::content);
        list->openDonateForm();
        DonateBooksFormPage *form = nullptr;
        QTRY_VERIFY((form = f.page<DonateBooksFormPage>()) != nullptr);
        // Nothing was typed here: the phone is prefilled from the fixture's account, where the
        // test above serves an account that has none.
        QCOMPARE(form->phoneField()->text(), QStringLiteral("0911223344"));
        form->setPickupDate(QDate(2025, 3, 5));
        QCOMPARE(form->params().preferredPickupDate, QStringLiteral("2025-03-05"));
        f.router().pop();
        QTRY_COMPARE(f.page<DonateBooksPage>(), list);
        QTest::qWait(100); // nothing to wait for: no reload may follow
        // The one request is the list's first load. Only a sent donation is a reason to load
        // again.
        QCOMPARE(f.service.requestCount(kLists), 1);
    }

    void aRefusedRequestKeepsTheForm()
    {
        ProgrammesApp f(false);
        // The five books typed below pass the form's own check, so the refusal comes from the
        // service, and its message must reach the snack bar word for word.
        f.service.reply(kDonate, {{"success", false}, {"message", "Please donate at least 3 books."}}, 400);
        f.start(false);
        auto *form = f.open<DonateBooksFormPage>(QStringLiteral("/donate-books/create"));
        form->nameField()->setText(QStringLiteral("Guest"));
        form->emailField()->setText(QStringLiteral("guest@example.com"));
        form->phoneField()->setText(QStringLiteral("0911234567"));
        form->cityField()->setText(QStringLiteral("Hawassa"));
        form->booksField()->setText(QStringLiteral("5"));
        form->submit();
        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Please donate at least 3 books."));
        QCOMPARE(currentSnackBarTone(f.app.get()), SnackBarTone::error);
        // The same form object, with its text intact, means that the user can correct the entry
        // without typing it all again.
        QCOMPARE(f.page<DonateBooksFormPage>(), form);
        QCOMPARE(form->nameField()->text(), QStringLiteral("Guest"));
    }

    // ---- bulk sellers

    void sellerTexts_data()
    {
        QTest::addColumn<std::optional<double>>("min");
        QTest::addColumn<std::optional<double>>("max");
        QTest::addColumn<QString>("range");
        QTest::newRow("range") << std::optional(150.0) << std::optional(300.0) << "150 – 300 ETB";
        QTest::newRow("one price") << std::optional(150.0) << std::optional(150.0) << "From 150 ETB";
        // The highest price stands in when the lowest is missing. The reverse does not hold: a
        // lowest price alone gives no text at all, as the next row shows.
        QTest::newRow("no minimum") << std::optional<double>() << std::optional(1300.5) << "From 1,300.5 ETB";
        QTest::newRow("no maximum") << std::optional(150.0) << std::optional<double>() << "";
    }
    void sellerTexts()
    {
        QFETCH(std::optional<double>, min);
        QFETCH(std::optional<double>, max);
        QFETCH(QString, range);
        CommunityListItemEntity seller;
        seller.minPrice = min;
        seller.maxPrice = max;
        QCOMPARE(bulkSellerPriceRange(seller), range);
        // One is the singular case; 1250 takes the plural and a thousands separator.
        seller.bookCount = 1;
        QCOMPARE(bulkSellerBookCount(seller) + " " + bulkSellerBookWord(seller), QStringLiteral("1 book"));
        seller.bookCount = 1250;
        QCOMPARE(bulkSellerBookCount(seller) + " " + bulkSellerBookWord(seller), QStringLiteral("1,250 books"));
    }

    void theSellersPage()
    {
        ProgrammesApp f(true);
        // Each item lacks something: the first has an id of 0, the second neither id nor title,
        // the third an empty title, an id that is no number, and no rank. The totals give the
        // sellers but not the books, so the page must add up 1250 + 5 itself and show "1,255".
        f.service.reply(
            kLists,
            {{"success", true},
             {"totals", QJsonObject{{"sellers", 1}}},
             {"items",
              QJsonArray{QJsonObject{{"id", 0}, {"user_id", 12}, {"title", "Zero"}, {"rank", 3}, {"book_count", 1250}},
                         QJsonObject{{"user_id", 12}, {"rank", 4}, {"book_count", 5}},
                         QJsonObject{{"title", ""}, {"id", "x"}}}}});
        f.start(true);
        auto *page = f.open<BulkSellersPage>(QStringLiteral("/bulk-sellers"));
        // The third item has no rank and shows no badge, which is why there are two texts here but
        // three cards below.
        QTRY_COMPARE(visibleTexts(page, "bulkSellerRank"), (QStringList{"#3", "#4"}));
        // The label follows the total of 1 from the service and not the three items listed, hence
        // the singular.
        QCOMPARE(visibleTexts(page, "bulkSellersSellersLabel"), QStringList{"SELLER"});
        QCOMPARE(visibleTexts(page, "bulkSellersBooksValue"), QStringList{"1,255"}); // summed without a total
        QCOMPARE(visibleTexts(page, "bulkSellersMessage"),
                 QStringList{"Sellers holding five or more books — good for libraries, schools and collectors."});
        const QList<TileButton *> cards = page->findChildren<TileButton *>("bulkSellerCard");
        QCOMPARE(cards.size(), 3);
        // Rank 3 is still marked as a top rank and rank 4 no longer is.
        QVERIFY(cards.at(0)->property("topRank").toBool());
        QVERIFY(!cards.at(1)->property("topRank").toBool());
        saveSnapshot(page, "bulk_sellers");
        // An id of 0 is not replaced by the item's user_id of 12: the profile stays closed and the
        // message names the seller by title.
        QTest::mouseClick(cards.at(0), Qt::LeftButton);
        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Could not open profile for Zero"));
        // With an empty title there is no name to put in the message, so the general wording is
        // used.
        page->openSeller(page->bloc().state().items.at(2));
        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Seller profile unavailable"));
        // This item has no id, so user_id 12 leads to the profile. It comes last because a
        // successful click leaves the sellers page.
        QTest::mouseClick(cards.at(1), Qt::LeftButton);
        QTRY_COMPARE(f.router().location(), QStringLiteral("/users/12"));
    }
};

KIRU_TEST_MAIN(TestLotteryListsPages)
#include "tst_lottery_lists_pages.moc"
