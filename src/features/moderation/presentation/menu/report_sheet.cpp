/*
 * Builds the report form and sends what the user picked. showReportSheet() puts a ReportSheet into
 * a modal sheet and waits for its reported signal. A click on the submit button runs submit(),
 * which finds the reason from the checked radio button, locks the form and awaits the data source.
 * Success emits reported with the reply text; a failure unlocks the form so the user can try
 * again. The busy flag and a guarded pointer to the sheet cover what may happen during the wait.
 */
#include "features/moderation/presentation/menu/report_sheet.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <memory>
#include <utility>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_theme.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/forms/custom_button.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/modal_bottom_sheet.h"
#include "core/widgets/snack_bar.h"
#include "features/moderation/data/datasources/moderation_remote_data_source.h"
#include "features/moderation/presentation/moderation_outcome.h"

namespace kiru {

namespace {

using namespace AppColors;

constexpr int kReportSheetWidth = 560;
constexpr int kReportSheetRadius = 16;

QWidget *reportGrabHandle()
{
    auto *handle = new QFrame;
    handle->setObjectName(QStringLiteral("reportGrabHandle"));
    handle->setFixedSize(40, 4);
    handle->setStyleSheet(QStringLiteral("QFrame#reportGrabHandle { background: %1; border-radius: 2px; }")
                              .arg(color(kHairline).darker(115).name()));
    return handle;
}

QRadioButton *reportReasonTile(const ReportReason &reason)
{
    auto *tile = new QRadioButton(reason.label);
    tile->setObjectName(QStringLiteral("reportReason_") + reason.code);
    tile->setCursor(Qt::PointingHandCursor);
    tile->setFont(bodyStyle(TextSize::kBody).font());
    // The selector uses the object name, for example QRadioButton#reportReason_spam, so the name
    // has to be set before the style is put together.
    tile->setStyleSheet(QStringLiteral("QRadioButton#%1 { padding: 9px 4px; spacing: 12px; color: %2; }")
                            .arg(tile->objectName(), color(kInk).name()));
    return tile;
}

} // namespace

ReportSheet::ReportSheet(ReportTarget target, QWidget *parent)
    : QFrame(parent), m_target(std::move(target)), m_scroll(new QScrollArea(this)), m_content(new QWidget),
      m_group(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("reportSheet"));
    setAccessibleName(QStringLiteral("Report content"));

    auto *heading = new QLabel(QStringLiteral("Report content"));
    heading->setObjectName(QStringLiteral("reportTitle"));
    heading->setTextFormat(Qt::PlainText);
    applyTextStyle(heading, AppTheme::light().style(TextRole::titleLarge));
    auto *line = new QLabel(QStringLiteral("Tell us what is wrong. Our moderators review every report."));
    line->setTextFormat(Qt::PlainText);
    line->setWordWrap(true);
    applyTextStyle(line, bodyStyle(13.5, QFont::Normal, color(kSlate)));

    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(Spacing::kXl, Spacing::kMd, Spacing::kXl, Spacing::kXl);
    column->setSpacing(0);
    column->addWidget(reportGrabHandle(), 0, Qt::AlignHCenter);
    column->addSpacing(Spacing::kLg);
    column->addWidget(heading);
    column->addSpacing(6);
    column->addWidget(line);
    column->addSpacing(Spacing::kMd);

    const QList<ReportReason> &reasons = reportReasons();
    for (int i = 0; i < reasons.size(); ++i) {
        QRadioButton *tile = reportReasonTile(reasons[i]);
        // The list index is the button id: with the third tile checked, checkedId() gives 2 and
        // chosenReason() returns "hate_speech". No tile is checked at the start, so the user has
        // to choose.
        m_group->addButton(tile, i);
        m_reasons.append(tile);
        column->addWidget(tile);
    }

    KiruTextFieldOptions details;
    details.label = QStringLiteral("More detail (optional)");
    details.hint = QStringLiteral("Anything that helps us understand the problem");
    details.maxLines = 3;
    details.textCapitalization = TextCapitalization::sentences;
    m_details = new KiruTextField(std::move(details));
    m_details->setObjectName(QStringLiteral("reportDetails"));
    column->addSpacing(Spacing::kMd);
    column->addWidget(m_details);

