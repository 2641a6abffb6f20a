/*
 * Checks the catalog: the readers that take a title, subtitle and cover from JSON, the book card,
 * the scrolling grid that reuses cards, and the listing's detail page. One fake web service lives
 * as long as the test class and serves flat coloured covers, so pictures can be compared by pixel
 * colour. sampleCard() gives the same data for the same index, which lets a reused card be
 * compared with a new one. Many tests show a widget, wait for its cover to load and then grab it,
 * because a picture taken earlier would show the loading state.
 */
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "core/constants/app_config.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_fonts.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/catalog/catalog_book_card.h"
#include "core/widgets/catalog/catalog_grid_layout.h"
#include "core/widgets/catalog/catalog_grid_view.h"
#include "core/widgets/catalog/catalog_item_readers.h"
#include "core/widgets/catalog/catalog_listing_detail_page.h"
#include "core/widgets/images/book_cover_image.h"
#include "core/widgets/images/image_cache.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/kit_accessibility.h"
#include "support/fake_web_service.h"
#include "support/paint_watch.h"
#include "support/snapshot.h"
#include "support/test_main.h"
#include "widget_test_support.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// Text that isn't valid JSON gives an empty object without an error, so a slip in a literal shows
// up as "Untitled" and not as a parse failure.
QJsonObject row(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Collects the texts of the labels with this object name at any depth. An empty list means no such
// label exists, which is how the detail page tests see that something was left out.
QStringList labelTexts(QWidget *root, const QString &objectName)
{
    QStringList texts;
    for (QLabel *label : root->findChildren<QLabel *>(objectName))
        texts << label->text();
    return texts;
}

// Records what the kit asks the router to do.
struct CallRecordingNavigator : AppNavigator {
    // One list for the different calls, so a test can check their order as well as their targets.
    QStringList calls;
    void go(QWidget *, const QString &location) override { calls << QStringLiteral("go ") + location; }
    void push(QWidget *, const QString &location) override { calls << QStringLiteral("push ") + location; }
    void pushPage(QWidget *, QWidget *page) override
    {
        // The name is read before the page is deleted; the navigator has been handed the page and
        // nothing else would free it.
        calls << QStringLiteral("pushPage ") + page->objectName();
        delete page;
    }
    void pop(QWidget *, const QVariant &) override { calls << QStringLiteral("pop"); }
};

// Mixes Ethiopic and Latin titles and includes one too long for a narrow card. sampleCard() takes
// the index modulo 8, the length of this list.
const char *const kTitles[] = {"ፍቅር እስከ መቃብር",  "Oromay",         "The Beautiful Things That Heaven Bears",
                               "Kadmas Bayiho", "ከአድማስ ባሻገር",     "Sememen",
                               "Tobia",         "Ye Burqa Zemita"};

// Fills the optional parts by different remainders, so a few neighbours cover many combinations.
// Index 0 has a verified author, ETB 150, a "Rare" badge and cover 0; index 1 has no cover; index
// 2 has ETB 200, cover 2 and no badge; index 3 has no price.
CatalogCardData sampleCard(int index)
{
    CatalogCardData data;
    data.title = QString::fromUtf8(kTitles[index % 8]);
    data.subtitle = index % 3 == 0 ? QStringLiteral("Haddis Alemayehu") : QStringLiteral("Bealu Girma");
    data.verifiedKind = index % 3 == 0 ? std::optional<QString>(QStringLiteral("author")) : std::nullopt;
    data.meta = index % 2 ? std::optional<QString>(QStringLiteral("Addis Ababa")) : QStringLiteral("1968");
    data.price = index % 4 == 3 ? std::nullopt : std::optional<QString>(QStringLiteral("ETB %1").arg(150 + index * 25));
    data.badge = index % 5 == 0 ? std::optional<QString>(QStringLiteral("Rare")) : std::nullopt;
    data.imageUrl = index % 4 == 1 ? std::optional<QString>() : QStringLiteral("/covers/%1.png").arg(index % 6);
    return data;
}

} // namespace

class CatalogTest : public QObject {
    Q_OBJECT

