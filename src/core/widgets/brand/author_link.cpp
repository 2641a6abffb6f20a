/*
 * Keeps a clickable author name in step with its inputs and paints it with a chevron behind the
 * text. The setters store their value and end in refresh(), which derives the drawn text, style
 * and visibility from the stored fields. A click resolves targetLocation() at that moment, so it
 * follows the latest setAuthor() call.
 */
#include "core/widgets/brand/author_link.h"

#include <QPainter>
#include <QtMath>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/text_sizes.h"
#include "core/utils/value_text.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/keyboard_focus.h"

namespace kiru {

namespace {
constexpr qreal kGap = 2;
}

AuthorLink::AuthorLink(QWidget *parent)
    : QAbstractButton(parent),
      m_base(bodyStyle(TextSize::kEmphasis, QFont::Normal, AppColors::color(AppColors::kSlate)))
{
    setObjectName(QStringLiteral("authorLink"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] {
        const QString location = targetLocation();
        if (!location.isEmpty())
            appPush(this, location);
    });
    refresh();
}

void AuthorLink::setAuthor(const std::optional<QString> &name, std::optional<int> authorId)
{
    // A missing name and one of blanks both end up empty here, which isShown() reads as nothing to
    // show.
    m_name = name.value_or(QString()).trimmed();
    m_authorId = authorId;
    refresh();
}

void AuthorLink::setPrefix(const QString &prefix)
{
    m_prefix = prefix;
    refresh();
}

void AuthorLink::setVerifiedKind(const std::optional<QString> &kind)
{
    m_text.kind = kind;
    refresh();
}

void AuthorLink::setBaseStyle(const TextStyle &style)
{
    m_base = style;
    refresh();
}

QString AuthorLink::targetLocation() const
{
    if (m_name.isEmpty())
        return {};
    // An id of 0 or below counts as no id: id 7 gives /authors/7, while id 0 falls through to the
    // search by name.
    if (m_authorId && *m_authorId > 0)
        return QStringLiteral("/authors/") + QString::number(*m_authorId);
    return QStringLiteral("/books?author=") + encodeUriComponent(m_name);
}

void AuthorLink::refresh()
{
    m_text.name = m_name.isEmpty() ? QString() : m_prefix + m_name;
    m_text.style = m_base.withColor(AppColors::color(AppColors::kNavy)).withWeight(QFont::DemiBold);
    setText(m_text.name);
    setAccessibleName(m_text.name);
    // Visibility follows the name, so a caller's own hide() is undone by the next setter call
    // while a name is set.
    setVisible(isShown());
    updateGeometry();
    update();
}

QSize AuthorLink::sizeHint() const
{
    if (!isShown())
        return QSize(0, 0);
    const qreal height = qMax(m_text.style.lineAdvance(), chevronSize());
    return QSize(qCeil(m_text.naturalWidth() + kGap + chevronSize()), qCeil(height) + 2);
}

QSize AuthorLink::minimumSizeHint() const
{
    if (!isShown())
        return QSize(0, 0);
    return QSize(qCeil(chevronSize() + 40), sizeHint().height());
}

void AuthorLink::paintEvent(QPaintEvent *)
{
    if (!isShown())
        return;
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    if (isDown() || underMouse() || hasKeyboardFocus(this)) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppColors::withOpacity(AppColors::kNavy, isDown() ? 0.10 : 0.05));
        painter.drawRoundedRect(QRectF(rect()), 4, 4);
    }
    const qreal chevron = chevronSize();
    const QRectF textBox(0, 0, width() - kGap - chevron, height());
    m_text.paint(painter, textBox, Qt::AlignLeft);
    // The chevron follows the text, or stays at the right edge when the text is too long. At width
    // 100 with a chevron of 17 the text box is 81: a text of 50 puts the chevron at 52, one of 120
    // puts it at 83.
    const qreal textEnd = qMin(textBox.width(), m_text.naturalWidth());
    AppIcons::paintGlyph(painter, QRectF(textEnd + kGap, (height() - chevron) / 2, chevron, chevron),
                         Glyph::kAngleRight, AppColors::color(AppColors::kNavy));
}

} // namespace kiru

#include "moc_author_link.cpp"
