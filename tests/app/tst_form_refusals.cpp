#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QtTest>

#include "core/navigation/app_router.h"
#include "core/widgets/forms/field_refusal.h"
#include "core/widgets/forms/file_pick_tile.h"
#include "core/widgets/forms/form_field_label.h"
#include "core/widgets/forms/kiru_dropdown.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/listing_dropdown.h"
#include "core/widgets/keyboard_focus.h"
#include "core/widgets/snack_bar.h"
#include "support/fake_pickers.h"
#include "support/page_driving.h"
#include "support/snapshot.h"
#include "support/test_main.h"
#include "support/whole_app_fixture.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// The whole app signed in as user 7 (name, e-mail and phone known, so the
// forms that take them start filled), with the endpoints the forms read
// answering with nothing, and an image picker that hands back a picture.
struct FormsApp : WholeAppFixture {
    FormsApp()
    {
        serveAccount(true);
        service.reply(QStringLiteral("/api/author-registration-api.php"),
                      {{"success", true}, {"registration", QJsonValue::Null}});
        service.reply(QStringLiteral("/api/delivery-enquiry.php"), {{"success", true}, {"data", QJsonArray()}});
        service.reply(QStringLiteral("/api/rentals-api.php"),
                      {{"success", true},
                       {"item", QJsonObject{{"rental_book_id", 7},
                                            {"title", "Oromay"},
                                            {"author_name", "Bealu Girma"},
                                            {"daily_rental_rate", 15},
                                            {"book_value", 500},
                                            {"condition", "good"},
                                            {"pickup_city", "Adama"},
                                            {"description", "A clean copy."}}},
                       {"is_owner", false},
                       {"my_rental", QJsonValue::Null},
                       {"payment_info", QJsonObject{{"bank_name", "CBE"}, {"account_number", "1000"}}}});
        picker->makesCopies = true;
        start(true, [this](ContainerConfig &config) { config.imagePicker = picker; });
        // Short enough that every form scrolls past its first fields.
        app->resize(1280, 600);
        app->activateWindow();
        [this] {
            QVERIFY(QTest::qWaitForWindowActive(app.get()));
            // The update check covers the pages (and keeps the focus) until
            // it has answered.
            QTRY_VERIFY(!app->findChild<QWidget *>(QStringLiteral("updateCheckingPage")) ||
                        app->findChild<QWidget *>(QStringLiteral("updateCheckingPage"))->isHidden());
        }();
    }

    std::shared_ptr<FakeImagePicker> picker = std::make_shared<FakeImagePicker>();
    Fixtures fixtures;

    // The widget of that name on show: on the page, or in a sheet over it.
    QWidget *shown(const QString &name) const
    {
        for (QWidget *widget : app->findChildren<QWidget *>(name)) {
            if (widget->isVisible())
                return widget;
        }
        return nullptr;
    }
};

// One step of filling a form the way a user does: "type:<field>:<text>"
// clicks into the field and types; "choose:<drop-down>:<value>" picks an
// entry; "click:<control>" clicks it once it shows; "picture:<control>" has
// the picker answer with a picture, then clicks the control; "picked:<tile>"
// waits until the file tile shows its file.
void runStep(FormsApp &f, const QString &step)
{
    const QStringList parts = step.split(QLatin1Char(':'));
    QWidget *target = nullptr;
    QTRY_VERIFY2((target = f.shown(parts.value(1))) != nullptr, qPrintable(step));
    if (parts.first() == QLatin1String("type")) {
        auto *field = qobject_cast<KiruTextField *>(target);
        QWidget *editor = field ? field->editor() : target->findChild<QLineEdit *>();
        QVERIFY2(editor, qPrintable(step));
        QTest::mouseClick(editor, Qt::LeftButton);
        QTest::keyClicks(editor, parts.value(2));
    } else if (parts.first() == QLatin1String("choose")) {
        auto *dropdown = qobject_cast<ListingOptionDropdown *>(target);
        QVERIFY2(dropdown, qPrintable(step));
        chooseEntry(dropdown->comboBox(), parts.value(2));
    } else if (parts.first() == QLatin1String("click")) {
        QTest::mouseClick(target, Qt::LeftButton);
    } else if (parts.first() == QLatin1String("picture")) {
        f.picker->answer({f.fixtures.image(QStringLiteral("id.jpg"), 320, 200)});
        QTest::mouseClick(target, Qt::LeftButton);
    } else if (parts.first() == QLatin1String("picked")) {
        auto *tile = qobject_cast<FilePickTile *>(target);
        QVERIFY2(tile, qPrintable(step));
        QTRY_VERIFY(tile->isPicked());
    } else {
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
}

// What the field shows under itself as its error or refusal.
QString shownMessage(QWidget *field)
{
    if (auto *dropdown = qobject_cast<KiruDropdown *>(field); dropdown && !dropdown->shownError().isEmpty())
        return dropdown->shownError();
    return fieldRefusal(field);
}

QString shownWindows()
{
    QStringList names;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            names << QString::fromLatin1(window->metaObject()->className()) + QLatin1Char(' ') + window->objectName() +
                         (window->isActiveWindow() ? QStringLiteral(" (active)") : QString());
    }
    return names.join(QStringLiteral(", "));
}

