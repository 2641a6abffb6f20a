/*
 * Checks the theme at two levels: the values it hands out (text styles, colours, component
 * settings) and what Qt really draws with them. The drawing checks inspect the glyph runs of a
 * laid-out text, the alpha of an icon's pixels and single pixels grabbed from a shown window. The
 * theme and the fonts are application-wide state, set up once before the first test and relied on
 * by the ones after it, so no test installs them itself.
 */
#include <QApplication>
#include <QFontDatabase>
#include <QLineEdit>
#include <QRawFont>
#include <QStyle>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QtTest>

#include "core/theme/app_colors.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_icons.h"
#include "core/theme/app_theme.h"
#include "core/theme/icon_glyphs.h"
#include "support/test_main.h"

using namespace kiru;

class ThemeTest : public QObject {
    Q_OBJECT

private:
    // The families of the fonts that actually draw the text.
    static QStringList drawingFamilies(const QString &text, const QFont &font)
    {
        // Glyph runs exist only once a line has been created between beginLayout() and
        // endLayout(). Font fallback has been applied by then, so the runs name the fonts used
        // rather than the one requested.
        QTextLayout layout(text, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        QStringList families;
        for (const QGlyphRun &run : layout.glyphRuns())
            families << run.rawFont().familyName();
        // A text can split into several runs of one font, so repeated families are dropped. A
        // single entry then means that one face drew the whole text.
        families.removeDuplicates();
        return families;
    }

    static QColor pixelAt(QWidget *widget, QPoint point)
    {
        // The grabbed image is in device pixels while the point is in widget coordinates, hence
        // the scaling. At a ratio of 2, the point (150, 1) reads the pixel (300, 2).
        return widget->grab().toImage().pixelColor(point * widget->devicePixelRatioF());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Qt Test calls this slot once before the first test, and a failure here keeps the tests
        // from running without their fonts.
        AppTheme::install(*qApp);
        QVERIFY(AppFonts::load());
    }

    void embeddedFontsAreRegistered_data()
    {
        QTest::addColumn<QString>("family");
        QTest::newRow("body") << QString::fromLatin1(AppFonts::kBodyFamily);
        QTest::newRow("display") << QString::fromLatin1(AppFonts::kDisplayFamily);
        QTest::newRow("ethiopic") << QString::fromLatin1(AppFonts::kEthiopicFamily);
        QTest::newRow("icons") << QString::fromLatin1(AppFonts::kIconFamily);
    }
    void embeddedFontsAreRegistered()
    {
        QFETCH(QString, family);
        QVERIFY2(QFontDatabase::hasFamily(family), qPrintable(family));
    }

    void iconFontHasTheBookAndTrophyGlyphs()
    {
        const QRawFont face = AppFonts::iconFace(24);
        QVERIFY(face.isValid());
        QCOMPARE(face.familyName(), QString::fromLatin1(AppFonts::kIconFamily));
        // QRawFont asks this one face and never falls back, so a glyph borrowed from another font
        // cannot satisfy the check.
        QVERIFY(face.supportsCharacter(QChar(Glyph::kBook)));
        QVERIFY(face.supportsCharacter(QChar(Glyph::kTrophy)));
    }

    // Icons come from one face at every size: each is drawn at the size
    // asked for and centred in its square.
    void glyphsAreDrawnCentredAtTheSizeAsked_data()
    {
        QTest::addColumn<qreal>("size");
        QTest::newRow("14") << qreal(14);
        QTest::newRow("20") << qreal(20);
        QTest::newRow("28.5") << qreal(28.5);
    }
    void glyphsAreDrawnCentredAtTheSizeAsked()
    {
        QFETCH(qreal, size);
        QCOMPARE(AppFonts::iconFace(size).pixelSize(), size);
        const QImage image = AppIcons::glyphPixmap(Glyph::kBook, size, Qt::black).toImage();
        // Starts as a null rectangle and grows to the smallest box around the drawn pixels.
        // Uniting a null rectangle with another gives the other one, so the first inked pixel sets
        // the box.
        QRect inked;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Faint antialiased edges, with an alpha of 64 or less, do not count as ink and so
                // cannot widen the box.
                if (qAlpha(image.pixel(x, y)) > 64)
                    inked |= QRect(x, y, 1, 1);
            }
        }
        QVERIFY(!inked.isEmpty());
        // The book fills most of the width and sits in the middle.
        QVERIFY2(inked.width() >= image.width() * 0.6, qPrintable(QString::number(inked.width())));
        const QPointF middle = QRectF(image.rect()).center();
        // The horizontal tolerance is a fixed 1.5 pixels, while the vertical one grows with the
        // image: a height of 20 allows 3 pixels.
        QVERIFY(qAbs(QRectF(inked).center().x() - middle.x()) <= 1.5);
        QVERIFY(qAbs(QRectF(inked).center().y() - middle.y()) <= image.height() * 0.15);
    }

    void amharicTextFallsBackToTheEmbeddedEthiopicFace()
    {
        const QString amharic = QStringLiteral("ፍቅር");
        const QStringList ethiopic{QString::fromLatin1(AppFonts::kEthiopicFamily)};
        QCOMPARE(drawingFamilies(amharic, AppFonts::body(14)), ethiopic);
        QCOMPARE(drawingFamilies(amharic, AppFonts::display(24)), ethiopic);
        // The counter-check: Latin text must stay with the body face, so the Ethiopic one is used
        // only where it is needed.
        QCOMPARE(drawingFamilies(QStringLiteral("Fikir"), AppFonts::body(14)),
                 QStringList{QString::fromLatin1(AppFonts::kBodyFamily)});
    }

    void fractionalSizesAreKept()
    {
        const QFont font = AppFonts::body(14.5);
        // QFontInfo reports whole pixels, so 14.5 may come back as 14 or 15, and the tolerance
        // accepts both.
        QVERIFY(qAbs(QFontInfo(font).pixelSize() - 14.5) <= 0.5);
        QCOMPARE(QFontInfo(AppFonts::body(14)).pixelSize(), 14);
        // pointSizeF() is -1 for a font sized in pixels, so a positive value shows that the size
        // was set in points, which can hold fractions.
        QVERIFY(AppFonts::body(14).pointSizeF() > 0);
    }

    void textTheme_data()
    {
        QTest::addColumn<TextRole>("role");
        QTest::addColumn<bool>("display");
        QTest::addColumn<int>("weight");
        QTest::addColumn<QRgb>("color");
        QTest::newRow("displayLarge") << TextRole::displayLarge << true << 700 << AppColors::kInk;
        QTest::newRow("displaySmall") << TextRole::displaySmall << true << 600 << AppColors::kInk;
        QTest::newRow("headlineMedium") << TextRole::headlineMedium << true << 700 << AppColors::kInk;
        QTest::newRow("headlineSmall") << TextRole::headlineSmall << true << 600 << AppColors::kInk;
        QTest::newRow("titleLarge") << TextRole::titleLarge << true << 700 << AppColors::kInk;
        QTest::newRow("titleMedium") << TextRole::titleMedium << false << 600 << AppColors::kInk;
        QTest::newRow("labelLarge") << TextRole::labelLarge << false << 600 << AppColors::kInk;
        QTest::newRow("bodyMedium") << TextRole::bodyMedium << false << 400 << AppColors::kInk;
        QTest::newRow("bodySmall") << TextRole::bodySmall << false << 400 << AppColors::kSlate;
    }
    void textTheme()
    {
        QFETCH(TextRole, role);
        QFETCH(bool, display);
        QFETCH(int, weight);
        QFETCH(QRgb, color);
        const TextStyle style = AppTheme::light().style(role);
        // Only the first family is compared, which leaves the fallbacks behind it free to change.
        QCOMPARE(style.families.first(),
                 QString::fromLatin1(display ? AppFonts::kDisplayFamily : AppFonts::kBodyFamily));
        QCOMPARE(style.weight, weight);
        QCOMPARE(style.color, AppColors::color(color));
    }

    void schemeAndComponents()
    {
        const AppTheme theme = AppTheme::light();
        QCOMPARE(theme.primary, AppColors::color(AppColors::kNavy));
        QCOMPARE(theme.onSecondary, AppColors::color(AppColors::kDeepNavy));
        QCOMPARE(theme.palette.color(QPalette::Window), AppColors::color(AppColors::kPageBackground));
        QCOMPARE(theme.appBar.elevation, 0.0);
        QCOMPARE(theme.appBar.titleStyle.size, 20.0);
        QCOMPARE(theme.input.focusedBorder, fieldBorder(AppColors::color(AppColors::kNavy), 1.6));
        QCOMPARE(theme.input.errorBorder, fieldBorder(AppColors::color(AppColors::kErrorRed)));
        // QCOMPARE needs the same type on both sides, hence the float literal, and it compares
        // floats approximately, so a rounded alpha still matches.
        QCOMPARE(theme.navigationBar.indicator.alphaF(), 0.2f);
        QCOMPARE(theme.navigationBar.unselectedIcon, AppColors::color(AppColors::kNavIconGrey));
    }

    // The field's border is hairline at rest, navy while focused, red when
    // marked as failing validation.
    void fieldBorderFollowsFocusAndError()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *field = new QLineEdit;
        auto *other = new QLineEdit;
        layout->addWidget(field);
        layout->addWidget(other);
        window.resize(300, 160);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // The middle of the top edge lies on the border itself and away from the corners.
        const QPoint edge(field->width() / 2, 0);
        // The other field takes the focus first, so that the one being measured is at rest.
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        QCOMPARE(pixelAt(field, edge), AppColors::color(AppColors::kHairline));

        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        QCOMPARE(pixelAt(field, edge), AppColors::color(AppColors::kNavy));
        // The focused border is 1.6 wide and must colour the second row as well as the first.
        QCOMPARE(pixelAt(field, edge + QPoint(0, 1)), AppColors::color(AppColors::kNavy));

        other->setFocus();
        // Changing a dynamic property does not make the style match its rules again. Unpolishing
        // and polishing the field forces that, and without it the old border would remain.
        field->setProperty("kiruError", true);
        field->style()->unpolish(field);
        field->style()->polish(field);
        QCOMPARE(pixelAt(field, edge), AppColors::color(AppColors::kErrorRed));
    }
};

KIRU_TEST_MAIN(ThemeTest)
#include "tst_core_theme.moc"
