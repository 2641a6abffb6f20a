/*
 * Puts one face on two editors, a QLineEdit for a single line and a QPlainTextEdit for more; one
 * is built and the other pointer stays null. editor() and text() hide the difference from most of
 * the code. User edits arrive in onUserEdit and program text in setText, and both end in
 * refreshError, which chooses between an error and the helper text. Three pieces of state steer
 * it: m_interacted after an edit, m_forced after validate, and m_refusal for a message given from
 * outside. setText clears all three.
 */
#include "core/widgets/forms/kiru_text_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/forms/form_field_label.h"
#include "core/widgets/forms/line_edit_trailing.h"
#include "core/widgets/forms/scroll_into_view.h"
#include "core/widgets/kit_accessibility.h"

namespace kiru {

namespace {

constexpr int kRoomBelowOnFocus = 140;
constexpr int kIconSize = 19;

// Turns the options into hints for on-screen keyboards; the flags add up, so a number field
// without autocorrect gets both. They are no filter for what is typed or pasted, so the validator
// must still check the text.
Qt::InputMethodHints hintsFor(const KiruTextFieldOptions &options)
{
    Qt::InputMethodHints hints;
    switch (options.keyboardType) {
    case KeyboardType::number:
        hints |= Qt::ImhDigitsOnly;
        break;
    case KeyboardType::decimal:
        hints |= Qt::ImhFormattedNumbersOnly;
        break;
    case KeyboardType::phone:
        hints |= Qt::ImhDialableCharactersOnly;
        break;
    case KeyboardType::email:
        hints |= Qt::ImhEmailCharactersOnly;
        break;
    case KeyboardType::url:
        hints |= Qt::ImhUrlCharactersOnly;
        break;
    case KeyboardType::text:
        break;
    }
    if (options.textCapitalization == TextCapitalization::none)
        hints |= Qt::ImhNoAutoUppercase;
    if (options.textCapitalization == TextCapitalization::characters)
        hints |= Qt::ImhUppercaseOnly;
    if (!options.autocorrect)
        hints |= Qt::ImhNoPredictiveText;
    // Hidden text turns prediction off whatever autocorrect says, and asks the keyboard not to
    // store what is typed.
    if (options.obscureText)
        hints |= Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText;
    return hints;
}

} // namespace

KiruTextField::KiruTextField(KiruTextFieldOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    // Only QLineEdit has a password mode, so hidden text has to be a single line.
    if (m_options.obscureText)
        m_options.maxLines = 1;
    // A validator given by the form replaces the required check, so it has to refuse blank text
    // itself where that matters.
    if (m_options.validator) {
        m_validator = m_options.validator;
    } else if (m_options.required) {
        const QString label = m_options.label;
        m_validator = [label](const QString &text) { return FormValidators::required(text, label); };
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, FloatingFieldLabel::roomAbove(), 0, 0);
    layout->setSpacing(6);

    if (m_options.maxLines > 1)
        buildPlainTextEdit();
    else
        buildLineEdit();
    // editor() gives a widget only once one of the two is built, so what needs it follows here.
    editor()->setInputMethodHints(hintsFor(m_options));
    // Whoever focuses the field (a dialog opening, a refusal) puts the keys
    // into its editor, not into this frame around it.
    setFocusProxy(editor());
    layout->addWidget(editor());
    m_label = formFieldLabel(labelText(), editor(), this);
    scrollIntoViewOnFocus(editor(), this, kRoomBelowOnFocus);

    m_note = formFieldNote(this);
    layout->addWidget(m_note);
    // Nothing is edited or forced yet, so this shows the helper, even on an empty required field.
    refreshError();
}

void KiruTextField::buildLineEdit()
{
    m_line = new QLineEdit(this);
    m_line->setObjectName(QStringLiteral("input"));
    m_line->setPlaceholderText(m_options.hint);
    m_line->setMinimumHeight(46);
    if (m_options.obscureText)
        m_line->setEchoMode(QLineEdit::Password);
    // A limit of 0 or less means no limit.
    if (m_options.maxLength > 0)
        m_line->setMaxLength(m_options.maxLength);
    if (m_options.icon)
        addFieldIcon(m_line, AppIcons::glyphIcon(m_options.icon, kIconSize, AppColors::color(AppColors::kGrey)));

    if (m_options.suffix || !m_options.suffixText.isEmpty()) {
        m_trailing = new LineEditTrailing(m_line);
        // A given widget wins over the suffix text, which is then not shown.
        if (m_options.suffix) {
            m_trailing->addWidget(m_options.suffix);
        } else {
            auto *unit = new QLabel(m_options.suffixText);
            unit->setObjectName(QStringLiteral("suffixText"));
            unit->setTextFormat(Qt::PlainText);
            applyTextStyle(unit, bodyStyle(TextSize::kSmall, QFont::DemiBold, AppColors::color(AppColors::kGrey)));
            m_trailing->addWidget(unit);
        }
    }

    connect(m_line, &QLineEdit::textChanged, this, [this](const QString &text) { Q_EMIT textChanged(text); });
    // textEdited is raised for the user's changes only, so setText does not count as an edit,
    // while textChanged above reports both.
    connect(m_line, &QLineEdit::textEdited, this, [this] { onUserEdit(); });
    connect(m_line, &QLineEdit::returnPressed, this, [this] {
        // The focus moves before the callback runs, so a callback that sets the focus itself has
        // the last word.
        if (m_options.textInputAction == TextInputAction::next)
            focusNextChild();
        if (m_options.onFieldSubmitted)
            m_options.onFieldSubmitted(text());
    });
}

void KiruTextField::buildPlainTextEdit()
{
    m_plain = new QPlainTextEdit(this);
    m_plain->setObjectName(QStringLiteral("input"));
    m_plain->setPlaceholderText(m_options.hint);
    // Tab would otherwise be typed as a character, and keyboard users could not leave the field
    // with it.
    m_plain->setTabChangesFocus(true);
    // The application style marks failing line edits; text areas need the
    // same rule of their own.
    m_plain->setStyleSheet(QStringLiteral("QPlainTextEdit[kiruError=\"true\"] { border-color: %1; }")
                               .arg(AppColors::color(AppColors::kErrorRed).name()));
    const int lineHeight = m_plain->fontMetrics().lineSpacing();
    // With a line spacing of 18 and three lines this is 54 + 28 + 4 = 86 pixels; longer text
    // scrolls inside.
    m_plain->setFixedHeight(lineHeight * m_options.maxLines + 2 * 14 + 4);
    connect(m_plain, &QPlainTextEdit::textChanged, this, [this] {
        // QPlainTextEdit has no maximum length of its own, so the limit is applied after the
        // change. With a limit of 5, "abcdefg" becomes "abcde" and the cursor goes to its end.
        if (m_options.maxLength > 0 && m_plain->toPlainText().size() > m_options.maxLength) {
            // Typing or pasting past the limit keeps the first characters.
            const QString kept = m_plain->toPlainText().left(m_options.maxLength);
            // Replacing the text would otherwise raise textChanged again and re-enter this
            // handler.
            const QSignalBlocker blocker(m_plain);
            m_plain->setPlainText(kept);
            m_plain->moveCursor(QTextCursor::End);
        }
        Q_EMIT textChanged(text());
        // This editor has one signal for both sources, so the flag that setText raises tells
        // program text from typing.
        if (!m_settingText)
            onUserEdit();
    });
}

QWidget *KiruTextField::editor() const
{
    return m_line ? static_cast<QWidget *>(m_line) : static_cast<QWidget *>(m_plain);
}

void KiruTextField::setLabel(const QString &label)
{
    m_options.label = label;
    m_label->setText(labelText());
    m_label->refresh();
    // The name for screen readers changes along with the visible label, and both carry the " *" of
    // a required field.
    editor()->setAccessibleName(labelText());
}

QString KiruTextField::labelText() const
{
    return m_options.required ? m_options.label + QStringLiteral(" *") : m_options.label;
}

QString KiruTextField::text() const
{
    return m_line ? m_line->text() : m_plain->toPlainText();
}

void KiruTextField::setText(const QString &text)
{
    // Text the program puts in (a prefill, emptying after a save, a reset)
    // starts the field afresh: no error until the user edits or submits.
    m_interacted = false;
    m_forced = false;
    m_refusal.reset();
    // Raised only around the change itself, because the editor signals textChanged before its own
    // setter returns.
    m_settingText = true;
    if (m_line)
        m_line->setText(text);
    else
        m_plain->setPlainText(text);
    m_settingText = false;
    refreshError();
}

void KiruTextField::onUserEdit()
{
    m_interacted = true;
    // The refusal was about the text as it stood before this edit, so it goes.
    m_refusal.reset();
    refreshError();
    Q_EMIT textEdited(text());
}

bool KiruTextField::validate()
{
    // Stays set until setText, so after a failed submit the error comes and goes as the text
    // changes. A standing refusal does not make the result false: only the validator decides, and
    // the same text can be sent again.
    m_forced = true;
    refreshError();
    return !currentError().has_value();
}

bool KiruTextField::showRefusal(const QString &message)
{
    m_refusal = message;
    refreshError();
    return true;
}

std::optional<QString> KiruTextField::currentError() const
{
    if (!m_validator)
        return std::nullopt;
    return m_validator(text());
}

QString KiruTextField::shownError() const
{
    // The note also carries the helper text, so the error mark on the editor decides whether its
    // text is an error.
    return showsFieldError(editor()) ? m_note->text() : QString();
}

void KiruTextField::setHelper(const QString &helper)
{
    m_options.helper = helper;
    refreshError();
}

void KiruTextField::refreshError()
{
    // The validator's error comes before a refusal, and either one takes the helper's place. An
    // untouched empty required field shows its helper; after validate it shows "<label> is
    // required"; once the text passes, the helper returns unless a refusal stands.
    std::optional<QString> error = (m_interacted || m_forced) ? currentError() : std::nullopt;
    if (!error && m_refusal)
        error = m_refusal;
    showFieldError(editor(), error);
    showFieldNote(m_note, error.value_or(m_options.helper), error.has_value());
}

} // namespace kiru

#include "moc_kiru_text_field.cpp"
