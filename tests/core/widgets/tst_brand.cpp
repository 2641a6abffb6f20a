/*
 * Checks the small brand widgets: unread badges, names with a verification mark, author links, the
 * gold rule, the brand icon, hub menu rows and service chips. Most tests make a widget on the
 * stack or in a local window, set its inputs and compare what it reports, such as a label, a size
 * or an animation progress. Clicks on author links end in a recording navigator, installed for
 * that test and removed again in cleanup(). The last test lays the widgets out together and saves
 * a picture of them.
 */
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QtTest>

#include "core/theme/app_colors.h"
#include "core/theme/app_theme.h"
#include "core/theme/icon_glyphs.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/brand/author_link.h"
#include "core/widgets/brand/badged_icon_button.h"
#include "core/widgets/brand/brand_gold_rule.h"
#include "core/widgets/brand/brand_hub_menu_row.h"
#include "core/widgets/brand/brand_service_chip.h"
#include "core/widgets/brand/kiru_brand_icon.h"
#include "core/widgets/brand/share_target_button.h"
#include "core/widgets/brand/unread_count_badge.h"
#include "core/widgets/brand/verification_mark.h"
#include "core/widgets/brand/verified_name.h"
#include "support/snapshot.h"
#include "support/test_main.h"
#include "widget_test_support.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// Keeps the pushed locations in order and ignores the other ways to navigate.
struct RecordingNavigator : AppNavigator {
    QStringList pushed;
    void go(QWidget *, const QString &) override {}
    void push(QWidget *, const QString &location) override { pushed << location; }
    // The page is handed over with the call and nothing will show it, so it is deleted here to
    // avoid a leak.
    void pushPage(QWidget *, QWidget *page) override { delete page; }
    void pop(QWidget *, const QVariant &) override {}
};

} // namespace

