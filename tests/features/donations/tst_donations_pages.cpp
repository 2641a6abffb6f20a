/*
 * Drives the donation form and its list in the app, with the service's replies scripted by the
 * tests. The first two tests call the form's checks and the date picker's range rule directly,
 * without an app. The others set their replies, start the app, open a page, fill in the form and
 * then look at requests, pages and the snack bar. Replies come before start(), so that they are in
 * place when the app asks for them.
 */
#include <QCalendarWidget>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "core/widgets/feedback/empty_view.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/forms/confirm_pop_scope.h"
#include "core/widgets/forms/form_submit_bar.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/tile_button.h"
#include "core/widgets/snack_bar.h"
#include "features/community/programme_pages.h"
#include "features/donations/presentation/pages/donate_books_form_page.h"
#include "features/donations/presentation/pages/donate_books_page.h"
#include "features/donations/presentation/widgets/pickup_date_dialog.h"
#include "support/snapshot.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

const QString kLists = QStringLiteral("/api/community-lists.php");
const QString kDonate = QStringLiteral("/api/donate-books-api.php");

} // namespace

class TestDonationsPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bookCountAndEmailChecks_data()
    {
        QTest::addColumn<QString>("typed");
        // An empty optional means the input is accepted; a filled one holds the error text.
        QTest::addColumn<std::optional<QString>>("error");
        QTest::newRow("2") << "2" << std::optional<QString>("Minimum 3 books");
        QTest::newRow("three") << "three" << std::optional<QString>("Enter a number");
        // Spaces around the number are ignored, and 3 itself is enough.
        QTest::newRow("3") << " 3 " << std::optional<QString>();
    }
    void bookCountAndEmailChecks()
    {
        QFETCH(QString, typed);
        QFETCH(std::optional<QString>, error);
        QCOMPARE(DonateBooksFormPage::checkBookCount(typed), error);
        QCOMPARE(DonateBooksFormPage::checkEmail(QStringLiteral("name.example.com")),
                 std::optional<QString>("Enter a valid email"));
        // An address of nothing but spaces counts as missing, not as malformed.
        QCOMPARE(DonateBooksFormPage::checkEmail(QStringLiteral("  ")), std::optional<QString>("Email is required"));
    }

    void thePickerOpensWithinItsRange()
    {
        // Today is passed in, so the expected dates do not depend on the day the test runs.
        const QDate today(2025, 3, 5);
        // A date outside the range moves to its nearest end: one in 2020 becomes today,
        // 2025-03-05, and one in 2030 becomes 2026-03-05. A date between them is kept.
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
        // Both handlers hold the same array through the shared pointer, so a donation sent to one
        // appears in the next list served by the other.
        auto records = std::make_shared<QJsonArray>(
            QJsonArray{QJsonObject{{"title", "Old"}, {"number_of_books", 4}, {"donor_city", "Adama"}}});
        f.service.on(kLists, [records](const HttpRequest &) {
            return HttpReply::json({{"success", true}, {"items", *records}});
        });
        f.service.on(kDonate, [records](const HttpRequest &request) {
            // The new record goes first and has no city, so its row shows the title "New"; the
            // older one has a city and shows "4 books · Adama".
            records->prepend(QJsonObject{{"title", "New"}, {"number_of_books", 3}});
            Q_UNUSED(request);
            return HttpReply::json({{"success", true}});
        });
        f.start(true);
        auto *list = f.open<DonateBooksPage>(QStringLiteral("/donate-books"));
        QTRY_COMPARE(visibleTexts(list, "donationTitle"), QStringList{"4 books · Adama"});
        list->openDonateForm();
        DonateBooksFormPage *form = nullptr;
        // The assignment sits inside the macro so that the page is looked up again on each try,
        // until the form is there.
        QTRY_VERIFY((form = f.page<DonateBooksFormPage>()) != nullptr);
        QCOMPARE(form->nameField()->text(), QStringLiteral("Sample Reader"));
        QCOMPARE(form->emailField()->text(), QStringLiteral("reader@kirubooks.test"));
        // The account reply above has no phone, and the field has to stay empty rather than block
        // the form.
        QCOMPARE(form->phoneField()->text(), QString());
        QVERIFY(!form->isDirty()); // leaving at once asks nothing
        form->setCondition(QStringLiteral("Fair"));
        QVERIFY(form->guard()->isDirty());
        form->setCondition(QStringLiteral("Good"));
        saveSnapshot(form, "donate_form");

        form->emailField()->setText(QStringLiteral("  giver@example.com "));
        form->phoneField()->setText(QStringLiteral("0911234567"));
        form->cityField()->setText(QStringLiteral("Adama"));
        // Two books are below the minimum, so the first submit() must stop at the form's own
        // check, before a request is made.
        form->booksField()->setText(QStringLiteral("2"));
        form->submit();
        QCOMPARE(f.service.requestCount(kDonate), 0);
        form->booksField()->setText(QStringLiteral("3"));
        form->submit();
        // The count is exactly 1, so the request seen here belongs to the second submit().
        QTRY_COMPARE(f.service.requestCount(kDonate), 1);
        const QJsonObject body = f.service.last(kDonate).json();
        // The spaces typed around the address are gone from the request.
        QCOMPARE(body.value("donor_email"), QJsonValue("giver@example.com"));
        // No date was chosen; the key is still sent, with an empty text.
        QCOMPARE(body.value("preferred_pickup_date"), QJsonValue(""));
        QCOMPARE(body.value("number_of_books"), QJsonValue(3));
        // Success leads back to the very same list page, which then has to load again to show the
        // new row.
        QTRY_COMPARE(f.page<DonateBooksPage>(), list);
        QTRY_COMPARE(visibleTexts(list, "donationTitle"), (QStringList{"New", "4 books · Adama"}));
    }

    void aChosenDateIsSentAsIsoAndBackDoesNotReload()
    {
        ProgrammesApp f(true);
        f.service.reply(kLists, {{"success", true}, {"items", QJsonArray{}}});
        f.start(true);
        auto *list = f.open<DonateBooksPage>(QStringLiteral("/donate-books"));
        // The first load has to finish before the form opens, or the request count at the end
        // could be read too early.
        QTRY_COMPARE(list->statusBody()->status(), BodyStatus::content);
        list->openDonateForm();
        DonateBooksFormPage *form = nullptr;
        QTRY_VERIFY((form = f.page<DonateBooksFormPage>()) != nullptr);
        QCOMPARE(form->phoneField()->text(), QStringLiteral("0911223344"));
        form->setPickupDate(QDate(2025, 3, 5));
        QCOMPARE(form->params().preferredPickupDate, QStringLiteral("2025-03-05"));
        f.router().pop();
        QTRY_COMPARE(f.page<DonateBooksPage>(), list);
        // A reload would arrive a little later, so counting at once would prove nothing; after the
        // pause the count must still be 1, from the first load.
        QTest::qWait(100); // nothing to wait for: no reload may follow
        QCOMPARE(f.service.requestCount(kLists), 1);
    }

    void aRefusedRequestKeepsTheForm()
    {
        ProgrammesApp f(false);
        f.service.reply(kDonate, {{"success", false}, {"message", "Please donate at least 3 books."}}, 400);
        f.start(false);
        auto *form = f.open<DonateBooksFormPage>(QStringLiteral("/donate-books/create"));
        form->nameField()->setText(QStringLiteral("Guest"));
        form->emailField()->setText(QStringLiteral("guest@example.com"));
        form->phoneField()->setText(QStringLiteral("0911234567"));
        form->cityField()->setText(QStringLiteral("Hawassa"));
        // Five books pass the form's own check, so the request is sent and the refusal comes from
        // the service.
        form->booksField()->setText(QStringLiteral("5"));
        form->submit();
        QTRY_COMPARE(currentSnackBarText(f.app.get()), QStringLiteral("Please donate at least 3 books."));
        QCOMPARE(currentSnackBarTone(f.app.get()), SnackBarTone::error);
        // The form is still the same page object with its text in place, so the donor can correct
        // it and send again.
        QCOMPARE(f.page<DonateBooksFormPage>(), form);
        QCOMPARE(form->nameField()->text(), QStringLiteral("Guest"));
    }
};

KIRU_TEST_MAIN(TestDonationsPages)
#include "tst_donations_pages.moc"
