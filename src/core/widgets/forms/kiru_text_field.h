#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "core/widgets/forms/form_validators.h"
#include "core/widgets/forms/validating_field.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace kiru {

class FloatingFieldLabel;
class LineEditTrailing;

enum class KeyboardType { text, number, decimal, phone, email, url };
enum class TextCapitalization { none, words, sentences, characters };
enum class TextInputAction { none, next, done, search };

struct KiruTextFieldOptions {
    // Every member has a default so forms can name only what they set.
    QString label{};
    QString hint{};
    QString helper{};
    char16_t icon = 0;    // a glyph of the icon font; 0 for none
    QString suffixText{}; // such as "ETB"; shown only without `suffix`
    bool required = false;
    KeyboardType keyboardType = KeyboardType::text;
    int maxLines = 1;
    int maxLength = 0; // 0: no limit
    FieldValidator validator{};
    TextCapitalization textCapitalization = TextCapitalization::sentences;
    bool obscureText = false;
    QWidget *suffix = nullptr; // taken over by the field
    TextInputAction textInputAction = TextInputAction::none;
    std::function<void(const QString &)> onFieldSubmitted{};
    bool autocorrect = true;
};

// The text field of every form: its floating label (with " *" when required),
// the editor, and under it the helper text or, once the user changed the
// field (or the form was validated), the validator's error.
class KiruTextField : public QWidget, public ValidatingField {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged USER true)
public:
    explicit KiruTextField(KiruTextFieldOptions options, QWidget *parent = nullptr);

    QString text() const;
    // Replaces the text without counting as an edit by the user.
    void setText(const QString &text);

    bool validate() override;
    bool showRefusal(const QString &message) override;
    // The error the validator gives now (shown or not).
    std::optional<QString> currentError() const;
    // The error under the field, empty when none is shown.
    QString shownError() const;

    QString labelText() const;
    // Names the field anew (label and accessible name); the check stays.
    void setLabel(const QString &label);
    // The text under the field while it shows no error.
    void setHelper(const QString &helper);
    QString helperText() const { return m_options.helper; }
    // The editor: a QLineEdit for one line, else a QPlainTextEdit.
    QWidget *editor() const;
    QLineEdit *lineEdit() const { return m_line; }
    QPlainTextEdit *plainTextEdit() const { return m_plain; }

Q_SIGNALS:
    void textChanged(const QString &text);
    // Only for changes the user made.
    void textEdited(const QString &text);

private:
    void buildLineEdit();
    void buildPlainTextEdit();
    void onUserEdit();
    void refreshError();

    KiruTextFieldOptions m_options;
    FieldValidator m_validator;
    FloatingFieldLabel *m_label = nullptr;
    QLabel *m_note = nullptr;
    QLineEdit *m_line = nullptr;
    QPlainTextEdit *m_plain = nullptr;
    LineEditTrailing *m_trailing = nullptr;
    bool m_settingText = false;
    bool m_interacted = false;
    bool m_forced = false;
    // A refusal of the form's own, shown until the text changes.
    std::optional<QString> m_refusal;
};

} // namespace kiru
