/*
 * Checks labels that remember their measures against independent references: wrapLines and a plain
 * QLabel. The two measuring tests ask for heights at several widths, apply one change of text,
 * font or style sheet, and ask again at the same widths, so a stale measure shows up as a
 * mismatch. The drawing test compares whole pictures of a clamped and a plain label holding the
 * same lines.
 */
#include <QLabel>
#include <QtTest>
#include <functional>

#include "core/widgets/clamped_label.h"
#include "core/widgets/text_lines.h"
#include "core/widgets/word_wrapped_label.h"
#include "support/test_main.h"
#include "widget_test_support.h"

using namespace kiru;
using namespace kiru::test;

namespace {

const QString kShortText = QStringLiteral("A short note on a good copy.");
const QString kLongText = QStringLiteral("A short list of the novels that shaped modern literature, with a line or two "
                                         "on each and where to find a good copy without paying collector prices, "
                                         "and a word on the translations worth reading.");
const QList<int> kWidths = {60, 140, 260, 420};

using LabelChange = std::function<void(QLabel &)>;

// The texts remember their measures per width; a change after the widths
// were asked must be measured anew.
void addChanges()
{
    QTest::addColumn<LabelChange>("change");
    QTest::newRow("text") << LabelChange([](QLabel &label) {
        // A ClampedLabel takes its whole text through setFullText, since its text() holds the
        // lines already wrapped for the current width. Other labels take the plain setter.
        if (auto *clamped = qobject_cast<ClampedLabel *>(&label))
            clamped->setFullText(kShortText);
        else
            label.setText(kShortText);
    });
    QTest::newRow("font") << LabelChange([](QLabel &label) {
        QFont font = label.font();
        // Scales the present size, so 10 pt becomes 16 pt; the lines get wider and taller and old
        // heights no longer fit.
        font.setPointSizeF(font.pointSizeF() * 1.6);
        label.setFont(font);
    });
    QTest::newRow("style sheet") << LabelChange(
        [](QLabel &label) { label.setStyleSheet(QStringLiteral("QLabel { font-size: 21px; }")); });
}

} // namespace

class TextLabelsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { installTheme(); }

    void clampedLabelMeasuresItsPresentTextAndFont_data() { addChanges(); }
    void clampedLabelMeasuresItsPresentTextAndFont()
    {
        QFETCH(LabelChange, change);
        QWidget window;
        auto *label = new ClampedLabel(kLongText, 3, &window);
        window.show();
        // The results are dropped on purpose: this only makes the label measure these widths
        // before the change.
        for (int width : kWidths)
            label->heightForWidth(width);
        change(*label);
        // A style sheet's font reaches font() when the widget is polished, and the expected lines
        // below are computed from font().
        label->ensurePolished();
        for (int width : kWidths) {
            const QStringList lines = wrapLines(label->fullText(), label->font(), width, 3);
            // The height is the number of lines, at most three, times the line spacing: three
            // lines at a spacing of 20 give 60.
            QCOMPARE(label->heightForWidth(width), int(lines.size()) * label->fontMetrics().lineSpacing());
        }
        // Index 1 is the width 140. After the resize text() must hold the lines for that width,
        // joined by line feeds.
        label->resize(kWidths.at(1), 200);
        QCOMPARE(label->text(), wrapLines(label->fullText(), label->font(), kWidths.at(1), 3).join(u'\n'));
    }

    // A clamped label draws its lines itself, from a layout it keeps: the
    // picture is a plain label's with the same lines, centred down in a tall
    // box and cut in a short one.
    void clampedLabelDrawsAsAPlainLabel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("styleSheet");
        QTest::newRow("lines in a tall box") << kLongText << QSize(260, 120) << QString();
        QTest::newRow("lines in a short box") << kLongText << QSize(260, 30) << QString();
        QTest::newRow("one line") << kShortText << QSize(420, 40) << QString();
        QTest::newRow("styled") << kLongText << QSize(200, 90)
                                << QStringLiteral("QLabel { color: #8a2be2; font-size: 15px; background: #fafafa; }");
    }
    void clampedLabelDrawsAsAPlainLabel()
    {
        QFETCH(QString, text);
        QFETCH(QSize, size);
        QFETCH(QString, styleSheet);
        QWidget window;
        // Set on the window so that both labels inherit the same rules.
        window.setStyleSheet(styleSheet);
        auto *clamped = new ClampedLabel(text, 3, &window);
        auto *plain = new QLabel(&window);
        // Keeps QLabel from guessing a rich text format from the content.
        plain->setTextFormat(Qt::PlainText);
        window.show();
        clamped->resize(size);
        // The clamped label must have its final size first, because its text() depends on the
        // width; the plain label then gets those line breaks ready made and does no wrapping of
        // its own.
        plain->setText(clamped->text());
        plain->resize(size);
        QCOMPARE(clamped->grab().toImage(), plain->grab().toImage());
    }

    void wordWrappedLabelMeasuresAsAWrappedLabel_data() { addChanges(); }
    void wordWrappedLabelMeasuresAsAWrappedLabel()
    {
        QFETCH(LabelChange, change);
        QWidget window;
        auto *label = new WordWrappedLabel(kLongText, &window);
        auto *plain = new QLabel(kLongText, &window);
        plain->setTextFormat(Qt::PlainText);
        plain->setWordWrap(true);
        window.show();
        // Compares the heights before the change and also makes the label measure each width once.
        for (int width : kWidths)
            QCOMPARE(label->heightForWidth(width), plain->heightForWidth(width));
        change(*label);
        change(*plain);
        label->ensurePolished();
        plain->ensurePolished();
        for (int width : kWidths)
            QCOMPARE(label->heightForWidth(width), plain->heightForWidth(width));
        // Margins change after the widths were measured. Left and right they take 2 x 7 + 3 + 5 =
        // 22 pixels, so a width of 140 leaves 118 for the text; top and bottom they add 14 + 2 + 4
        // = 20 to the height.
        label->setMargin(7);
        plain->setMargin(7);
        label->setContentsMargins(3, 2, 5, 4);
        plain->setContentsMargins(3, 2, 5, 4);
        for (int width : kWidths)
            QCOMPARE(label->heightForWidth(width), plain->heightForWidth(width));
    }
};

KIRU_TEST_MAIN(TextLabelsTest)
#include "tst_text_labels.moc"
