/*
 * Builds the form for a new presale, checks it and turns it into creation parameters. Text stays
 * in its fields, while category, language, cover path and publication date are kept in members
 * that the pickers' callbacks update. Every edit is announced through changed(). A caller should
 * get no refusal from problem() before using params(), because params() replaces unusable input
 * with defaults instead of reporting it.
 */
#include "features/presales/presentation/widgets/presale_create_fields.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/constants/listing_options.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/utils/money.h"
#include "core/utils/text_format.h"
#include "core/utils/view_clock.h"
#include "core/widgets/forms/category_dropdown.h"
#include "core/widgets/forms/cover_image_picker.h"
#include "core/widgets/forms/form_section_card.h"
#include "core/widgets/forms/form_validators.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/listing_dropdown.h"
#include "core/widgets/forms/validating_field.h"
#include "features/presales/presentation/widgets/presale_date_dialog.h"

namespace kiru {

namespace {

// Used for both the text in the date field and the date in the parameters, so changing it alters
// what is sent as well as what is shown.
const QString kDatePattern = QStringLiteral("yyyy-MM-dd");
// These labels live at file scope so that validators without captures can name the field in their
// messages.
const QString kTitleLabel = QStringLiteral("Book title");
const QString kDateLabel = QStringLiteral("Expected publication date");
const QString kMaxOrdersLabel = QStringLiteral("Maximum orders");

} // namespace

// The comparison needs two readable numbers, so a blank or unreadable price on either side skips
// it. Against a presale price of 250, a regular price of 300 passes and 250 is refused, since
// equal is not greater.
std::optional<QString> PresaleCreateFields::regularPriceProblem(const QString &regular, const QString &presale)
{
    if (std::optional<QString> problem = FormValidators::price(regular))
        return problem;
    const std::optional<double> regularValue = typedNumber(regular);
    const std::optional<double> presaleValue = typedNumber(presale);
    if (regularValue && presaleValue && !moneyExceeds(*regularValue, *presaleValue))
        return QStringLiteral("Must be greater than the presale price");
    return std::nullopt;
}

PresaleCreateFields::PresaleCreateFields(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("presaleCreateForm"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::kLg);
    addBookSection(column);
    addPricingSection(column);
    column->addStretch();

    // Must follow both section builders, which create these fields; earlier the pointers would not
    // yet refer to them.
    const QList<KiruTextField *> texts{m_title, m_description, m_presalePrice, m_regularPrice, m_maxOrders, m_date};
    QList<QObject *> controllers;
    for (KiruTextField *text : texts) {
        controllers.append(text);
        connect(text, &KiruTextField::textChanged, this, &PresaleCreateFields::changed);
    }
    // Never snapshotted: any non-blank text counts as a change.
    m_dirty = FormDirtyTracker(controllers);
}

void PresaleCreateFields::addBookSection(QVBoxLayout *column)
{
    m_title = new KiruTextField(
        {.label = kTitleLabel, .icon = Glyph::kBook, .required = true, .validator = [](const QString &text) {
             return FormValidators::required(text, kTitleLabel);
         }});
    m_title->setObjectName(QStringLiteral("presaleTitleField"));
    m_description = new KiruTextField({.label = QStringLiteral("Description"),
                                       .hint = QStringLiteral("Tell buyers what to expect from this book…"),
                                       .maxLines = 4});
    m_description->setObjectName(QStringLiteral("presaleDescriptionField"));
    // The dropdown reports no choice as an empty string, stored here as no value, which problem()
    // refuses.
    m_categoryBox = new CategoryDropdown(std::nullopt, true, [this](const QString &value) {
        m_category = value.isEmpty() ? std::nullopt : std::optional<QString>(value);
        Q_EMIT changed();
    });
    m_categoryBox->setObjectName(QStringLiteral("presaleCategoryField"));
    // An empty choice falls back to English, so this callback never leaves the language blank.
    m_languageBox = new ListingDropdown(QStringLiteral("Language"), m_language, listingLanguages(), false,
                                        [this](const QString &value) {
                                            m_language = value.isEmpty() ? QStringLiteral("English") : value;
                                            Q_EMIT changed();
                                        });
    m_languageBox->setObjectName(QStringLiteral("presaleLanguageField"));
    CoverImagePickerOptions cover;
    // One image at most, which is why the callback takes the first path; an empty list means the
    // cover was removed.
    cover.maxImages = 1;
    cover.label = QStringLiteral("Cover image");
    cover.help = QStringLiteral("Optional. Max 5MB.");
    cover.onChanged = [this](const QStringList &paths) {
        m_coverPath = paths.isEmpty() ? std::nullopt : std::optional<QString>(paths.first());
        Q_EMIT changed();
    };
    m_cover = new CoverImagePicker(cover);
    m_cover->setObjectName(QStringLiteral("presaleCoverField"));
    column->addWidget(new FormSectionCard(QStringLiteral("Book details"), std::nullopt, Glyph::kBook,
                                          {m_title, m_description, m_categoryBox, m_languageBox, m_cover}));
}

void PresaleCreateFields::addPricingSection(QVBoxLayout *column)
{
    m_presalePrice =
        new KiruTextField({.label = QStringLiteral("Presale price (ETB)"),
                           .icon = Glyph::kMoney,
                           .required = true,
                           .keyboardType = KeyboardType::decimal,
                           .validator = [](const QString &text) { return FormValidators::price(text, true); }});
    m_presalePrice->setObjectName(QStringLiteral("presalePriceField"));
    m_regularPrice = new KiruTextField(
        {.label = QStringLiteral("Regular price (ETB)"),
         .helper = QStringLiteral("Optional. Must be greater than the presale price."),
         .icon = Glyph::kTag,
         .keyboardType = KeyboardType::decimal,
         .validator = [this](const QString &text) { return regularPriceProblem(text, m_presalePrice->text()); }});
    m_regularPrice->setObjectName(QStringLiteral("presaleRegularPriceField"));
    m_maxOrders = new KiruTextField(
        {.label = kMaxOrdersLabel,
         .helper = QStringLiteral("Optional. Leave blank for unlimited."),
         .icon = Glyph::kUsers,
         .keyboardType = KeyboardType::number,
         .validator = [](const QString &text) { return FormValidators::positiveInt(text, kMaxOrdersLabel); }});
    m_maxOrders->setObjectName(QStringLiteral("presaleMaxOrdersField"));
    // The calendar sits at the end of the field, which only the picker fills.
    auto *calendar = new QLabel;
    calendar->setPixmap(AppIcons::glyphPixmap(Glyph::kCalendar, 16, AppColors::color(AppColors::kGrey)));
    calendar->setCursor(Qt::PointingHandCursor);
    // The label has no click signal of its own, so eventFilter() watches it together with the date
    // field's line.
    calendar->installEventFilter(this);
    m_dateIcon = calendar;
    m_date =
        new KiruTextField({.label = kDateLabel,
                           .required = true,
                           .validator = [](const QString &text) { return FormValidators::required(text, kDateLabel); },
                           .suffix = calendar});
    m_date->setObjectName(QStringLiteral("presaleDateField"));
    // Read-only keeps typed text out, so what is displayed comes from setPublicationDate(). The
    // line can still take focus and key presses, which lets the keyboard open the calendar.
    if (QLineEdit *line = m_date->lineEdit()) {
        line->setReadOnly(true);
        line->setCursor(Qt::PointingHandCursor);
        line->setPlaceholderText(QStringLiteral("Choose a date"));
        line->installEventFilter(this);
    }
    column->addWidget(new FormSectionCard(QStringLiteral("Pricing & availability"), std::nullopt, Glyph::kBullhorn,
                                          {m_presalePrice, m_regularPrice, m_maxOrders, m_date}));
}

// A mouse release, Space, Return or Enter on the date line or its icon opens the calendar.
// Returning true stops the event there; other events, such as Tab, go on to the base class and
// keep their usual effect.
bool PresaleCreateFields::eventFilter(QObject *watched, QEvent *event)
{
    const bool tapped = event->type() == QEvent::MouseButtonRelease;
    const bool keyed = event->type() == QEvent::KeyPress && (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space ||
                                                             static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return ||
                                                             static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter);
    // The icon is watched before m_date is created, so the null test must come before lineEdit()
    // is called.
    const bool onDate = m_date && (watched == m_date->lineEdit() || watched == m_dateIcon);
    if (onDate && (tapped || keyed)) {
        pickDate();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void PresaleCreateFields::pickDate()
{
    // A second tap while the calendar is showing must not stack another dialog over it.
    if (m_dateDialog && m_dateDialog->isVisible())
        return;
    // The range is worked out at each opening, so it follows the current time and the date already
    // chosen.
    const PresaleDateRange range = PresaleDateRange::from(ViewClock::current()->now(), m_publicationDate);
    auto *dialog = new PresaleDateDialog(range, this);
    // The dialog deletes itself once closed. Qt defers that deletion to the event loop, so the
    // accepted handler can still read chosen().
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dateDialog = dialog;
    connect(dialog, &QDialog::accepted, this, [this, dialog] { setPublicationDate(dialog->chosen()); });
    dialog->open();
}

// Stores the date and its text together. problem() tests the member while the field's validator
// sees the text, so setting just one would make them disagree.
void PresaleCreateFields::setPublicationDate(const QDate &date)
{
    m_publicationDate = date;
    m_date->setText(date.toString(kDatePattern));
    Q_EMIT changed();
}

// Any text, a category, a date or a cover is enough to count as a change. The language is not
// consulted.
bool PresaleCreateFields::isDirty() const
{
    return m_dirty.isDirty() || (m_category && !m_category->isEmpty()) || m_publicationDate || m_coverPath;
}

// Gives the first obstacle to submitting, or none. The order matters: field validators run first,
// then the category and the date, each with a message and the widget concerned.
std::optional<FieldRefusal> PresaleCreateFields::problem()
{
    if (!validateForm(this))
        return FieldRefusal{};
    if (!m_category || m_category->isEmpty())
        return FieldRefusal{QStringLiteral("Please select a category"), m_categoryBox};
    if (!m_publicationDate)
        return FieldRefusal{QStringLiteral("Please choose an expected publication date"), m_date};
    return std::nullopt;
}

// Does no validation of its own: without a category or date it gives an empty string, and an
// unreadable presale price becomes 0.0.
CreatePresaleParams PresaleCreateFields::params() const
{
    CreatePresaleParams params;
    params.bookTitle = m_title->text().trimmed();
    params.bookDescription = m_description->text().trimmed();
    params.category = m_category.value_or(QString());
    params.language = m_language;
    params.expectedPublicationDate = m_publicationDate ? m_publicationDate->toString(kDatePattern) : QString();
    params.presalePrice = typedNumber(m_presalePrice->text()).value_or(0.0);
    const std::optional<double> regular = typedNumber(m_regularPrice->text());
    // A blank, unreadable or zero regular price is left unset rather than sent as 0.
    if (regular && *regular > 0)
        params.regularPrice = regular;
    bool read = false;
    // toInt() also fails on numbers too large for an int. So "25" gives 25, while a blank, "0",
    // "-5" or "3000000000" leaves maxOrders unset, which the field's helper text describes as
    // unlimited.
    const int maxOrders = m_maxOrders->text().trimmed().toInt(&read);
    if (read && maxOrders >= 1)
        params.maxOrders = maxOrders;
    params.coverImagePath = m_coverPath;
    return params;
}

} // namespace kiru

#include "moc_presale_create_fields.cpp"
