#include "core/widgets/feedback/error_view.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/feedback/centered_column.h"

namespace kiru {

ErrorView::ErrorView(const QString &message, std::function<void()> retry, QWidget *parent)
    : QWidget(parent), m_message(new QLabel), m_retry(new QPushButton(QStringLiteral("Retry")))
{
    setObjectName(QStringLiteral("errorView"));
    auto *icon = new QLabel;
    icon->setPixmap(AppIcons::shapePixmap(AppIcons::Shape::cloudOff, 48, AppColors::color(AppColors::kSlate)));
    icon->setAlignment(Qt::AlignCenter);
    icon->setAccessibleName(QStringLiteral("Error"));

    m_message->setObjectName(QStringLiteral("errorMessage"));
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignCenter);
    applyTextStyle(m_message, bodyStyle(TextSize::kBody, QFont::Normal, AppColors::color(AppColors::kInk)));
    setMessage(message);

    m_retry->setObjectName(QStringLiteral("retryButton"));
    m_retry->setProperty("kiruVariant", QStringLiteral("filled"));
    m_retry->setIcon(AppIcons::glyphIcon(Glyph::kRefresh, 16, AppColors::color(AppColors::kDeepNavy)));
    m_retry->setCursor(Qt::PointingHandCursor);
    connect(m_retry, &QPushButton::clicked, this, [this, retry] {
        if (retry)
            retry();
        Q_EMIT retryRequested();
    });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::k2xl, Spacing::k2xl, Spacing::k2xl, Spacing::k2xl);
    column->setSpacing(0);
    column->addStretch();
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addSpacing(Spacing::kMd);
    addCentredText(column, m_message);
    column->addSpacing(Spacing::kLg);
    column->addWidget(m_retry, 0, Qt::AlignHCenter);
    column->addStretch();
}

void ErrorView::setMessage(const QString &message)
{
    m_message->setText(message);
}

QString ErrorView::message() const
{
    return m_message->text();
}

} // namespace kiru

#include "moc_error_view.cpp"
