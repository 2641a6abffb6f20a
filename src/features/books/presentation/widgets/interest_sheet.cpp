#include "features/books/presentation/widgets/interest_sheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/theme/app_colors.h"
#include "core/theme/app_theme.h"
#include "core/widgets/modal_bottom_sheet.h"

namespace kiru {

namespace {

using namespace AppColors;

QLabel *caption(const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setBuddy(buddy);
    applyTextStyle(label, bodyStyle(13, QFont::DemiBold, color(kSlate)));
    buddy->setAccessibleName(text);
    return label;
}

} // namespace

std::optional<double> offeredPriceOf(const QString &offer)
{
    bool ok = false;
    const double value = offer.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

InterestSheet::InterestSheet(QWidget *parent) : QFrame(parent), m_offer(new QLineEdit), m_message(new QPlainTextEdit)
{
    setObjectName(QStringLiteral("interestSheet"));
    auto *heading = new QLabel(QStringLiteral("I'm interested"));
    heading->setTextFormat(Qt::PlainText);
    applyTextStyle(heading, AppTheme::light().style(TextRole::titleLarge));
    auto *line = new QLabel(QStringLiteral("Tell the seller about your interest. Optional offer price."));
    line->setTextFormat(Qt::PlainText);
    line->setWordWrap(true);
    applyTextStyle(line, bodyStyle(13.5, QFont::Normal, color(kSlate)));

    m_offer->setObjectName(QStringLiteral("interestOffer"));
    m_offer->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_message->setObjectName(QStringLiteral("interestMessage"));
    m_message->setTabChangesFocus(true);
    const int lineHeight = m_message->fontMetrics().lineSpacing();
    m_message->setFixedHeight(3 * lineHeight + 26);

    auto *send = new QPushButton(QStringLiteral("Send interest"));
    send->setObjectName(QStringLiteral("interestSend"));
    send->setProperty("kiruVariant", QStringLiteral("filled"));
    send->setFixedHeight(48);
    send->setCursor(Qt::PointingHandCursor);
    send->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("interestCancel"));
    cancel->setProperty("kiruVariant", QStringLiteral("text"));
    cancel->setCursor(Qt::PointingHandCursor);
    connect(send, &QPushButton::clicked, this, [this] { Q_EMIT sent(draft()); });
    connect(cancel, &QPushButton::clicked, this, &InterestSheet::cancelled);
    connect(m_offer, &QLineEdit::returnPressed, send, &QPushButton::click);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(0);
    column->addWidget(heading);
    column->addSpacing(6);
    column->addWidget(line);
    column->addSpacing(16);
    column->addWidget(caption(QStringLiteral("Offer price (ETB, optional)"), m_offer));
    column->addSpacing(6);
    column->addWidget(m_offer);
    column->addSpacing(12);
    column->addWidget(caption(QStringLiteral("Message"), m_message));
    column->addSpacing(6);
    column->addWidget(m_message);
    column->addSpacing(18);
    column->addWidget(send);
    column->addSpacing(6);
    column->addWidget(cancel);
}

InterestDraft InterestSheet::draft() const
{
    return {m_offer->text(), m_message->toPlainText()};
}

QSize InterestSheet::sizeHint() const
{
    return QSize(560, layout()->sizeHint().height());
}

void InterestSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    panel.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, 16), 16, 16);
    painter.fillPath(panel, color(kSurface));
}

void showInterestSheet(QWidget *context, std::function<void(std::optional<InterestDraft>)> done)
{
    auto *panel = new InterestSheet;
    ModalBottomSheet *sheet = openSheetForResult(context, panel, &InterestSheet::sent, std::move(done));
    QObject::connect(panel, &InterestSheet::cancelled, sheet, [sheet] { sheet->close(false); });
    panel->offerField()->setFocus();
}

} // namespace kiru
