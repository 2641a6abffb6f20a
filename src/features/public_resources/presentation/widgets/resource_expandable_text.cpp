#include "features/public_resources/presentation/widgets/resource_expandable_text.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/widgets/text_lines.h"

namespace kiru {

namespace {

// QTextLayout breaks lines only at a line separator, not at "\n".
QString withLineSeparators(QString text)
{
    return text.replace(QLatin1Char('\n'), QChar::LineSeparator);
}

} // namespace

ResourceExpandableText::ResourceExpandableText(const QString &text, std::optional<TextStyle> style, int maxLines,
                                               QWidget *parent)
    : QWidget(parent), m_text(text), m_maxLines(maxLines), m_label(new QLabel(this)),
      m_toggle(new QPushButton(QStringLiteral("Read more"), this))
{
    setObjectName(QStringLiteral("resourceExpandableText"));
    m_label->setObjectName(QStringLiteral("resourceExpandableTextBody"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The collapsed lines are cut to the width already; the label must not
    // ask for the widest one.
    m_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    applyTextStyle(m_label, style.value_or(openSansBody(AppColors::color(AppColors::kInk))));
    m_toggle->setObjectName(QStringLiteral("resourceReadMore"));
    m_toggle->setProperty("kiruVariant", QStringLiteral("text"));
    m_toggle->setStyleSheet(QStringLiteral("QPushButton#resourceReadMore { padding: 0; min-height: 0; }"));
    m_toggle->setCursor(Qt::PointingHandCursor);
    m_toggle->hide();
    connect(m_toggle, &QPushButton::clicked, this, &ResourceExpandableText::toggle);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(m_label);
    column->addWidget(m_toggle, 0, Qt::AlignLeft);
    relayout();
}

QString ResourceExpandableText::shownText() const
{
    return m_label->text();
}

void ResourceExpandableText::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
        relayout();
}

void ResourceExpandableText::relayout()
{
    // The label spans the whole widget.
    const qreal available = width();
    const QString text = withLineSeparators(m_text);
    QStringList lines = available > 0 ? wrapLines(text, m_label->font(), available, m_maxLines + 1) : QStringList();
    const bool overflows = lines.size() > m_maxLines;
    if (m_expanded || !overflows) {
        m_label->setWordWrap(true);
        m_label->setText(m_text);
    } else {
        // The last line shown ends in "…" also when the rest would fit on
        // it (the rest starts on a line of its own).
        lines = lines.mid(0, m_maxLines);
        const QFontMetricsF metrics(m_label->font());
        lines.last() = metrics.elidedText(lines.last() + QChar(0x2026), Qt::ElideRight, available);
        m_label->setWordWrap(false);
        m_label->setText(lines.join(QLatin1Char('\n')));
    }
    if (overflows == m_overflows)
        return;
    // The button comes and goes after this layout pass, not inside it.
    QTimer::singleShot(0, this, [self = QPointer<ResourceExpandableText>(this), overflows] {
        if (!self || self->m_overflows == overflows)
            return;
        self->m_overflows = overflows;
        self->m_toggle->setVisible(overflows);
    });
}

void ResourceExpandableText::toggle()
{
    m_expanded = !m_expanded;
    m_toggle->setText(m_expanded ? QStringLiteral("Read less") : QStringLiteral("Read more"));
    relayout();
}

} // namespace kiru

#include "moc_resource_expandable_text.cpp"