    FakeWebService m_service;

private Q_SLOTS:
    void initTestCase()
    {
        // Must come before the cache location is read: in test mode Qt returns a separate
        // directory, so the removal below doesn't touch the user's real cache.
        QStandardPaths::setTestModeEnabled(true);
        QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).removeRecursively();
        installTheme();
        // Relative cover paths are completed with this address and so reach the fake service.
        AppConfig::overrideApiBaseUrl(m_service.baseUrl());
        // The first colour is repeated in aCardKeepsItsCornersRound(), which looks for it on the
        // screen; the two must stay the same.
        const QColor colors[] = {QColor(0x8E, 0x44, 0x2B), QColor(0x1F, 0x5F, 0x7A), QColor(0x5B, 0x3A, 0x72),
                                 QColor(0x2E, 0x6B, 0x3F), QColor(0xB0, 0x7A, 0x1E), QColor(0x3B, 0x3B, 0x58)};
        for (int i = 0; i < 6; ++i) {
            // At 100 by 140 the picture has the 5 to 7 shape that the detail page test expects of
            // a cover.
            const QByteArray png = pngBytes(colors[i], QSize(100, 140));
            m_service.on(QStringLiteral("/covers/%1.png").arg(i),
                         [png](const HttpRequest &) { return HttpReply::text(png, 200, "image/png"); });
        }
    }

    void cleanup() { setAppNavigator(nullptr); }

    // The readers go through several keys in a fixed order. A missing or null key is passed over,
    // but a key holding an empty string ends the search, so an empty "title" gives "Untitled"
    // although "book_title" is filled.
    void readers_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("cover");
        QTest::newRow("empty title stops the search") << QStringLiteral("{\"title\":\"\",\"book_title\":\"Oromay\"}")
                                                      << QStringLiteral("Untitled") << QString() << QString();
        QTest::newRow("no title keys") << QStringLiteral("{}") << QStringLiteral("Untitled") << QString() << QString();
        QTest::newRow("entity in name") << QStringLiteral("{\"name\":\"Art &amp; Design\"}")
                                        << QStringLiteral("Art & Design") << QString() << QString();
        QTest::newRow("null title falls through") << QStringLiteral("{\"title\":null,\"book_title\":\" Tobia \"}")
                                                  << QStringLiteral("Tobia") << QString() << QString();
        // A number is accepted as a title and turned into text.
        QTest::newRow("number title") << QStringLiteral("{\"title\":1984}") << QStringLiteral("1984") << QString()
                                      << QString();
        QTest::newRow("author name trimmed")
            << QStringLiteral("{\"author_name\":\"  Bealu Girma \"}") << QStringLiteral("Untitled")
            << QStringLiteral("Bealu Girma") << QString();
        // The author's credit wins over the narrator, although it comes second in the JSON.
        QTest::newRow("credit first") << QStringLiteral("{\"narrator\":\"N\",\"author_credit\":\"A\"}")
                                      << QStringLiteral("Untitled") << QStringLiteral("A") << QString();
        // A stored path under "uploads/" is not fetched directly: the prefix goes and the rest
        // becomes an encoded query value, in which "books/a b.jpg" reads "books%2Fa%20b.jpg".
        QTest::newRow("null image, relative path")
            << QStringLiteral("{\"primary_image\":null,\"image_url\":\"uploads/books/a b.jpg\"}")
            << QStringLiteral("Untitled") << QString()
            << QStringLiteral("/protected_uploads.php?file=books%2Fa%20b.jpg");
        QTest::newRow("empty image stops the search")
            << QStringLiteral("{\"primary_image\":\"\",\"cover_url\":\"/x.jpg\"}") << QStringLiteral("Untitled")
            << QString() << QString();
        QTest::newRow("last cover key") << QStringLiteral("{\"cover_image_raw\":\"/raw.jpg\"}")
                                        << QStringLiteral("Untitled") << QString() << QStringLiteral("/raw.jpg");
    }
    void readers()
    {
        QFETCH(QString, json);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(QString, cover);
        const QJsonObject item = QJsonDocument::fromJson(json.toUtf8()).object();
        QCOMPARE(catalogItemTitle(item), title);
        QCOMPARE(catalogItemSubtitle(item), subtitle);
        // The rows hold the path only, as the service's address is known only at run time. An
        // empty cover must stay empty and not become the bare address.
        QCOMPARE(catalogItemCoverUrl(item), cover.isEmpty() ? QString() : m_service.baseUrl() + cover);
    }

    // Tests both sides of the two limits: three columns start at a width of 600 and six at 900.
    void gridColumnsFollowTheWindow_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("599") << 599 << 2;
        QTest::newRow("600") << 600 << 3;
        QTest::newRow("899") << 899 << 3;
        QTest::newRow("900") << 900 << 6;
    }
    void gridColumnsFollowTheWindow()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        QWidget window;
        auto *row = new QHBoxLayout(&window);
        auto *grid = new CatalogGridView;
        row->addSpacing(width / 2); // a side panel: the window's width still decides
        row->addWidget(grid);
        // The window is resized but not shown, so the number of columns has to come from its size
        // alone.
        window.resize(width, 600);
        QCOMPARE(catalogGridCrossAxisCount(grid), columns);
        QCOMPARE(grid->columns(), columns);
    }

    // At a window width of 1000 there are six columns. In 650 pixels the five gaps of 10 take 50,
    // which leaves 600, or 100 for each cell. Room for actions makes the cell taller, 210 instead
    // of 164, at the same width.
    void gridCellRatios()
    {
        QWidget window;
        window.resize(1000, 800);
        const CatalogGridSpec plain = catalogBookGridDelegate(&window);
        const CatalogGridSpec withActions = catalogBookGridDelegate(&window, true);
        QCOMPARE(plain.spacing, 10);
        QCOMPARE(plain.cellSize(650), QSize(100, 164));
        QCOMPARE(withActions.cellSize(650), QSize(100, 210));
    }

    // Values made of spaces count as missing: the badge and price stay empty, and a blank image
    // address brings the book placeholder instead of a request.
    void cardShowsWhatItIsGiven()
    {
        CatalogBookCard card;
        CatalogCardData data;
        data.title = QStringLiteral("Oromay");
        data.badge = QStringLiteral("   ");
        data.price = QStringLiteral("  ");
        data.meta = QStringLiteral("1983");
        data.imageUrl = QStringLiteral("   ");
        card.setData(data);
        QVERIFY(card.shownBadge().isEmpty());
        QVERIFY(card.shownPrice().isEmpty());
        QCOMPARE(card.shownMeta(), QStringLiteral("1983"));
        QVERIFY(card.shownSubtitle().isEmpty());
        QVERIFY(card.showsBookPlaceholder());
        // A card without a tap handler is plain content: it is not tappable and the keyboard focus
        // passes it by.
        QVERIFY(!card.isTappable());
        QCOMPARE(card.focusPolicy(), Qt::NoFocus);

        card.resize(150, card.naturalHeight(150));
        card.show();
        // This click comes before there is a handler and must not be counted. The two taps
        // expected below are the second click and the Return key.
        QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(75, 60));
        int taps = 0;
        card.setOnTap([&taps] { ++taps; });
        QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(75, 60));
        QTest::keyClick(&card, Qt::Key_Return);
        QCOMPARE(taps, 2);
        // A card without a cover fetches nothing: a short moment for a wrong request.
        QTest::qWait(30);
        // The service counts for the whole class and Qt Test runs the slots in the order they are
        // declared. The tests above must therefore fetch nothing either; one that loads covers
        // belongs further down.
        QCOMPARE(m_service.requests().size(), 0);
    }

    // A card keeps its drawing between frames (a scrolling grid repaints
    // every card on each): what it shows still follows its cover arriving
    // and a rebinding to another listing (a recycled card). The first paint
    // after a change draws straight onto the card; only the next keeps the
    // drawing, so the pictures compared are second paints, the ones that
    // could go stale, and a first paint shows the same up to the rounding of
    // the corners' antialiasing.
    void aCardDrawnOnceFollowsWhatItShows()
    {
        const auto shown = [](CatalogBookCard &card) {
            card.grab();
            return card.grab().toImage();
        };
        // Returns the largest difference in any one channel. The second image is read at the first
        // one's coordinates, so the sizes have to match; the caller compares them first.
        const auto largestDifference = [](const QImage &a, const QImage &b) {
            int largest = 0;
            for (int y = 0; y < a.height(); ++y) {
                for (int x = 0; x < a.width(); ++x) {
                    const QRgb p = a.pixel(x, y);
                    const QRgb q = b.pixel(x, y);
                    largest = std::max({largest, qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)),
                                        qAbs(qBlue(p) - qBlue(q)), qAbs(qAlpha(p) - qAlpha(q))});
                }
            }
            return largest;
        };
        const auto loaded = [](CatalogBookCard &card) {
            return QTest::qWaitFor([&card] { return card.status() == RemoteImage::Status::loaded; });
        };
        CatalogBookCard card;
        // Both the card and the new ones it is compared with get a tap handler, so that a
        // difference in the pictures can only come from what they show.
        card.setOnTap([] {});
        card.setData(sampleCard(0));
        QVERIFY(showAt(&card, QSize(160, card.naturalHeight(160))));
        QVERIFY(loaded(card));
        const QImage first = shown(card);

        card.setData(sampleCard(2));
        QVERIFY(loaded(card));
        const QImage rebound = shown(card);
        // A new card of that size, its cover loaded.
        const auto fresh = [&loaded](const CatalogCardData &data, QSize size) {
            // A failure is returned as a null pointer for the caller to check: QVERIFY expands to
            // a plain return, which a lambda with a result can't contain.
            auto made = std::make_unique<CatalogBookCard>();
            made->setOnTap([] {});
            made->setData(data);
            if (!showAt(made.get(), size) || !loaded(*made))
                made.reset();
            return made;
        };
        const std::unique_ptr<CatalogBookCard> freshRebound = fresh(sampleCard(2), card.size());
        QVERIFY(freshRebound);
        QCOMPARE(rebound, shown(*freshRebound));
        // Without this a card that ignored the new data could not be told from two samples that
        // happen to look the same.
        QVERIFY(rebound != first);

        card.setData(sampleCard(0));
        QVERIFY(loaded(card));
        // Grabbed once and not through shown(), to catch the drawing made straight onto the card.
        // That is why a difference of 1 per channel is allowed here, while the other comparisons
        // are exact.
        const QImage drawnStraight = card.grab().toImage();
        QCOMPARE(drawnStraight.size(), first.size());
        QVERIFY(largestDifference(drawnStraight, first) <= 1);

        // Resized, it cuts its texts for the new width, as a card made at
        // that width does: narrower (texts cut), wider (texts whole, the
        // shaping of those shown the same kept), back to the width before
        // (its texts kept from there) and to another.
        for (const int width : {110, 260, 110, 160}) {
            card.resize(width, card.naturalHeight(width));
            // The cover for the new width may be asked for a little after the resize. Until then
            // the status could still be that of the picture for the old width, and loaded() would
            // return too early.
            QTRY_COMPARE(card.requestedBox().width(), width);
            QVERIFY(loaded(card));
            const QImage resized = shown(card);
            const std::unique_ptr<CatalogBookCard> freshResized = fresh(sampleCard(0), card.size());
            QVERIFY(freshResized);
            // Compared by hand so that the message can name the width that failed, not just report
            // two unequal images.
            QVERIFY2(resized == shown(*freshResized), qPrintable(QString::number(width)));
        }
    }

    // The cover, the surface and the tint under the pointer stop at the
    // card's rounded corners, where what lies behind the card shows; along
    // its straight edges the border is unbroken.
    void aCardKeepsItsCornersRound()
    {
        QWidget behind;
        behind.setAutoFillBackground(true);
        QPalette palette = behind.palette();
        // A strong colour that the card itself doesn't use, so a corner pixel tells at once
        // whether the card has painted over it.
        const QColor red(Qt::red);
        palette.setColor(QPalette::Window, red);
        behind.setPalette(palette);
        auto *card = new CatalogBookCard(&behind);
        card->setOnTap([] {});
        card->setData(sampleCard(0));
        const int width = 160;
        // The card sits 10 pixels inside the parent, and the parent is made 20 larger, which
        // leaves red on all four sides.
        card->setGeometry(10, 10, width, card->naturalHeight(width));
        QVERIFY(showAt(&behind, QSize(width + 20, card->height() + 20)));
        QVERIFY(QTest::qWaitFor([card] { return card->status() == RemoteImage::Status::loaded; }));
        // The colour served as cover 0, the one sampleCard(0) asks for.
        const QColor cover(0x8E, 0x44, 0x2B);
        const QColor hairline = AppColors::color(AppColors::kHairline);
        // The second pass moves the pointer onto the cover and repeats the same checks, as the
        // tint is painted over the cover and could spill into the corners.
        for (const bool hovered : {false, true}) {
            if (hovered)
                QTest::mouseMove(card, QPoint(width / 2, 40));
            const QImage shot = behind.grab().toImage();
            const QRect box = card->geometry();
            // Takes positions relative to the card and reads them from the picture of the parent.
            const auto at = [&](int x, int y) { return shot.pixelColor(box.left() + x, box.top() + y); };
            for (const QPoint &corner :
                 {QPoint(1, 1), QPoint(width - 2, 1), QPoint(1, box.height() - 2), QPoint(width - 2, box.height() - 2)})
                QVERIFY2(colorDistance(at(corner.x(), corner.y()), red) <= 8,
                         qPrintable(at(corner.x(), corner.y()).name()));
            // Two points well inside the cover near its top and left edges. The tolerance is wide
            // because the tint changes the colour in the second pass.
            QVERIFY2(colorDistance(at(width / 2, 3), cover) <= 40, qPrintable(at(width / 2, 3).name()));
            QVERIFY2(colorDistance(at(4, 30), cover) <= 40, qPrintable(at(4, 30).name()));
            // The border is one column of pixels at either side, x = 0 and x = width - 1. It is
            // sampled near the top, in the middle and near the bottom, with a small tolerance
            // because nothing may cover it.
            for (const int y : {20, box.height() / 2, box.height() - 20})
                QVERIFY2(colorDistance(at(0, y), hairline) <= 4 && colorDistance(at(width - 1, y), hairline) <= 4,
                         qPrintable(QString::number(y)));
        }
    }

    // While its cover is on the way a card's spinner turns on every frame:
    // a frame repaints the spinner's square only, with the card under it.
    void aLoadingCardRepaintsOnlyItsSpinner()
    {
        m_service.on(QStringLiteral("/covers/slow.png"), [](const HttpRequest &) {
            HttpReply reply = HttpReply::text(pngBytes(), 200, "image/png");
            // Far longer than the test runs, so the cover never arrives and the card stays in its
            // loading state.
            reply.delayMs = 30000;
            return reply;
        });
        CatalogCardData data = sampleCard(0);
        data.imageUrl = QStringLiteral("/covers/slow.png");
        CatalogBookCard card;
        card.setData(data);
        QVERIFY(showAt(&card, QSize(160, card.naturalHeight(160))));
        QCOMPARE(card.status(), RemoteImage::Status::loading);

        // Once the card is drawn whole in its loading state, only the
        // spinner's frames follow.
        QList<QRect> painted;
        // Notes the area of each paint event the card receives.
        PaintWatch watch(&card, [&painted](QWidget *, const QPaintEvent &event) { painted << event.rect(); });
        // The first paints cover the whole card. Once the last one is narrower than a quarter of
        // it, the spinner's own frames have begun, and the list is emptied to keep just those.
        QTRY_VERIFY(!painted.isEmpty() && painted.last().width() * 4 < card.width());
        painted.clear();
        QTRY_VERIFY(painted.size() >= 5);
        // The middle of the cover, where the spinner turns. A cover 160 wide is 160 * 7 / 5 = 224
        // high, so its middle is at 112, which is 160 * 7 / 10.
        const QPoint centre(card.width() / 2, card.width() * 7 / 10);
        for (const QRect &area : std::as_const(painted)) {
            // On a card 160 wide the repainted area must hold the spinner's centre and be less
            // than 40 wide; its height has the same limit of a quarter.
            QVERIFY2(area.contains(centre) && area.width() * 4 < card.width() && area.height() * 4 < card.height(),
                     qPrintable(QStringLiteral("repainted %1x%2 at %3,%4")
                                    .arg(area.width())
                                    .arg(area.height())
                                    .arg(area.x())
                                    .arg(area.y())));
        }

        // On screen the spinner turns over the cover's own background, its
        // arc a quarter to three quarters of its circle as in any one frame.
        const QImage shown = card.screen()->grabWindow(card.winId()).toImage();
        const QColor navy = AppColors::color(AppColors::kNavy);
        const QColor background = AppColors::color(AppColors::kCoverBackground);
        // One point for every 5 degrees of the circle.
        constexpr int kPoints = 72;
        int onArc = 0;
        for (int i = 0; i < kPoints; ++i) {
            const qreal angle = 2 * M_PI * i / kPoints;
            const QPointF towards(qCos(angle), qSin(angle));
            // At radius 4 the point is inside the ring, where only the background may show.
            const QColor inside = shown.pixelColor(centre + (4 * towards).toPoint());
            QVERIFY2(colorDistance(inside, background) <= 6, qPrintable(inside.name()));
            // Radius 9 is on the ring itself. Pixels there can be blends of the two colours, so a
            // point counts as arc when it is nearer to navy than to the background.
            const QColor pixel = shown.pixelColor(centre + (9 * towards).toPoint());
            if (colorDistance(pixel, navy) < colorDistance(pixel, background))
                ++onArc;
        }
        // Accepts 12 to 60 of the 72 points. A quarter to three quarters would be 18 to 54; the
        // wider limits leave room for the blended ends of the arc.
        QVERIFY2(onArc >= kPoints / 6 && onArc <= kPoints * 5 / 6, qPrintable(QString::number(onArc)));
    }

    // With a price the title keeps two thirds of the row and the price at
    // most the last third, both cut with an ellipsis, the price at size 11:
    // "Price not set" on a narrow card used to take half the row.
    void titleAndPriceShareTheRow_data()
    {
        // A gap of 6 separates the two texts. A row of 134 has 128 to share: about 85.3 for the
        // title and at most 42.7 for the price. A row of 400 has 394, enough for both texts to
        // stay whole.
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("price");
        QTest::addColumn<int>("rowWidth");
        QTest::addColumn<bool>("titleCut");
        QTest::addColumn<bool>("priceCut");
        const QString longTitle = QStringLiteral("Kebra Nagast: The Glory of the Kings");
        const QString price = QStringLiteral("ETB 5,000.00");
        QTest::newRow("six columns at 992") << longTitle << price << 134 << true << true;
        QTest::newRow("price not set at 991") << longTitle << QStringLiteral("Price not set") << 131 << true << true;
        QTest::newRow("wide card") << longTitle << price << 400 << false << false;
        QTest::newRow("short title and price")
            << QStringLiteral("Tobia") << QStringLiteral("ETB 90") << 134 << false << false;
        QTest::newRow("narrower than the price") << longTitle << price << 60 << true << true;
        // With no price the title gets the full 134, and this one is still too long for it.
        QTest::newRow("no price") << longTitle << QString() << 134 << true << false;
    }
    void titleAndPriceShareTheRow()
    {
        QFETCH(QString, title);
        QFETCH(QString, price);
        QFETCH(int, rowWidth);
        QFETCH(bool, titleCut);
        QFETCH(bool, priceCut);
        CatalogBookCard card;
        CatalogCardData data;
        data.title = title;
        // An absent price is left unset, not passed as an empty string.
        if (!price.isEmpty())
            data.price = price;
        card.setData(data);
        // The layout is asked for directly with a row of any size, so the card needs no size of
        // its own and nothing has to be painted. The offset of 8 and 100 shows whether the boxes
        // follow the row's position.
        const QRectF row(8, 100, rowWidth, 16);
        const CatalogBookCard::CoverLine line = card.coverLine(row);
        QCOMPARE(line.title != title, titleCut);
        // The text after cutting, ellipsis included, must fit its box when measured in the very
        // font it will be drawn with.
        QVERIFY(QFontMetricsF(line.titleFont).horizontalAdvance(line.title) <= line.titleBox.width());
        QCOMPARE(line.titleBox.left(), row.left());
        if (price.isEmpty()) {
            QVERIFY(line.price.isEmpty());
            QCOMPARE(line.titleBox.width(), row.width());
            return;
        }
        // The width left for the two texts after the gap of 6.
        const qreal shared = rowWidth - 6;
        // The title's share is fixed: it stays two thirds even when the price is short. The
        // price's box may be narrower than its third, so it is checked as an upper limit, with
        // 0.01 for rounding.
        QCOMPARE(line.titleBox.width(), shared * 2 / 3);
        QVERIFY(line.priceBox.width() <= shared / 3 + 0.01);
        QVERIFY(line.priceBox.left() >= line.titleBox.right() + 6 - 0.01);
        QVERIFY(line.priceBox.right() <= row.right() + 0.01);
        QCOMPARE(line.priceFont, AppFonts::body(11, QFont::ExtraBold));
        QCOMPARE(line.price != price, priceCut);
        QVERIFY(QFontMetricsF(line.priceFont).horizontalAdvance(line.price) <= line.priceBox.width() + 0.01);
        // The whole price still reaches screen readers.
        installKitAccessibility();
        QCOMPARE(QAccessible::queryAccessibleInterface(&card)->text(QAccessible::Name),
                 title + QStringLiteral(", ") + price);
    }

    // Screen readers name a card by what its cover shows, the whole price
    // and the corner badge included, and describe it by its footer and its
    // badge. A name the page sets afterwards (a list naming its cards by
    // their titles) adds to that name and never takes the price away.
    void aCardIsNamedByWhatItShows_data()
    {
        // The name is built in a fixed order: title, price, corner badge, then what the page adds.
        // A page name equal to the title is not repeated, and a blank price leaves no stray comma.
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("cornerBadge");
        QTest::addColumn<QString>("pageName");
        QTest::addColumn<QString>("name");
        QTest::newRow("price") << QStringLiteral("ETB 214") << QString() << QString()
                               << QStringLiteral("Sheba's Daughters, ETB 214");
        QTest::newRow("price overwritten by the title")
            << QStringLiteral("Negotiable") << QString() << QStringLiteral("Sheba's Daughters")
            << QStringLiteral("Sheba's Daughters, Negotiable");
        QTest::newRow("corner badge") << QStringLiteral("Owned") << QStringLiteral("Premium") << QString()
                                      << QStringLiteral("Sheba's Daughters, Owned, Premium");
        QTest::newRow("page adds a word") << QString() << QStringLiteral("Free") << QStringLiteral("Read now")
                                          << QStringLiteral("Sheba's Daughters, Free, Read now");
        QTest::newRow("blank price") << QStringLiteral("  ") << QString() << QString()
                                     << QStringLiteral("Sheba's Daughters");
    }
    void aCardIsNamedByWhatItShows()
    {
        QFETCH(QString, price);
        QFETCH(QString, cornerBadge);
        QFETCH(QString, pageName);
        QFETCH(QString, name);
        installKitAccessibility();
        CatalogBookCard card;
        card.setOnTap([] {});
        CatalogCardData data;
        data.title = QStringLiteral("Sheba's Daughters");
        data.subtitle = QStringLiteral("Maaza Mengiste");
        data.meta = QStringLiteral("Addis Ababa");
        data.badge = QStringLiteral("Fiction");
        if (!price.isEmpty())
            data.price = price;
        if (!cornerBadge.isEmpty())
            data.cornerBadge = cornerBadge;
        card.setData(data);
        if (!pageName.isEmpty())
            card.setAccessibleName(pageName);
        // The interface is fetched once and used again after the rebinding, so it has to read the
        // card's present state and not a name stored earlier.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&card);
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), name);
        // The same in all rows, as the price, the corner badge and the page's own name don't
        // belong to the description.
        QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("Maaza Mengiste, Addis Ababa, Fiction"));

        // Bound to another item (a grid recycling it), it is named anew.
        data.title = QStringLiteral("Oromay");
        data.price = QStringLiteral("ETB 90");
        // Clearing the badge checks that the old one goes. The expected name has no trace of the
        // page's word either: after "Sheba's Daughters, Free, Read now" the card is just "Oromay,
        // ETB 90".
        data.cornerBadge.reset();
        card.setData(data);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Oromay, ETB 90"));
    }

    // The actions area is outside the tap area: its buttons act on their own.
    void actionsActOnTheirOwn()
    {
        CatalogBookCard card;
        CatalogCardData data;
        data.title = QStringLiteral("Fiker");
        card.setData(data);
        int taps = 0;
        card.setOnTap([&taps] { ++taps; });
        auto *button = new QPushButton(QStringLiteral("Order"));
        int orders = 0;
        connect(button, &QPushButton::clicked, this, [&orders] { ++orders; });
        card.setActions(button);
        // Asked for after the actions are set, since they add to the height the card needs.
        card.resize(160, card.naturalHeight(160));
        QVERIFY(showAt(&card, card.size()));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(orders, 1);
        QCOMPARE(taps, 0);
        // The natural height must exceed the cover and the button together, as the card's footer
        // needs room too.
        QVERIFY(card.naturalHeight(160) > BookCoverImage::frameFor(160).height() + button->height());
    }

    // Only the cards in view exist; scrolling reuses them.
    void largeGridBuildsOnlyWhatIsInView()
    {
        CatalogGridView grid;
        int binds = 0;
        grid.setBinder([&binds](CatalogBookCard &card, int index) {
            ++binds;
            CatalogCardData data;
            data.title = QStringLiteral("Book %1").arg(index);
            card.setData(data);
        });
        // Far more listings than fit on the screen, so making a card for each would be noticed at
        // once.
        grid.setCount(500);
        QVERIFY(showAt(&grid, QSize(1280, 800)));
        const int built = grid.cardWidgetCount();
        // At this width there are six columns, so 60 cards would be ten rows, well over what a
        // view 800 high has to hold.
        QVERIFY2(built < 60, qPrintable(QString::number(built)));
        QCOMPARE(grid.cardAt(0)->shownTitle(), QStringLiteral("Book 0"));
        grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
        // cardAt() gives null for a listing with no card at the moment. After the jump to the end
        // the last listing must have one and the first must not.
        QVERIFY(grid.cardAt(499));
        QCOMPARE(grid.cardAt(499)->shownTitle(), QStringLiteral("Book 499"));
        QVERIFY(!grid.cardAt(0));
        // One more row of six is allowed, as the view may cut across the rows differently at the
        // end than at the top.
        QVERIFY(grid.cardWidgetCount() <= built + 6);
    }

    // A resize keeps the row at the top of the view: the listings the user
    // was looking at stay in view, on the cards that showed them (the old
    // scroll offset used to fall on other rows, and every card in view was
    // bound anew).
    void resizeKeepsTheListingsInView_data()
    {
        // Widths of 900 and more give six columns and 700 gives three. The first two rows thus
        // change only the size of the cards, while the last two also move listings to other rows
        // and columns.
        QTest::addColumn<QSize>("from");
        QTest::addColumn<QSize>("to");
        QTest::newRow("wider and taller") << QSize(1000, 700) << QSize(1600, 900);
        QTest::newRow("narrower") << QSize(1600, 900) << QSize(900, 650);
        QTest::newRow("fewer columns") << QSize(1000, 700) << QSize(700, 700);
        QTest::newRow("more columns") << QSize(700, 700) << QSize(1000, 700);
    }
    void resizeKeepsTheListingsInView()
    {
        QFETCH(QSize, from);
        QFETCH(QSize, to);
        CatalogGridView grid;
        // The indexes bound to cards, in order. It is emptied just before the resize, so
        // afterwards it holds only the work the resize caused.
        QList<int> bound;
        grid.setBinder([&bound](CatalogBookCard &card, int index) {
            bound << index;
            CatalogCardData data;
            data.title = QStringLiteral("Book %1").arg(index);
            card.setData(data);
        });
        grid.setCount(2000);
        QVERIFY(showAt(&grid, from));
        QScrollBar *bar = grid.verticalScrollBar();
        // Starting in the middle leaves room to scroll both ways, so the position isn't held in
        // place by an end of the list.
        bar->setValue(bar->maximum() / 2);
        // The first listing whose card is wholly in view.
        const auto firstInView = [&grid] {
            int first = -1;
            for (int index = 0; index < grid.count(); ++index) {
                const CatalogBookCard *card = grid.cardAt(index);
                if (card && card->y() >= 0 && card->geometry().bottom() < grid.viewport()->height()) {
                    first = index;
                    break;
                }
            }
            return first;
        };
        const int shown = firstInView();
        // Rules out both -1 and the very first listing, which would mean that the view had not
        // scrolled.
        QVERIFY(shown > 0);
        CatalogBookCard *card = grid.cardAt(shown);
        bound.clear();

        grid.resize(to);
        // The new layout is in place once the viewport has the new width less the scroll bar.
        QTRY_COMPARE(grid.viewport()->width(), to.width() - grid.verticalScrollBar()->width());
        // Compares the pointers: the listing must still be on the same widget, not on another card
        // showing the same title.
        QCOMPARE(grid.cardAt(shown), card);
        QCOMPARE(card->shownTitle(), QStringLiteral("Book %1").arg(shown));
        QVERIFY2(card->isVisible() && card->geometry().intersects(grid.viewport()->rect()),
                 qPrintable(QString::number(card->y())));
        // The resize may bind other listings, but the one that stayed in view must not be bound
        // again.
        QVERIFY2(!bound.contains(shown), qPrintable(QString::number(bound.size())));
    }

    void gridSnapshots_data()
    {
        // One size for each layout: six columns at 1280 and three at 700.
        QTest::addColumn<QSize>("size");
        QTest::newRow("1280x800") << QSize(1280, 800);
        QTest::newRow("700x800") << QSize(700, 800);
    }
    void gridSnapshots()
    {
        QFETCH(QSize, size);
        CatalogGridView grid;
        grid.setBinder([](CatalogBookCard &card, int index) {
            card.setData(sampleCard(index));
            card.setOnTap([] {});
        });
        grid.setCount(24);
        QVERIFY(showAt(&grid, size));
        // The picture is taken only when no image is still on its way, so the covers are in it and
        // not their spinners.
        QTRY_VERIFY(ImageCache::instance().pendingCount() == 0);
        saveSnapshot(&grid, QStringLiteral("catalog_grid_%1x%2").arg(size.width()).arg(size.height()));
    }

    // Follows a full listing through the page: the texts, the facts that are kept, the cover's
    // shape and the way back.
    void detailPage()
    {
        auto navigator = std::make_shared<CallRecordingNavigator>();
        setAppNavigator(navigator);
        CatalogListingDetail detail;
        detail.pageTitle = QStringLiteral("Author book");
        // The title comes under "book_title" and the category is a number, so the page has to read
        // them as the card readers do and show 1968 as text.
        detail.item = row("{\"book_title\":\"\u134d\u1245\u122d \u12a5\u1235\u12a8 \u1218\u1243\u1265\u122d\","
                          "\"author_name\":\"Haddis Alemayehu\",\"category\":1968,"
                          "\"description\":\"A love story set in Gojjam and Addis Ababa.\"}");
        detail.price = QStringLiteral("ETB 450");
        // Facts that say nothing are dropped: a dash, a dash between spaces, or spaces alone. Of
        // these five, Year and Condition remain. Trimming serves this test only, so " 1968 " is
        // shown with its spaces.
        detail.facts = {{QStringLiteral("Year"), QStringLiteral(" 1968 ")},
                        {QStringLiteral("Pages"), QStringLiteral("\u2014")},
                        {QStringLiteral("Language"), QStringLiteral(" \u2014 ")},
                        {QStringLiteral("Edition"), QStringLiteral("  ")},
                        {QStringLiteral("Condition"), QStringLiteral("Like New")}};
        detail.actions = {new QPushButton(QStringLiteral("Order this book"))};
        CatalogListingDetailPage page(detail);
        QVERIFY(showAt(&page, QSize(900, 1000)));
        QCOMPARE(page.appBar()->title(), QStringLiteral("Author book"));
        QCOMPARE(labelTexts(&page, QStringLiteral("detailTitle")), QStringList{QString::fromUtf8("ፍቅር እስከ መቃብር")});
        QCOMPARE(labelTexts(&page, QStringLiteral("detailCategory")), QStringList{QStringLiteral("1968")});
        QCOMPARE(labelTexts(&page, QStringLiteral("detailPrice")), QStringList{QStringLiteral("ETB 450")});
        QCOMPARE(labelTexts(&page, QStringLiteral("detailFactValue")),
                 (QStringList{QStringLiteral(" 1968 "), QStringLiteral("Like New")}));
        // The item has no cover key, so the placeholder stands in, and it must keep the shape of a
        // real cover.
        QVERIFY(page.cover()->showsPlaceholder());
        // Width to height is 5 to 7, compared by multiplying across to stay in whole numbers. At
        // the largest width, 280, the height is 392.
        QCOMPARE(page.cover()->width() * 7, page.cover()->height() * 5);
        QVERIFY(page.cover()->width() <= 280);
        saveSnapshot(&page, QStringLiteral("catalog_detail"));

        QTest::mouseClick(page.appBar()->backButton(), Qt::LeftButton);
        // The back button must ask the navigator once to pop, and nothing else may have been
        // called before.
        QCOMPARE(navigator->calls, QStringList{QStringLiteral("pop")});
    }

    void detailPageLeavesOutWhatIsMissing()
    {
        CatalogListingDetail detail;
        detail.pageTitle = QStringLiteral("Buyer request");
        detail.item = row("{}");
        CatalogListingDetailPage page(detail);
        QCOMPARE(labelTexts(&page, QStringLiteral("detailTitle")), QStringList{QStringLiteral("Untitled")});
        QVERIFY(labelTexts(&page, QStringLiteral("detailPrice")).isEmpty());
        QVERIFY(labelTexts(&page, QStringLiteral("detailSubtitle")).isEmpty());
        QVERIFY(!page.findChild<QWidget *>(QStringLiteral("detailFacts")));
        // A leading space doesn't make a fact blank, so this one counts.
        QCOMPARE(CatalogListingDetailPage::shownFacts({{QStringLiteral("Year"), QStringLiteral(" 1999")}}).size(), 1);
    }
};

// Builds the program's entry point for the class; the moc output included after it supplies the
// code behind Q_OBJECT.
KIRU_TEST_MAIN(CatalogTest)
#include "tst_catalog.moc"