    m_submit = new CustomButton(QStringLiteral("Submit report"));
    m_submit->setObjectName(QStringLiteral("reportSubmit"));
    m_submit->setFixedHeight(48);
    m_submit->setStyleSheet(QStringLiteral("QPushButton#reportSubmit { background: %1; color: white; border: none;"
                                           " border-radius: 12px; }"
                                           " QPushButton#reportSubmit:disabled { background: %2; }")
                                .arg(color(kErrorRed).name(), withOpacity(kErrorRed, 0.6).name(QColor::HexArgb)));
    // The task from submit() is dropped here; the coroutine keeps running without it.
    connect(m_submit, &QPushButton::clicked, this, [this] { submit(); });
    column->addSpacing(18);
    column->addWidget(m_submit);

    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Takes ownership of m_content, which was made without a parent, and turns its
    // autoFillBackground on. The call that turns it off must therefore come later, or the content
    // would fill over the rounded corners.
    m_scroll->setWidget(m_content);
    // The panel paints the rounded sheet behind the scrolling content.
    m_content->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(m_scroll);
}

std::optional<ReportReason> ReportSheet::chosenReason() const
{
    const int index = m_group->checkedId();
    // checkedId() is -1 while nothing is chosen; the upper bound keeps at() within the list.
    if (index < 0 || index >= reportReasons().size())
        return std::nullopt;
    return reportReasons().at(index);
}

QSize ReportSheet::sizeHint() const
{
    // The width is fixed and the height follows the content, so the form scrolls only when the
    // sheet gets less height than that.
    return QSize(kReportSheetWidth, m_content->sizeHint().height());
}

// Locks the button and the tiles together. The details field stays editable, but text typed during
// a request is not part of it, since submit() has already copied the field.
void ReportSheet::setBusy(bool busy)
{
    m_busy = busy;
    m_submit->setLoading(busy);
    for (QRadioButton *tile : std::as_const(m_reasons))
        tile->setEnabled(!busy);
}

QCoro::Task<> ReportSheet::submit()
{
    // One report at a time: the button stays off until the reply is in.
    if (m_busy)
        co_return;
    const std::optional<ReportReason> reason = chosenReason();
    if (!reason) {
        showSnackBar(this, QStringLiteral("Choose a reason first"));
        co_return;
    }
    // Comes after the reason check, so a click without a reason leaves the form usable.
    setBusy(true);
    const QPointer<ReportSheet> self(this);
    const std::shared_ptr<ModerationRemoteDataSource> source = appServices().get<ModerationRemoteDataSource>();
    // These copies live in the coroutine's frame and stay valid even if the sheet is deleted while
    // the request runs.
    const QString contentType = m_target.contentType;
    const int contentId = m_target.contentId;
    const QString code = reason->code;
    const QString details = m_details->text();
    const std::optional<int> reportedUserId = m_target.reportedUserId;
    const ModerationOutcome outcome =
        co_await moderationOutcome(source->report(contentType, contentId, code, details, reportedUserId));
    // A sheet closed meanwhile (hidden at once, deleted a turn later) hears nothing.
    if (!self || !self->isVisible())
        co_return;
    if (outcome.succeeded) {
        // The form stays busy after a success, so another click cannot send the report twice while
        // the sheet closes. Nothing touches the sheet after the signal, because its receivers may
        // have closed it.
        Q_EMIT reported(outcome.text);
        co_return;
    }
    // Only the lock is undone; the chosen reason and the details are left as they were.
    setBusy(false);
    showSnackBar(this, outcome.text);
}

void ReportSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    // The rectangle reaches 16 pixels below the widget, so the lower round corners fall outside it
    // and the bottom edge looks straight: at a height of 400 the shape ends at 416 and its lower
    // curves begin at 400.
    panel.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, kReportSheetRadius), kReportSheetRadius, kReportSheetRadius);
    painter.fillPath(panel, color(kSurface));
}

ModalBottomSheet *showReportSheet(QWidget *context, ReportTarget target, std::function<void(bool)> done)
{
    auto *panel = new ReportSheet(std::move(target));
    // Looked up before the sheet opens and held weakly, since the window may be gone when the
    // answer comes. The snack bar belongs to the window because the sheet is closing by then.
    const QPointer<QWidget> window = context ? context->window() : nullptr;
    ModalBottomSheet *sheet =
        openSheetForResult(context, panel, &ReportSheet::reported,
                           std::function<void(std::optional<QString>)>([window, done](std::optional<QString> reply) {
                               // An empty reply means that the sheet closed without a report: no
                               // snack bar, and `done` gets false.
                               if (reply && window)
                                   showSnackBar(window, *reply);
                               if (done)
                                   done(reply.has_value());
                           }));
    // Lets the keyboard work in the list at once. Focus alone does not check the tile, so
    // submitting straight away still asks for a reason.
    if (!panel->reasonButtons().isEmpty())
        panel->reasonButtons().first()->setFocus();
    return sheet;
}

} // namespace kiru

#include "moc_report_sheet.cpp"