// The theme is installed once for the whole class, while the navigator is reset after each test,
// so a recorder never stays in use for the next one.
class BrandTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { installTheme(); }
    void cleanup() { setAppNavigator(nullptr); }

    // The label changes between 99, shown as it is, and 100, shown as "99+". Zero and negative
    // counts give an empty label.
    void countBadges_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("label");
        QTest::newRow("0") << 0 << QString();
        QTest::newRow("-3") << -3 << QString();
        QTest::newRow("1") << 1 << QStringLiteral("1");
        QTest::newRow("99") << 99 << QStringLiteral("99");
        QTest::newRow("100") << 100 << QStringLiteral("99+");
        QTest::newRow("2500") << 2500 << QStringLiteral("99+");
    }
    void countBadges()
    {
        QFETCH(int, count);
        QFETCH(QString, label);
        UnreadCountBadge badge(count, 18);
        QCOMPARE(badge.label(), label);
        // A badge with nothing to say must be hidden, not drawn as an empty disc.
        QCOMPARE(badge.isHidden(), label.isEmpty());
        BadgedIconButton bell(Glyph::kBellOutline, QStringLiteral("Notifications"));
        bell.setCount(count);
        // The button's own badge must follow the same limits as the standalone one, and the count
        // must not leak into its tooltip.
        QCOMPARE(bell.badgeLabel(), label);
        QCOMPARE(bell.toolTip(), QStringLiteral("Notifications"));
    }

    // The mark grows with the font but not in proportion: 11 at font size 10, 18 at size 30. The
    // kind is compared with its case, so "Author" earns no mark and the mark's size is then 0.
    void verifiedNames_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qreal>("fontSize");
        QTest::addColumn<bool>("mark");
        QTest::addColumn<qreal>("markSize");
        QTest::newRow("capital A") << QStringLiteral("Author") << 14.0 << false << 0.0;
        QTest::newRow("author at 30") << QStringLiteral("author") << 30.0 << true << 18.0;
        QTest::newRow("default size") << QStringLiteral("bookstore") << TextStyle{}.size << true << 13.0;
        QTest::newRow("author at 10") << QStringLiteral("author") << 10.0 << true << 11.0;
    }
    void verifiedNames()
    {
        QFETCH(QString, kind);
        QFETCH(qreal, fontSize);
        QFETCH(bool, mark);
        QFETCH(qreal, markSize);
        VerifiedName name;
        name.setTextStyle(bodyStyle(fontSize));
        name.setName(QStringLiteral("  Bealu Girma "), kind);
        // The spaces around the name are dropped before it is kept.
        QCOMPARE(name.name(), QStringLiteral("Bealu Girma"));
        QCOMPARE(name.hasMark(), mark);
        QCOMPARE(name.markSize(), markSize);

        // A name of spaces takes no room, even with a kind that would otherwise bring a mark.
        VerifiedName blank;
        blank.setName(QStringLiteral("   "), QStringLiteral("author"));
        QCOMPARE(blank.sizeHint(), QSize(0, 0));
    }

    // Here a kind such as "reviewer", or an empty one, still gives the author's mark. Whether a
    // name deserves a mark at all is decided in VerifiedName, not in the mark.
    void verificationMarks()
    {
        for (const QString &kind : {QStringLiteral("author"), QStringLiteral("reviewer"), QString()}) {
            VerificationMark mark(kind, 16);
            QVERIFY(!mark.isBookstore());
            QCOMPARE(mark.toolTip(), QStringLiteral("Verified Author"));
        }
        VerificationMark store(QStringLiteral("bookstore"), 16);
        QCOMPARE(store.toolTip(), QStringLiteral("Verified Bookstore"));
    }

    void authorLinks()
    {
        // The test keeps its own reference to the navigator, to read what was pushed after the
        // clicks.
        auto navigator = std::make_shared<RecordingNavigator>();
        setAppNavigator(navigator);

        // With a blank author the link reports itself as not shown and asks for no space, so a
        // layout leaves no gap for it.
        AuthorLink blank;
        blank.setAuthor(QStringLiteral("  "));
        QVERIFY(!blank.isShown());
        QCOMPARE(blank.sizeHint(), QSize(0, 0));

        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *byName = new AuthorLink;
        byName->setAuthor(QStringLiteral(" Haddis Alemayehu "));
        byName->setPrefix(QStringLiteral("by "));
        // The id decides where a link leads. With 7 it opens that author's page and the name plays
        // no part in the route; without an id the link opens the book list filtered by name.
        auto *byId = new AuthorLink;
        byId->setAuthor(QStringLiteral("Anyone"), 7);
        byId->setVerifiedKind(QStringLiteral("author"));
        auto *plus = new AuthorLink;
        // An id of 0 counts as no id, so this goes to the search by name. The plus sign must be
        // encoded as %2B, since a bare plus in a query is commonly read as a space.
        plus->setAuthor(QStringLiteral("A+B"), 0);
        column->addWidget(byName);
        column->addWidget(byId);
        column->addWidget(plus);
        QVERIFY(showAt(&window, QSize(360, 160)));
        // The prefix is part of the text shown but must not reach the route, which holds the
        // trimmed name only.
        QCOMPARE(byName->linkText(), QStringLiteral("by Haddis Alemayehu"));
        QTest::mouseClick(byName, Qt::LeftButton);
        QTest::mouseClick(byId, Qt::LeftButton);
        QTest::mouseClick(plus, Qt::LeftButton);
        QCOMPARE(navigator->pushed, (QStringList{QStringLiteral("/books?author=Haddis%20Alemayehu"),
                                                 QStringLiteral("/authors/7"), QStringLiteral("/books?author=A%2BB")}));
    }

    // The width stays 0 up to 0.25 and is the full 200 from 0.7 on. The values 0.1 and 1.5 check
    // that the result stops at these ends and becomes neither negative nor too wide; at 0.5 more
    // than half is already drawn.
    void goldRule()
    {
        QCOMPARE(BrandGoldRule::grownWidth(200, 0.1), 0.0);
        QCOMPARE(BrandGoldRule::grownWidth(200, 0.25), 0.0);
        QCOMPARE(BrandGoldRule::grownWidth(200, 0.7), 200.0);
        QCOMPARE(BrandGoldRule::grownWidth(200, 1.5), 200.0);
        QVERIFY(BrandGoldRule::grownWidth(200, 0.5) > 100);
        // A rule given only its width doesn't start from 0: it has its 44 at once.
        BrandGoldRule plain(44);
        QCOMPARE(plain.currentWidth(), 44.0);
    }

    void brandIconFading()
    {
        KiruBrandIcon icon(48);
        // Opacity above 1 is cut to 1, so 1.5 is applied as 1.0.
        for (qreal opacity : {1.0, 1.5}) {
            icon.setIconOpacity(opacity);
            QCOMPARE(icon.appliedOpacity(), 1.0);
        }
        icon.setIconOpacity(0.55);
        QCOMPARE(icon.appliedOpacity(), 0.55);
        // Tinted, the shape is drawn in the colour alone.
        const QImage tinted = KiruBrandIcon::render(48, AppColors::color(AppColors::kSlate), 1.0, true, 1.0).toImage();
        // Without this flag an image with nothing drawn would pass, as the loop would compare no
        // pixel.
        bool sawShape = false;
        for (int y = 0; y < tinted.height(); ++y) {
            for (int x = 0; x < tinted.width(); ++x) {
                const QColor c = tinted.pixelColor(x, y);
                // Pixels on the shape's edge are partly transparent and their colour may be
                // rounded, so only the opaque ones are compared.
                if (c.alpha() == 255) {
                    sawShape = true;
                    QCOMPARE(c.rgb(), AppColors::color(AppColors::kSlate).rgb());
                }
            }
        }
        QVERIFY(sawShape);
    }

    // Rows enter one after another along a shared progress from 0 to 1. The first is still at 0 at
    // 0.12 and complete at 0.47; the second begins at 0.16. The beginning stops moving at 0.55, so
    // rows 11 and 20 enter together and a long menu still finishes in time.
    void hubRowEntrance()
    {
        QCOMPARE(BrandHubMenuRow::entranceProgress(0, 0.12), 0.0);
        QCOMPARE(BrandHubMenuRow::entranceProgress(0, 0.47), 1.0);
        QCOMPARE(BrandHubMenuRow::entranceProgress(0, 0.9), 1.0);
        QCOMPARE(BrandHubMenuRow::entranceBegin(1), 0.16);
        QCOMPARE(BrandHubMenuRow::entranceBegin(11), 0.55);
        QCOMPARE(BrandHubMenuRow::entranceBegin(20), 0.55);
        QCOMPARE(BrandHubMenuRow::entranceProgress(11, 0.7), BrandHubMenuRow::entranceProgress(20, 0.7));

        // A row built after the controller finished is fully shown.
        QVariantAnimation controller;
        controller.setStartValue(0.0);
        controller.setEndValue(1.0);
        controller.setDuration(10);
        controller.start();
        // A stopped animation sends no further values. The row made next therefore has to take the
        // controller's current value itself, or it would stay at its starting state.
        QTRY_COMPARE(controller.state(), QAbstractAnimation::Stopped);
        BrandHubMenuRow late(QStringLiteral("Wallet"), QStringLiteral("Balance"), Glyph::kBook, 3, &controller);
        QCOMPARE(late.progress(), 1.0);
    }

    void hubRowPressAndSubtitle()
    {
        // Long enough to need more than two lines at the window's width, so the cut and its
        // ellipsis can be checked.
        const QString longText = QStringLiteral(
            "Deposits, withdrawals and every payment you made for presales, rentals, auctions and deliveries, "
            "with the receipts you uploaded and the state of each one as the team reviews it.");
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *row = new BrandHubMenuRow(QStringLiteral("Wallet"), longText, Glyph::kBook, 0, nullptr);
        auto *chip = new BrandServiceChip(QStringLiteral("Rentals"), Glyph::kBook);
        column->addWidget(row);
        column->addWidget(chip, 0, Qt::AlignLeft);
        column->addStretch();
        QVERIFY(showAt(&window, QSize(420, 240)));

        const QStringList lines = row->subtitleLines();
        QCOMPARE(lines.size(), 2);
        // The character is the single ellipsis, not three dots.
        QVERIFY(lines.last().endsWith(QChar(0x2026)));

        QTest::mousePress(row, Qt::LeftButton, {}, QPoint(40, 20));
        QVERIFY(row->isPressedLook());
        // The point lies 60 pixels below the row with the button still held: the pressed look must
        // go when the pointer leaves, without waiting for the release.
        QTest::mouseMove(row, QPoint(40, row->height() + 60));
        QTRY_VERIFY(!row->isPressedLook());
        QTest::mouseRelease(row, Qt::LeftButton, {}, QPoint(40, row->height() + 60));
        QVERIFY(!row->isPressedLook());

        // The chip answers with a signal, so one click must give exactly one.
        int clicks = 0;
        connect(chip, &BrandServiceChip::clicked, this, [&clicks] { ++clicks; });
        QTest::mouseClick(chip, Qt::LeftButton);
        QCOMPARE(clicks, 1);
    }

    void marksSnapshot()
    {
        QWidget window;
        window.setAutoFillBackground(true);
        auto *column = new QVBoxLayout(&window);
        // This layout has no parent yet, so its buttons have no parent either until addLayout()
        // below passes them to the window, which then deletes them.
        auto *shares = new QHBoxLayout;
        for (ShareTarget target :
             {ShareTarget::whatsapp, ShareTarget::telegram, ShareTarget::facebook, ShareTarget::copyLink})
            shares->addWidget(new ShareTargetButton(target));
        shares->addStretch();
        column->addLayout(shares);
        auto *badges = new QHBoxLayout;
        badges->addWidget(new UnreadCountBadge(3, 18));
        // Next to the badge with 3, this one shows the shortened form: 120 reads "99+".
        badges->addWidget(new UnreadCountBadge(120, 18));
        auto *bell = new BadgedIconButton(Glyph::kBellOutline, QStringLiteral("Notifications"));
        bell->setCount(7);
        badges->addWidget(bell);
        auto *icon = new KiruBrandIcon(48);
        badges->addWidget(icon);
        // The same icon tinted and at 0.55 opacity, beside the plain one for comparison.
        auto *faded = new KiruBrandIcon(48);
        faded->setForeground(true);
        faded->setColor(AppColors::color(AppColors::kSlate));
        faded->setIconOpacity(0.55);
        badges->addWidget(faded);
        badges->addStretch();
        column->addLayout(badges);
        auto *name = new VerifiedName;
        name->setTextStyle(playfairTitle(22));
        // An Ethiopic name in the title style, so the picture also shows how that script sits
        // beside the mark.
        name->setName(QStringLiteral("ሀዲስ ዓለማየሁ"), QStringLiteral("author"));
        column->addWidget(name, 0, Qt::AlignLeft);
        auto *store = new VerifiedName;
        store->setTextStyle(bodyStyle(15));
        store->setName(QStringLiteral("Jafar Books"), QStringLiteral("bookstore"));
        column->addWidget(store, 0, Qt::AlignLeft);
        auto *link = new AuthorLink;
        link->setPrefix(QStringLiteral("by "));
        link->setAuthor(QStringLiteral("Bealu Girma"), 12);
        column->addWidget(link, 0, Qt::AlignLeft);
        column->addWidget(new BrandGoldRule(44));
        column->addWidget(new BrandHubMenuRow(QStringLiteral("My listings"),
                                              QStringLiteral("Books you sell, rent out or swap"), Glyph::kBook, 0,
                                              nullptr));
        auto *chips = new QHBoxLayout;
        chips->addWidget(new BrandServiceChip(QStringLiteral("Marketplace"), Glyph::kShoppingCart));
        chips->addWidget(new BrandServiceChip(QStringLiteral("Awards"), Glyph::kTrophy));
        chips->addStretch();
        column->addLayout(chips);
        column->addStretch();
        QVERIFY(showAt(&window, QSize(560, 520)));
        // Saves the picture only; nothing is compared with it here.
        saveSnapshot(&window, QStringLiteral("brand_marks"));
    }
};

KIRU_TEST_MAIN(BrandTest)
#include "tst_brand.moc"
