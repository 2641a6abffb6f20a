#include "core/widgets/feedback/empty_view.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/brand/kiru_brand_icon.h"
#include "core/widgets/feedback/centered_column.h"

namespace kiru {

EmptyView::EmptyView(const QString &message, std::optional<char16_t> icon, QWidget *parent)
    : QWidget(parent), m_message(new QLabel(message))
{
    setObjectName(QStringLiteral("emptyView"));
    const QColor slate = AppColors::color(AppColors::kSlate);
    QWidget *picture = nullptr;
    if (icon) {
        auto *label = new QLabel;
        label->setPixmap(AppIcons::glyphPixmap(*icon, 48, slate));
        picture = label;
    } else {
        m_brand = new KiruBrandIcon(48);
        m_brand->setForeground(true);
        m_brand->setColor(slate);
        m_brand->setIconOpacity(0.55);
        picture = m_brand;
    }

    m_message->setObjectName(QStringLiteral("emptyMessage"));
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignCenter);
    applyTextStyle(m_message, bodyStyle(TextSize::kBody, QFont::Normal, slate));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::k2xl, Spacing::k2xl, Spacing::k2xl, Spacing::k2xl);
    column->setSpacing(0);
    column->addStretch();
    column->addWidget(picture, 0, Qt::AlignHCenter);
    column->addSpacing(Spacing::kMd);
    addCentredText(column, m_message);
    column->addStretch();
}

QString EmptyView::message() const
{
    return m_message->text();
}

} // namespace kiru

#include "moc_empty_view.cpp"
