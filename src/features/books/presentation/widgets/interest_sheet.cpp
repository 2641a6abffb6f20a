/*
 * Collects a buyer's optional offer price and message and hands them over as one InterestDraft.
 * The constructor builds both fields and wires Enter in the price field and the send button to the
 * same `sent` signal, while Cancel emits `cancelled`. The panel does not close itself:
 * showInterestSheet ties both signals to the modal sheet that holds it. The texts go out as typed,
 * with no check that the price is a number.
 */
#include "features/books/presentation/widgets/interest_sheet.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/app_theme.h"
#include "core/theme/spacing.h"
#include "core/widgets/forms/custom_button.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/modal_bottom_sheet.h"

namespace kiru {

InterestSheet::InterestSheet(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("interestSheet"));
    auto *heading = new QLabel(QStringLiteral("I'm interested"));
    setAccessibleName(heading->text());
    heading->setTextFormat(Qt::PlainText);
    applyTextStyle(heading, AppTheme::light().style(TextRole::titleLarge));
    auto *line = new QLabel(QStringLiteral("Tell the seller about your interest. Optional offer price."));
    line->setTextFormat(Qt::PlainText);
    line->setWordWrap(true);
    applyTextStyle(line, bodyStyle(13.5, QFont::Normal, AppColors::color(AppColors::kSlate)));

    KiruTextFieldOptions offer;
    offer.label = QStringLiteral("Offer price (ETB, optional)");
    offer.keyboardType = KeyboardType::decimal;
    offer.textInputAction = TextInputAction::done;
    // Enter in the price field sends the whole draft, message included, just as the button does.
    // The submitted text is ignored because draft() reads both fields itself.
    offer.onFieldSubmitted = [this](const QString &) { Q_EMIT sent(draft()); };
    m_offer = new KiruTextField(std::move(offer));
    m_offer->setObjectName(QStringLiteral("interestOffer"));
    KiruTextFieldOptions message;
    message.label = QStringLiteral("Message");
    message.maxLines = 3;
    m_message = new KiruTextField(std::move(message));
    m_message->setObjectName(QStringLiteral("interestMessage"));

    auto *send = new CustomButton(QStringLiteral("Send interest"));
    send->setObjectName(QStringLiteral("interestSend"));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("interestCancel"));
    cancel->setProperty("kiruVariant", QStringLiteral("text"));
    cancel->setCursor(Qt::PointingHandCursor);
    connect(send, &QPushButton::clicked, this, [this] { Q_EMIT sent(draft()); });
    connect(cancel, &QPushButton::clicked, this, &InterestSheet::cancelled);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::kXl, Spacing::kXl, Spacing::kXl, Spacing::kXl);
    column->setSpacing(0);
    column->addWidget(heading);
    column->addSpacing(6);
    column->addWidget(line);
    column->addSpacing(Spacing::kLg);
    column->addWidget(m_offer);
    column->addSpacing(Spacing::kMd);
    column->addWidget(m_message);
    column->addSpacing(18);
    column->addWidget(send);
    column->addSpacing(6);
    column->addWidget(cancel);
}

InterestDraft InterestSheet::draft() const
{
    return {m_offer->text(), m_message->text()};
}

QSize InterestSheet::sizeHint() const
{
    // The height comes from the layout, so it follows the labels and fields; only the preferred
    // width is fixed.
    return QSize(560, layout()->sizeHint().height());
}

void InterestSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    // The shape reaches 16 px below the widget, which clips its lower corners away: at a height of
    // 300 the bottom arcs run from 300 to 316, so only the top corners look round.
    panel.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, 16), 16, 16);
    painter.fillPath(panel, AppColors::color(AppColors::kSurface));
}

void showInterestSheet(QWidget *context, std::function<void(std::optional<InterestDraft>)> done)
{
    auto *panel = new InterestSheet;
    ModalBottomSheet *sheet = openSheetForResult(context, panel, &InterestSheet::sent, std::move(done));
    // With the sheet as the connection's context, the lambda can't run on a sheet that has already
    // been destroyed.
    QObject::connect(panel, &InterestSheet::cancelled, sheet, [sheet] { sheet->close(false); });
    panel->offerField()->editor()->setFocus();
}

} // namespace kiru

#include "moc_interest_sheet.cpp"
