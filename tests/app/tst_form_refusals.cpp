#include <QAbstractScrollArea>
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
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/listing_dropdown.h"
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

    // A submit refused over a field no validator checks, pressed with the
    // form scrolled to its end: the message shows in the snack bar and
    // under the field, and the field comes into view with the focus.
    void aRefusedSubmitRevealsItsField_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        const QStringList registration{QStringLiteral("type:authorRegistrationBookTitle:Oromay")};
        const QStringList delivery{QStringLiteral("click:appBarCreateAction"),
                                   QStringLiteral("type:deliveryCity:Adama"),
                                   QStringLiteral("type:deliveryAddressField:Kebele 03, house 12"),
                                   QStringLiteral("type:deliveryBookTitleField:Oromay")};
        QTest::newRow("exchange: the offered book's category")
            << "/exchange/create" << QStringList() << "Choose a category for the book you offer"
            << "exchangeCategory";
        QTest::newRow("author registration: the ID type")
            << "/author/register" << registration << "Please select an ID type"
            << "authorRegistrationIdType";
        QTest::newRow("author registration: the ID card")
            << "/author/register"
            << registration + QStringList{QStringLiteral("choose:authorRegistrationIdType:passport")}
            << "Please upload your ID card"
            << "authorRegistrationIdCard";
        QTest::newRow("author registration: a book's category")
            << "/author/register"
            << registration + QStringList{QStringLiteral("choose:authorRegistrationIdType:passport"),
                                          QStringLiteral("click:authorRegistrationIdCard"),
                                          QStringLiteral("picture:idCardFromImage"),
                                          QStringLiteral("picked:authorRegistrationIdCard")}
            << "Book #1: category is required"
            << "authorRegistrationBookCategory";
        QTest::newRow("delivery request: a book's author")
            << "/delivery" << delivery << "Book 1: choose or type an author"
            << "deliveryBookAuthor";
        const QString pickAuthor = QStringLiteral("Search and pick an author, or type the name");
        QTest::newRow("buyer request: the author")
            << "/buyers/create" << QStringList() << pickAuthor << "buyerRequestAuthor";
        QTest::newRow("buyer request: the category")
            << "/buyers/create" << QStringList{QStringLiteral("type:buyerRequestAuthor:Haddis Alemayehu")}
            << "Choose a category"
            << "buyerRequestCategory";
        QTest::newRow("listing: the author") << "/books/sell" << QStringList() << pickAuthor << "sellAuthor";
        QTest::newRow("rental: the author") << "/rentals/create" << QStringList() << pickAuthor << "rentalAuthor";
        QTest::newRow("rental: the category")
            << "/rentals/create" << QStringList{QStringLiteral("type:rentalAuthor:Haddis Alemayehu")}
            << "Choose a category"
            << "rentalCategory";
        QTest::newRow("audio book: the author") << "/audio/create" << QStringList() << pickAuthor << "audioAuthor";
        QTest::newRow("PDF upload: the category") << "/pdfs/upload" << QStringList() << "Choose a category"
                                                  << "pdfUploadCategory";
        QTest::newRow("review: the book's author")
            << "/reviews/write" << QStringList() << "Search and pick the book's author"
            << "writeReviewAuthor";
        QTest::newRow("review: its length") << "/reviews/write"
                                            << QStringList{QStringLiteral("type:writeReviewBookTitle:Oromay"),
                                                           QStringLiteral("type:writeReviewAuthor:Bealu Girma"),
                                                           QStringLiteral("type:writeReviewTitle:Brave"),
                                                           QStringLiteral("type:writeReviewBody:Short, sweet, true.")}
                                            << "Your review needs at least 20 characters"
                                            << "writeReviewBody";
    }
    void aRefusedSubmitRevealsItsField()
    {
        QFETCH(QString, location);
        QFETCH(QStringList, steps);
        QFETCH(QString, message);
        QFETCH(QString, field);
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
        QTRY_VERIFY((refused = f.shown(field)) != nullptr);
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
        QTest::mouseClick(submit, Qt::LeftButton);

        QTRY_COMPARE(currentSnackBarText(f.app.get()), message);
        QCOMPARE(fieldRefusal(refused), message);
        QTRY_VERIFY2(inView(), "the refused field stays out of sight");
        saveSnapshot(f.app.get(), QStringLiteral("form_refusal_") + QString::fromUtf8(QTest::currentDataTag()));
        QWidget *focused = QApplication::focusWidget();
        QVERIFY2(focused && (focused == refused || refused->isAncestorOf(focused)),
                 qPrintable(focused ? focused->objectName() : QStringLiteral("nothing")));
    }
};

KIRU_TEST_MAIN(TestFormRefusals)
#include "tst_form_refusals.moc"
