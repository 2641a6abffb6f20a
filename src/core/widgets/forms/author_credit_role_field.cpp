/*
 * Offers a two-way choice as a pair of hand-painted segments that stand for one boolean. A click
 * stores the choice, refreshes the widgets and then emits changed(); the setters store and refresh
 * without emitting, so a form can set the value without hearing its own change back. What depends
 * on the choice or the enabled state is derived in refresh(), which the constructor calls last,
 * once the widgets exist.
 */
#include "core/widgets/forms/author_credit_role_field.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/forms/form_frames.h"
#include "core/widgets/keyboard_focus.h"

namespace kiru {

namespace {

// One of the two segments: a check mark when selected, the main text in
// Amharic and the English caption under it.
class RoleSegment : public QAbstractButton {
public:
    RoleSegment(const QString &mainText, const QString &caption, QWidget *parent)
        : QAbstractButton(parent), m_main(mainText), m_caption(caption)
    {
        setCheckable(true);
        // The buttons do not exclude each other by themselves; AuthorCreditRoleField::refresh()
        // keeps exactly one checked.
        setAutoExclusive(false);
        // Reached with the Tab key; a mouse click does not move the focus here.
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(46);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The texts are painted, never set as the button's text, so the name is given by hand, as
        // in "Author (ደራሲ)".
        setAccessibleName(caption + QStringLiteral(" (") + mainText + QLatin1Char(')'));
    }

    QSize sizeHint() const override { return {140, 46}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        const bool active = isEnabled();
        const QColor ink = active ? AppColors::color(AppColors::kInk) : AppColors::color(AppColors::kGrey);
        const QColor navy = active ? AppColors::color(AppColors::kNavy) : AppColors::color(AppColors::kGrey);
        if (isChecked())
            painter.fillRect(rect(), AppColors::withOpacity(navy.rgba(), 0.09));

        const QFont mainFont = bodyStyle(TextSize::kEmphasis, isChecked() ? QFont::Bold : QFont::Normal).font();
        const QFont captionFont = bodyStyle(TextSize::kBadge).font();
        // Measured with the font that will be drawn, as the bold of a checked segment changes the
        // width.
        const int mainWidth = QFontMetrics(mainFont).horizontalAdvance(m_main);
        const int captionWidth = QFontMetrics(captionFont).horizontalAdvance(m_caption);
        const int checkWidth = isChecked() ? 20 : 0;
        const int textWidth = qMax(mainWidth, captionWidth);
        // Check mark and texts are centred as one group. At width 200 with texts 60 wide, a
        // checked segment gives (200 - 20 - 60) / 2 = 60: the 14-pixel mark starts at 60 and the
        // texts at 80. Unchecked, the texts start at 70.
        const int left = (width() - checkWidth - textWidth) / 2;
        if (isChecked())
            AppIcons::paintGlyph(painter, QRectF(left, (height() - 14) / 2.0, 14, 14), Glyph::kCheck, navy);

        const QRect textBox(left + checkWidth, 4, textWidth, height() - 8);
        painter.setPen(ink);
        painter.setFont(mainFont);
        // Both lines meet near the middle. At height 46 the text box is 38 high from y 4; the main
        // text sits on the bottom of its upper 21 pixels, and the caption hangs from y 25 in the
        // remaining 17.
        painter.drawText(textBox.adjusted(0, 0, 0, -textBox.height() / 2 + 2), Qt::AlignHCenter | Qt::AlignBottom,
                         m_main);
        painter.setPen(AppColors::color(AppColors::kGrey));
        painter.setFont(captionFont);
        painter.drawText(textBox.adjusted(0, textBox.height() / 2 + 2, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                         m_caption);
    }

private:
    QString m_main;
    QString m_caption;
};

} // namespace

AuthorCreditRoleField::AuthorCreditRoleField(bool isTranslator, bool enabled, QWidget *parent)
    : QWidget(parent), m_isTranslator(isTranslator), m_enabled(enabled)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    m_caption = new QLabel(QStringLiteral("Credited as"), this);
    m_caption->setTextFormat(Qt::PlainText);
    column->addWidget(m_caption);

    auto *box = borderedBox(this, QStringLiteral("creditRoleBox"), 12);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(0);
    m_author = new RoleSegment(QString::fromUtf8("ደራሲ"), QStringLiteral("Author"), box);
    m_author->setObjectName(QStringLiteral("authorSegment"));
    QFrame *line = hairlineRule(box, Qt::Vertical);
    m_translator = new RoleSegment(QString::fromUtf8("ተርጓሚ"), QStringLiteral("Translator"), box);
    m_translator->setObjectName(QStringLiteral("translatorSegment"));
    // Equal stretches make the segments share the width evenly, whatever the length of their
    // texts.
    row->addWidget(m_author, 1);
    row->addWidget(line);
    row->addWidget(m_translator, 1);
    column->addWidget(box);

    m_help = new QLabel(this);
    m_help->setObjectName(QStringLiteral("creditRoleHelp"));
    m_help->setTextFormat(Qt::PlainText);
    m_help->setWordWrap(true);
    applyTextStyle(m_help, bodyStyle(TextSize::kCaption, QFont::Normal, AppColors::color(AppColors::kGrey)));
    column->addWidget(m_help);

    // Both segments end here. There is no comparison with the old value, so clicking the segment
    // already chosen emits changed() again.
    const auto choose = [this](bool translator) {
        if (!m_enabled)
            return;
        m_isTranslator = translator;
        // State and widgets are updated before the signal, so a handler that reads isTranslator()
        // sees the new choice.
        refresh();
        Q_EMIT changed(translator);
    };
    connect(m_author, &QAbstractButton::clicked, this, [choose] { choose(false); });
    connect(m_translator, &QAbstractButton::clicked, this, [choose] { choose(true); });
    refresh();
}

void AuthorCreditRoleField::setTranslator(bool isTranslator)
{
    m_isTranslator = isTranslator;
    refresh();
}

// The choice is kept while disabled; only clicks and colours are affected.
void AuthorCreditRoleField::setInteractive(bool enabled)
{
    m_enabled = enabled;
    refresh();
}

QString AuthorCreditRoleField::helpText() const
{
    return m_help->text();
}

void AuthorCreditRoleField::refresh()
{
    // Qt toggles a checkable button before it emits clicked, so clicking the chosen segment
    // unchecks it. Setting both from m_isTranslator restores it and keeps the two opposite.
    m_author->setChecked(!m_isTranslator);
    m_translator->setChecked(m_isTranslator);
    // Focusing the field goes to the chosen segment.
    setFocusProxy(m_isTranslator ? m_translator : m_author);
    m_author->setEnabled(m_enabled);
    m_translator->setEnabled(m_enabled);
    // The caption's style is reapplied each time because its colour follows the enabled state,
    // slate or grey.
    applyTextStyle(m_caption, bodyStyle(TextSize::kSmall, QFont::DemiBold,
                                        AppColors::color(m_enabled ? AppColors::kSlate : AppColors::kGrey)));
    m_help->setText(m_isTranslator
                        ? QString::fromUtf8("The listing will credit this name as \u201Cተርጓሚ\u201D.")
                        : QString::fromUtf8("The listing will credit this name as the author, \u201Cby\u201D."));
}

} // namespace kiru

#include "moc_author_credit_role_field.cpp"
