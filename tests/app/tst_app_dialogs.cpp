// Every dialog and sheet of the app that asks the user to type: opened from
// the keyboard in the whole app on the sample web service, it takes the
// keys at once, and what was typed is what the request carries.

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "app/kiru_books_app.h"
#include "core/navigation/app_router.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "features/auth/presentation/states/auth_bloc.h"
#include "features/presales/presentation/pages/manage_presale_page.h"
#include "support/sample_app.h"
#include "support/sample_service_fixture.h"
#include "support/test_container.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// Runs one keyboard scenario per table row against a SampleApp built anew for that row. The data
// slot supplies a location, the object names of the opener, dialog and confirm button, the text to
// type and the request path; the test slot fetches them by column name, so the two must change
// together. Control goes from opener to dialog to focused field, then through the confirm click to
// the requests the sample server recorded, where the typed text is looked for.
bool isTextInput(const QWidget *widget)
{
    // Subclasses of either editor count too, and a null widget gives false because qobject_cast
    // passes null through.
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget);
}

} // namespace

// Qt Test pairs a slot with the one named the same plus "_data" and calls it once per row, so a
// new dialog needs only a new row.
class TestAppDialogs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aDialogThatAsksForTextTakesTheKeysAtOnce_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("path");
        // A presale's manage page to push over the location first (as a tap
        // on its card in "/my-presales" does), 0 for none.
        QTest::addColumn<int>("managedPresale");
        // Values are streamed in the order the columns were added, and their types must match: the
        // closing 0 is the int for managedPresale.
        QTest::newRow("delivery: Reject Offer") << "/delivery"
                                                << "deliveryReject"
                                                << "rejectQuoteDialog"
                                                << "Price too high"
                                                << "rejectQuoteDecline"
                                                << "/api/delivery-enquiry.php" << 0;
        QTest::newRow("my rentals: Reject request?") << "/rentals/mine?tab=requests"
                                                     << "rentalReject"
                                                     << "rentalRejectDialog"
                                                     << "Booked out that week"
                                                     << "rentalRejectConfirm"
                                                     << "/api/rentals-api.php" << 0;
        QTest::newRow("swap: Make an offer") << "/exchange/2"
                                             << "exchangeMakeOffer"
                                             << "exchangeOfferDialog"
                                             << "Kadmas"
                                             << "exchangeOfferSend"
                                             << "/api/exchange-offers.php" << 0;
        QTest::newRow("auction: a bid") << "/auctions"
                                        << "auctionBid"
                                        << "bidDialog"
                                        << "98765"
                                        << "bidSubmit"
                                        << "/api/tenders-api.php" << 0;
        QTest::newRow("listing: I'm interested") << "/books/2"
                                                 << "sellerInterest"
                                                 << "interestSheet"
                                                 << "4321"
                                                 << "interestSend"
                                                 << "/api/express-interest.php" << 0;
        // The 50 makes the test push ManagePresalePage(50) over "/my-presales" before it looks for
        // the opener.
        QTest::newRow("presale: Request advance payment") << "/my-presales"
                                                          << "presaleRequestAdvance"
                                                          << "presaleAmountDialog"
                                                          << "300"
                                                          << "presaleAmountSubmit"
                                                          << "/api/presale-api.php" << 50;
    }
    void aDialogThatAsksForTextTakesTheKeysAtOnce()
    {
        QFETCH(QString, location);
        QFETCH(QString, opener);
        QFETCH(QString, dialog);
        QFETCH(QString, typed);
        QFETCH(QString, confirm);
        QFETCH(QString, path);
        QFETCH(int, managedPresale);
        SampleApp f;
        f.router().go(location);
        if (managedPresale > 0) {
            // The push starts from currentPage(), so the location has to settle first.
            f.settle();
            appPushPage(f.router().currentPage(), new ManagePresalePage(managedPresale));
        }
        QWidget *button = nullptr;
        // The macro evaluates its expression again until it holds, so the assignment inside picks
        // up the button once it appears; a disabled one would ignore the key.
        QTRY_VERIFY((button = f.shown(opener)) != nullptr && button->isEnabled());

        // (Offscreen, a page can leave the window inactive, which no window
        // manager does to the user's.)
        QVERIFY(f.activate());
        // Opened from the keyboard, and typed into at once.
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
        QWidget *shown = nullptr;
        QTRY_VERIFY((shown = f.shown(dialog)) != nullptr);
        QWidget *focus = nullptr;
        // The test never sets this focus itself. isAncestorOf() is false for the dialog itself, so
        // focus resting on its own frame does not pass.
        QTRY_VERIFY((focus = QApplication::focusWidget()) && shown->isAncestorOf(focus));
        QVERIFY2(isTextInput(focus),
                 qPrintable(QStringLiteral("the keys go to %1 \"%2\"")
                                .arg(QString::fromLatin1(focus->metaObject()->className()), focus->objectName())));
        // The editor must be a direct child of its KiruTextField; a widget layered between them
        // makes this cast null.
        auto *field = qobject_cast<KiruTextField *>(focus->parentWidget());
        QVERIFY(field);
        QTest::keyClicks(focus, typed);
        // The field must keep the text exactly: "98765" regrouped as "98,765" would fail here.
        QCOMPARE(field->text(), typed);

        // Drops what loading the page sent, so only later requests count; clearing after the click
        // could discard the awaited one.
        f.sample.server.clearRequests();
        QTest::mouseClick(shown->findChild<QPushButton *>(confirm), Qt::LeftButton);
        // The answer's reload may follow it on the same path.
        const auto sent = [&] {
            // Requests other than POST are skipped, and an empty result means that none has
            // arrived yet.
            for (const httpkit::HttpRequest &request : f.sample.server.requestsTo(path)) {
                if (request.method == "POST")
                    return request.body;
            }
            return QByteArray();
        };
        QTRY_VERIFY(!sent().isEmpty());
        // The match is on raw body bytes, so "Price too high" must appear with its spaces
        // unencoded.
        QVERIFY2(sent().contains(typed.toUtf8()), sent().constData());
    }
};

// Q_OBJECT in a .cpp file needs the generated .moc included after the class.
KIRU_TEST_MAIN(TestAppDialogs)
#include "tst_app_dialogs.moc"