// Controls that show the focus by their own border rather than the ring.
bool drawsItsOwnFocus(const QWidget *control)
{
    return qobject_cast<const QLineEdit *>(control) || qobject_cast<const QPlainTextEdit *>(control) ||
           qobject_cast<const QComboBox *>(control);
}

QAbstractScrollArea *scrollAreaAround(QWidget *widget)
{
    for (QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(parent); area && area->viewport()->isAncestorOf(widget))
            return area;
    }
    return nullptr;
}

} // namespace

class TestFormRefusals : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QStandardPaths::setTestModeEnabled(true); }

    // A submit refused over a field no validator checks (or a callback of
    // the form), pressed with the form scrolled to its end: the message shows
    // in the snack bar and under the field; the first field showing an error
    // (the refused one, or one above it that failed its check) comes into
    // view with the focus, drawn as failing, with its error as its
    // description for screen readers.
    void aRefusedSubmitRevealsItsField_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("firstMessage");
        const QStringList registration{QStringLiteral("type:authorRegistrationBookTitle:Oromay")};
        const QStringList delivery{QStringLiteral("click:appBarCreateAction"),
                                   QStringLiteral("type:deliveryCity:Adama"),
                                   QStringLiteral("type:deliveryAddressField:Kebele 03, house 12"),
                                   QStringLiteral("type:deliveryBookTitleField:Oromay")};
        QTest::newRow("exchange: the offered book's category")
            << "/exchange/create" << QStringList{QStringLiteral("type:exchangeTitle:Kadmas")}
            << "Choose a category for the book you offer"
            << "exchangeCategory" << QString() << QString();
        QTest::newRow("author registration: the ID type")
            << "/author/register" << registration << "Please select an ID type"
            << "authorRegistrationIdType" << QString() << QString();
        QTest::newRow("author registration: the ID card")
            << "/author/register"
            << registration + QStringList{QStringLiteral("choose:authorRegistrationIdType:passport")}
            << "Please upload your ID card"
            << "authorRegistrationIdCard" << QString() << QString();
        QTest::newRow("author registration: a book's category")
            << "/author/register"
            << registration + QStringList{QStringLiteral("choose:authorRegistrationIdType:passport"),
                                          QStringLiteral("click:authorRegistrationIdCard"),
                                          QStringLiteral("picture:idCardFromImage"),
                                          QStringLiteral("picked:authorRegistrationIdCard")}
            << "Book #1: category is required"
            << "authorRegistrationBookCategory" << QString() << QString();
        QTest::newRow("delivery request: a book's author")
            << "/delivery" << delivery << "Book 1: choose or type an author"
            << "deliveryBookAuthor" << QString() << QString();
        const QString pickAuthor = QStringLiteral("Search and pick an author, or type the name");
        QTest::newRow("buyer request: the author")
            << "/buyers/create" << QStringList() << pickAuthor << "buyerRequestAuthor" << QString() << QString();
        QTest::newRow("buyer request: the category")
            << "/buyers/create"
            << QStringList{QStringLiteral("type:buyerRequestTitle:Oromay"),
                           QStringLiteral("type:buyerRequestAuthor:Haddis Alemayehu")}
            << "Choose a category"
            << "buyerRequestCategory" << QString() << QString();
        QTest::newRow("listing: the author")
            << "/books/sell" << QStringList() << pickAuthor << "sellAuthor" << QString() << QString();
        QTest::newRow("rental: the author")
            << "/rentals/create" << QStringList() << pickAuthor << "rentalAuthor" << QString() << QString();
        QTest::newRow("rental: the category") << "/rentals/create"
                                              << QStringList{QStringLiteral("type:rentalTitle:Oromay"),
                                                             QStringLiteral("type:rentalAuthor:Haddis Alemayehu")}
                                              << "Choose a category"
                                              << "rentalCategory" << QString() << QString();
        QTest::newRow("audio book: the author")
            << "/audio/create" << QStringList() << pickAuthor << "audioAuthor" << QString() << QString();
        QTest::newRow("PDF upload: the category")
            << "/pdfs/upload" << QStringList{QStringLiteral("type:pdfUploadTitle:A short history of Aksum")}
            << "Choose a category"
            << "pdfUploadCategory" << QString() << QString();
        QTest::newRow("review: the book's author")
            << "/reviews/write" << QStringList{QStringLiteral("type:writeReviewBookTitle:Oromay")}
            << "Search and pick the book's author"
            << "writeReviewAuthor" << QString() << QString();
        QTest::newRow("review: its length") << "/reviews/write"
                                            << QStringList{QStringLiteral("type:writeReviewBookTitle:Oromay"),
                                                           QStringLiteral("type:writeReviewAuthor:Bealu Girma"),
                                                           QStringLiteral("type:writeReviewTitle:Brave"),
                                                           QStringLiteral("type:writeReviewBody:Short, sweet, true.")}
                                            << "Your review needs at least 20 characters"
                                            << "writeReviewBody" << QString() << QString();
        QTest::newRow("rental request: the contact phone, from the form's callback")
            << "/rentals/7"
            << QStringList{QStringLiteral("click:rentalRequest"), QStringLiteral("type:referenceField:TXN-987654321"),
                           QStringLiteral("picture:screenshotTile"), QStringLiteral("picked:screenshotTile")}
            << "Contact phone is required"
            << "rentalContactPhone" << QString() << QString();
        QTest::newRow("PDF upload: the empty title above the category")
            << "/pdfs/upload" << QStringList() << "Choose a category"
            << "pdfUploadCategory"
            << "pdfUploadTitle"
            << "Title is required";
        QTest::newRow("wallet deposit: the reference")
            << "/wallet/deposit" << QStringList{QStringLiteral("type:amountField:250")}
            << "Payment reference is required"
            << "referenceField" << QString() << QString();
        QTest::newRow("post: the title") << "/posts/create" << QStringList() << "Title and content are required"
                                         << "createPostTitle" << QString() << QString();
        QTest::newRow("event: the title")
            << "/events/create" << QStringList() << "Title (5+) and description (20+) are required"
            << "eventFormTitle" << QString() << QString();
        QTest::newRow("event: the start")
            << "/events/create"
            << QStringList{QStringLiteral("type:eventFormTitle:Poetry night"),
                           QStringLiteral("type:eventFormDescription:Readings of new Amharic poems")}
            << "Please choose an event date"
            << "eventFormStart" << QString() << QString();
    }

    void aRefusedSubmitRevealsItsField()
    {
        QFETCH(QString, location);
        QFETCH(QStringList, steps);
        QFETCH(QString, message);
        QFETCH(QString, field);
        QFETCH(QString, first);
        QFETCH(QString, firstMessage);
        if (first.isEmpty()) {
            first = field;
            firstMessage = message;
        }
        FormsApp f;
        // A page takes the focus on arrival (its title) a moment after it
        // shows, long before a user acts on it: the events of each step run
        // before the next, as they do between a user's actions.
        f.router().go(location);
        QTRY_VERIFY(f.router().currentPage() && f.router().currentPage()->isVisible());
        QTRY_VERIFY(QApplication::focusWidget() && f.router().currentPage()->isAncestorOf(QApplication::focusWidget()));
        for (const QString &step : std::as_const(steps)) {
            runStep(f, step);
            if (QTest::currentTestFailed())
                return;
            QTRY_VERIFY(f.router().currentPage() && f.router().currentPage()->isVisible());
            QTest::qWait(20);
        }
        QWidget *refused = nullptr;
        QTRY_VERIFY((refused = f.shown(first)) != nullptr);
        QAbstractScrollArea *area = scrollAreaAround(refused);
        QVERIFY(area);
        // The user scrolls to the end of the form, past the field.
        QScrollBar *bar = area->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        QWidget *viewport = area->viewport();
        const auto inView = [&] {
            return viewport->rect().contains(QRect(refused->mapTo(viewport, QPoint()), refused->size()));
        };
        QVERIFY2(!inView(), "the field shows before the submit; the case proves nothing");

        QWidget *submit = f.shown(QStringLiteral("submitButton"));
        QVERIFY(submit);
        // (Offscreen, a page pushed by a click can leave the window
        // inactive, which no window manager does to the user's.)
        f.app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.app.get()));
        QTest::mouseClick(submit, Qt::LeftButton);

        QTRY_COMPARE(currentSnackBarText(f.app.get()), message);
        QCOMPARE(shownMessage(f.shown(field)), message);
        QCOMPARE(shownMessage(refused), firstMessage);
        QTRY_VERIFY2(inView(), "the refused field stays out of sight");
        saveSnapshot(f.app.get(), QStringLiteral("form_refusal_") + QString::fromUtf8(QTest::currentDataTag()));
        QWidget *focused = QApplication::focusWidget();
        QVERIFY2(focused && (focused == refused || refused->isAncestorOf(focused)),
                 qPrintable(focused ? focused->objectName() + QStringLiteral(" in ") +
                                          focused->parentWidget()->objectName() + QStringLiteral(": ") +
                                          shownMessage(focused->parentWidget())
                                    : QStringLiteral("nothing, windows shown: ") + shownWindows()));
        // Seen and heard as refused: drawn as failing, the focus shown (by the
        // ring where the control draws no focused border of its own), and
        // the message its description for screen readers.
        QVERIFY(showsFieldError(focused));
        if (!drawsItsOwnFocus(focused))
            QTRY_COMPARE(focusRingTarget(), focused);
        QCOMPARE(QAccessible::queryAccessibleInterface(focused)->text(QAccessible::Description), firstMessage);
    }
};

KIRU_TEST_MAIN(TestFormRefusals)
#include "tst_form_refusals.moc"
