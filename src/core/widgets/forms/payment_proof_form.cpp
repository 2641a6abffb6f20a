/*
 * A page that collects the proof of a payment (amount, method, reference, notes and a receipt
 * picture) and hands it to the onSubmit callback of its options. The constructor builds the page,
 * fills in a given amount and only then takes the snapshot that later changes are compared with.
 * Every change of input ends in refreshGuard(), which tells the ConfirmPopScope base whether there
 * is something to lose. submit() checks the input, waits for the callback, then either shows its
 * refusal or emits accepted() and closes the page. Picking and submitting are coroutines, so both
 * check after waiting that the form still exists.
 */
#include "core/widgets/forms/payment_proof_form.h"

#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/platform/image_picker.h"
#include "core/theme/app_colors.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/utils/money.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/forms/field_refusal.h"
#include "core/widgets/forms/file_pick_tile.h"
#include "core/widgets/forms/form_frames.h"
#include "core/widgets/forms/form_hint_banner.h"
#include "core/widgets/forms/form_section_card.h"
#include "core/widgets/forms/form_submit_bar.h"
#include "core/widgets/forms/kiru_dropdown.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/pay_to_card.h"
#include "core/widgets/forms/validating_field.h"
#include "core/widgets/images/image_painting.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/snack_bar.h"

namespace kiru {

namespace {

// Used for the refusals of the form's own checks and for the success message.
constexpr int kValidationSnackMs = 4000;
constexpr int kPreviewHeight = 190;
// The method that counts as unchanged in refreshGuard(), and the fallback when the drop-down
// reports no valid value.
const QString kDefaultMethod = QStringLiteral("telebirr");

// The picked receipt, as wide as the card and cropped to fill it.
class ReceiptPreview : public QWidget {
public:
    explicit ReceiptPreview(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("receiptPreview"));
        setFixedHeight(kPreviewHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    // Decodes the file at reduced size and keeps only that image. A file that cannot be read
    // leaves a null image.
    void setPicture(const QString &path)
    {
        QImageReader reader(path);
        // Applies the orientation stored in the file, so a photo taken sideways is shown upright.
        reader.setAutoTransform(true);
        // Receipts are phone screenshots: a few hundred pixels are plenty.
        const QSize full = reader.size();
        // A 1080x2400 screenshot is decoded at 405x900. The box is square, so the limit holds
        // whether or not the picture is turned afterwards. Without a known size the picture is
        // read at full size.
        if (full.isValid())
            reader.setScaledSize(full.scaled(QSize(900, 900), Qt::KeepAspectRatio));
        m_image = reader.read();
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        // The clip rounds the corners of both the background and the picture, so it must be set
        // before either is drawn.
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 12, 12);
        painter.setClipPath(clip);
        painter.fillRect(rect(), AppColors::color(AppColors::kHairline));
        m_fitted.paint(painter, QRectF(rect()), m_image, ImageFit::cover);
    }

private:
    QImage m_image;
    // Scaled once per picture and size, not on every repaint.
    FittedPixmap m_fitted;
};

// Cuts after the last slash or backslash, so "/a/b.png" gives "b.png". With neither present the
// cut is -1 and the whole text is returned.
QString fileNameOf(const QString &path)
{
    const qsizetype cut = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

// Reads a typed amount, or answers nothing for text that is no payment. An amount above the limit
// is still returned, so submit() can refuse it with a message of its own.
std::optional<double> positiveAmount(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value <= 0)
        return std::nullopt;
    // An amount beyond what the service holds is checked apart, with its own
    // message; one that rounds to no cent is no payment.
    if (moneyWithinLimit(value) && moneyCents(value) == 0)
        return std::nullopt;
    return value;
}

} // namespace

// Adapts an upload that reports an error text to the refusal type onSubmit answers with. No error
// becomes no refusal.
QCoro::Task<std::optional<FieldRefusal>> uploadRefusal(QCoro::Task<std::optional<QString>> upload)
{
    const std::optional<QString> error = co_await std::move(upload);
    if (!error)
        co_return std::nullopt;
    co_return FieldRefusal{*error};
}

// The order matters: buildBody() creates the fields, the amount is filled in next, and the
// snapshot comes after that, so a prefilled amount does not count as a change by the user.
PaymentProofForm::PaymentProofForm(PaymentProofFormOptions options, QWidget *parent)
    : ConfirmPopScope(nullptr, parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("paymentProofForm"));
    auto *page = new QWidget(this);
    paintAsPageBackground(page, QStringLiteral("paymentProofPage"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_appBar = new KiruAppBar(m_options.title, page);
    m_appBar->setShowsBack(true);
    column->addWidget(m_appBar);
    column->addWidget(buildBody(), 1);

    m_submitBar = new FormSubmitBar(
        m_options.submitLabel, Glyph::kFileTextOutline, QStringLiteral("Submitting\u2026"), [this] { submit(); }, page);
    column->addWidget(m_submitBar);
    setChild(page);

    // Shown in whole units, so 1499.6 appears as 1500. When the amount is not editable, submit()
    // takes it from the options and not from this text.
    if (m_options.amount)
        m_amount->setText(QString::number(std::round(*m_options.amount), 'f', 0));
    QList<QObject *> controllers;
    for (QObject *field :
         {static_cast<QObject *>(m_amount), static_cast<QObject *>(m_reference), static_cast<QObject *>(m_notes)}) {
        if (field)
            controllers.append(field);
    }
    m_tracker = FormDirtyTracker(controllers);
    m_tracker.snapshot();
    // Sets the guard's first state from the fresh snapshot.
    refreshGuard();
}

// Builds the scrolling part of the page. It also remembers the column and the details card, which
// setPayTo() needs to put a new card in the right place.
QWidget *PaymentProofForm::buildBody()
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("formScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget(scroll);
    paintAsPageBackground(content, QStringLiteral("formContent"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::kLg, Spacing::kLg, Spacing::kLg, Spacing::kSm);
    column->setSpacing(0);

    column->addWidget(new FormHintBanner(QString::fromLatin1(kHint), Glyph::kBank, QColor(), content));
    // The layout makes the given views children of the content, so they are deleted with the page.
    for (QWidget *view : std::as_const(m_options.extra))
        column->addWidget(view);
    // Null when the map names no account; the page then goes straight to the payment details.
    m_payToCard = payToCard(m_options.payTo, content);
    if (m_payToCard)
        column->addWidget(m_payToCard);
    m_detailsCard = paymentDetailsCard();
    column->addWidget(m_detailsCard);
    column->addWidget(receiptCard());
    // Takes up the spare height, so the cards stay together at the top of a tall window.
    column->addStretch();
    m_bodyColumn = column;
    scroll->setWidget(content);
    return scroll;
}

// Replaces the accounts after the page is built, for example when they arrive late. The user's
// input is not touched, and a map without accounts just removes the card.
void PaymentProofForm::setPayTo(const QJsonObject &payTo)
{
    if (payTo == m_options.payTo)
        return;
    m_options.payTo = payTo;
    // The card stands right above the payment details.
    if (m_payToCard) {
        // deleteLater() acts only once control is back in the event loop; hiding takes the old
        // card off the page at once.
        m_payToCard->hide();
        m_payToCard->deleteLater();
        m_payToCard = nullptr;
    }
    m_payToCard = payToCard(payTo, m_detailsCard->parentWidget());
    // The position is looked up each time because the old card may still be in the column. With
    // the banner at 0, the old card at 1 and the details at 2, the new card goes in at 2; once the
    // old one is deleted it moves up to 1.
    if (m_payToCard)
        m_bodyColumn->insertWidget(m_bodyColumn->indexOf(m_detailsCard), m_payToCard);
}

QWidget *PaymentProofForm::paymentDetailsCard()
{
    auto *card = new FormSectionCard(QStringLiteral("Payment details"), std::nullopt, Glyph::kStickyNote);
    // A fixed amount keeps its field too, hidden, so the tracker sees the
    // same three inputs whether the user types the amount or not.
    m_amount = new KiruTextField({.label = m_options.amountLabel,
                                  .icon = Glyph::kMoney,
                                  .suffixText = QStringLiteral("ETB"),
                                  .required = true,
                                  .keyboardType = KeyboardType::decimal});
    m_amount->setObjectName(QStringLiteral("amountField"));
    card->addChild(m_amount);
    // Set only after the card has been given the field, since showing a widget without a parent
    // opens it as a window.
    m_amount->setVisible(m_options.amountEditable);

    m_method = new KiruDropdown(
        QStringLiteral("Payment method"),
        {{QStringLiteral("telebirr"), QStringLiteral("Telebirr")},
         {QStringLiteral("bank"), QStringLiteral("Bank transfer")},
         {QStringLiteral("m_pesa"), QStringLiteral("M-Pesa")}},
        m_methodValue,
        [this](const QVariant &value) {
            // m_methodValue is the single source for the method; submit() and refreshGuard() read
            // it and not the drop-down.
            m_methodValue = value.isValid() ? value.toString() : kDefaultMethod;
            refreshGuard();
        },
        Glyph::kCreditCard);
    m_method->setObjectName(QStringLiteral("methodField"));
    card->addChild(m_method);

    m_reference =
        new KiruTextField({.label = QStringLiteral("Transaction reference"),
                           .hint = QStringLiteral("e.g. TXN-987654321"),
                           .helper = QStringLiteral("The confirmation number from your bank or Telebirr SMS."),
                           .icon = Glyph::kTag,
                           .required = true});
    m_reference->setObjectName(QStringLiteral("referenceField"));
    card->addChild(m_reference);

    m_notes = new KiruTextField({.label = QStringLiteral("Notes"),
                                 .helper = QStringLiteral("Optional \u2014 anything the reviewer should know."),
                                 .required = false,
                                 .maxLines = 3});
    m_notes->setObjectName(QStringLiteral("notesField"));
    card->addChild(m_notes);

    // textChanged rather than textEdited, so text set by code updates the guard too.
    for (KiruTextField *field : {m_amount, m_reference, m_notes}) {
        if (field)
            connect(field, &KiruTextField::textChanged, this, [this] { refreshGuard(); });
    }
    return card;
}

// The tile picks and clears the picture and the preview shows it. Both are kept in step by
// setScreenshot().
QWidget *PaymentProofForm::receiptCard()
{
    auto *card =
        new FormSectionCard(QStringLiteral("Receipt screenshot"),
                            QStringLiteral("Required. Payments cannot be verified without it."), Glyph::kCamera);
    m_screenshotTile = new FilePickTile(QStringLiteral("Payment screenshot"), Glyph::kPicture,
                                        QStringLiteral("Tap to choose from your gallery"), true);
    m_screenshotTile->setObjectName(QStringLiteral("screenshotTile"));
    m_screenshotTile->setClearable(true);
    connect(m_screenshotTile, &FilePickTile::clicked, this, [this] { pickScreenshot(); });
    connect(m_screenshotTile, &FilePickTile::clearRequested, this, [this] { setScreenshot(std::nullopt); });
    card->addChild(m_screenshotTile);
    m_preview = new ReceiptPreview(card);
    // Hidden until setScreenshot() has a picture to show.
    m_preview->hide();
    card->addChild(m_preview);
    return card;
}

bool PaymentProofForm::showsPreview() const
{
    // Asks for the preview's own hidden flag, so the answer is right even while the page is not on
    // screen.
    return !m_preview->isHidden();
}

QCoro::Task<> PaymentProofForm::pickScreenshot()
{
    // A picker from the options goes before the one in the container. The local shared pointer
    // keeps it alive while the user is choosing.
    std::shared_ptr<ImagePicker> picker = m_options.picker ? m_options.picker : appServices().get<ImagePicker>();
    const QPointer<PaymentProofForm> self(this);
    const std::optional<QString> picked = co_await picker->pickImage(ImagePickOptions{85, std::nullopt});
    // The page may have been closed during the wait, so self is checked before any member is used.
    // When nothing was picked, an earlier picture stays.
    if (!self || !picked)
        co_return;
    setScreenshot(picked);
}

// The one place that changes the screenshot, for picking and clearing alike, so the tile, the
// preview and the guard always agree with m_screenshot.
void PaymentProofForm::setScreenshot(std::optional<QString> path)
{
    m_screenshot = std::move(path);
    m_screenshotTile->setFileName(m_screenshot ? std::optional<QString>(fileNameOf(*m_screenshot)) : std::nullopt);
    // The cast holds because receiptCard() creates m_preview as a ReceiptPreview.
    if (m_screenshot)
        static_cast<ReceiptPreview *>(m_preview)->setPicture(*m_screenshot);
    m_preview->setVisible(m_screenshot.has_value());
    refreshGuard();
}

// Checks the reference, then the picture, then the amount, and stops at the first problem, so the
// user sees one message at a time. An exception from onSubmit is passed on to whoever awaits this
// task.
QCoro::Task<> PaymentProofForm::submit()
{
    // A second press while the first is still waiting must not send the proof twice.
    if (m_submitting)
        co_return;
    const QString reference = m_reference->text().trimmed();
    if (reference.isEmpty()) {
        refuseField(m_reference, QStringLiteral("Payment reference is required"), kValidationSnackMs);
        co_return;
    }
    if (!m_screenshot) {
        refuseField(m_screenshotTile, QStringLiteral("Payment screenshot is required"), kValidationSnackMs);
        co_return;
    }
    // A fixed amount is passed on as given, without the checks and rounding below, and may be
    // missing altogether.
    std::optional<double> amount = m_options.amount;
    if (m_options.amountEditable) {
        amount = positiveAmount(m_amount->text());
        if (!amount) {
            refuseField(m_amount, QStringLiteral("Enter a valid amount"), kValidationSnackMs);
            co_return;
        }
        // Checked before rounding, with its own message, because positiveAmount() lets amounts
        // above the limit through.
        if (!moneyWithinLimit(*amount)) {
            refuseField(m_amount, moneyTooLargeMessage(), kValidationSnackMs);
            co_return;
        }
        amount = roundedToCents(*amount);
    }

    setSubmitting(true);
    // A copy of the input held by the coroutine, so changes to the form during the wait do not
    // alter what is being sent.
    const PaymentProofSubmission submission{amount, m_methodValue, reference, m_notes->text().trimmed(), *m_screenshot};
    const QPointer<PaymentProofForm> self(this);
    std::optional<FieldRefusal> refusal;
    // Holds the exception until the busy state is cleared; rethrowing inside the catch would leave
    // the form locked.
    std::exception_ptr failure;
    try {
        refusal = co_await m_options.onSubmit(submission);
    } catch (...) {
        failure = std::current_exception();
    }
    // With the form gone no member may be touched, but a failure is still reported to the awaiting
    // code.
    if (!self) {
        if (failure)
            std::rethrow_exception(failure);
        co_return;
    }
    // Comes before both the failure and the refusal, so in either case the user can correct the
    // input and submit again.
    setSubmitting(false);
    if (failure)
        std::rethrow_exception(failure);
    if (refusal) {
        refuseSubmit(this, *refusal);
        co_return;
    }
    showSnackBar(this, QStringLiteral("Payment submitted for review"), kValidationSnackMs);
    Q_EMIT accepted();
    // The proof is saved: leaving now asks nothing, and whoever opened the
    // page learns that it was accepted.
    appPop(this, true);
}

// Keeps the flag, the bar and the guard together. The flag is set first because refreshGuard()
// reads it.
void PaymentProofForm::setSubmitting(bool submitting)
{
    m_submitting = submitting;
    m_submitBar->setBusy(submitting);
    refreshGuard();
}

// Works out the whole state anew each time instead of following single changes, so undoing an
// edit, clearing the picture or going back to the default method makes the form clean again. The
// picture and the method are tested here because the tracker watches only the text fields.
void PaymentProofForm::refreshGuard()
{
    setDirty(m_tracker.isDirty() || m_screenshot.has_value() || m_methodValue != kDefaultMethod);
    setSaving(m_submitting);
}

} // namespace kiru

#include "moc_payment_proof_form.cpp"
