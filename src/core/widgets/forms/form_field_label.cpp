/*
 * Keeps a label resting in an empty field or floating on its top border, and shows notes and
 * errors for fields. Value signals and the field's focus events lead to refresh, which switches
 * the style and the hint when the state flips and then calls place; moves and resizes call place
 * alone. No layout moves the label, so it follows the field's geometry and visibility itself
 * through the event filter. showFieldError works apart from the label and keeps its state in
 * properties on the control.
 */
#include "core/widgets/forms/form_field_label.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextDocument>
#include <QtMath>

#include "core/theme/app_colors.h"
#include "core/theme/app_fonts.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/forms/wheel_guard.h"
#include "core/widgets/kit_accessibility.h"

namespace kiru {

namespace {

constexpr qreal kRestingSize = 14.5;
constexpr qreal kFloatingSize = 14;
// The content padding of fields: where their text starts.
constexpr int kFieldPadding = 14;
// The floating label sits on the border with a little white around its text.
constexpr int kFloatingSidePadding = 4;
// The application style sheet and painted tiles draw a control with this
// property set as failing.
constexpr const char *kErrorProperty = "kiruError";
// Holds the control's own description while an error stands in its place; a valid value means one
// is saved.
constexpr const char *kOwnDescriptionProperty = "kiruOwnDescription";

TextStyle restingLabelStyle()
{
    return bodyStyle(kRestingSize, QFont::Normal, AppColors::color(AppColors::kSlate));
}

TextStyle floatingLabelStyle()
{
    return bodyStyle(kFloatingSize, QFont::DemiBold, AppColors::color(AppColors::kNavy));
}

} // namespace

FloatingFieldLabel::FloatingFieldLabel(const QString &text, QWidget *field, QWidget *host)
    : QLabel(text, host), m_field(field)
{
    setObjectName(QStringLiteral("fieldLabel"));
    setTextFormat(Qt::PlainText);
    setBuddy(field);
    // Clicks on the resting label reach the field below it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (field && field->accessibleName().isEmpty())
        field->setAccessibleName(text);
    // The hint is copied before the first refresh, which may blank the placeholder. From then on
    // m_hint is what gets restored, so a placeholder set on the field later is overwritten at the
    // next switch. Other field types get no signal here: refresh must be called when their value
    // changes.
    if (auto *line = qobject_cast<QLineEdit *>(field)) {
        m_hint = line->placeholderText();
        connect(line, &QLineEdit::textChanged, this, &FloatingFieldLabel::refresh);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(field)) {
        m_hint = plain->placeholderText();
        connect(plain, &QPlainTextEdit::textChanged, this, &FloatingFieldLabel::refresh);
    } else if (auto *combo = qobject_cast<QComboBox *>(field)) {
        m_hint = combo->placeholderText();
        connect(combo, &QComboBox::currentIndexChanged, this, &FloatingFieldLabel::refresh);
    }
    if (field)
        field->installEventFilter(this);
    refresh();
}

int FloatingFieldLabel::roomAbove()
{
    // The floating label is centred on the top border, so only its upper half needs room: a height
    // of 19 gives 9.5, rounded up to 10.
    return qCeil(QFontMetricsF(floatingLabelStyle().font()).height() / 2);
}

void FloatingFieldLabel::setFilledCheck(std::function<bool()> filled)
{
    // The check replaces the tests by field type and is called at once, so what it reads must
    // already be set up.
    m_filled = std::move(filled);
    refresh();
}

bool FloatingFieldLabel::fieldFilled() const
{
    if (m_filled)
        return m_filled();
    if (auto *line = qobject_cast<QLineEdit *>(m_field))
        return !line->text().isEmpty();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(m_field))
        return !plain->document()->isEmpty();
    if (auto *combo = qobject_cast<QComboBox *>(m_field))
        return combo->currentIndex() >= 0;
    return false;
}

void FloatingFieldLabel::refresh()
{
    const bool floating = m_field && (m_field->hasFocus() || fieldFilled());
    // m_placed is false until the first call, which forces the look and the hint even when the
    // label starts at rest, the default state. Later calls write them only on a switch.
    if (floating != m_floating || !m_placed) {
        m_floating = floating;
        m_placed = true;
        applyLook();
        setFieldHint(m_floating);
    }
    place();
}

void FloatingFieldLabel::applyLook()
{
    // A style sheet of its own: the application's style sheet resets a font
    // or palette set before the label was first shown (a field filled by the
    // page before it shows).
    const TextStyle style = m_floating ? floatingLabelStyle() : restingLabelStyle();
    QStringList families;
    for (const QString &family : AppFonts::bodyFamilies())
        families << QLatin1Char('"') + family + QLatin1Char('"');
    // The white behind the floating label cuts the border line.
    const QString background =
        m_floating ? AppColors::color(AppColors::kSurface).name() : QStringLiteral("transparent");
    setStyleSheet(QStringLiteral("QLabel { color: %1; font-family: %2; font-size: %3; font-weight: %4;"
                                 " background: %5; padding: 0 %6px; }")
                      .arg(style.color.name(), families.join(QStringLiteral(", ")), AppFonts::cssSize(style.size))
                      .arg(style.weight)
                      .arg(background)
                      .arg(m_floating ? kFloatingSidePadding : 0));
}

void FloatingFieldLabel::setFieldHint(bool shown)
{
    const QString hint = shown ? m_hint : QString();
    if (auto *line = qobject_cast<QLineEdit *>(m_field))
        line->setPlaceholderText(hint);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(m_field))
        plain->setPlaceholderText(hint);
    else if (auto *combo = qobject_cast<QComboBox *>(m_field))
        // An empty placeholder makes the box choose its first item: a space
        // keeps it showing nothing chosen.
        combo->setPlaceholderText(hint.isEmpty() ? QStringLiteral(" ") : hint);
}

void FloatingFieldLabel::place()
{
    if (!m_field)
        return;
    // This is in the coordinates of the field's parent, so the label lands on the field only when
    // its host is that parent.
    const QRect field = m_field->geometry();
    // One line wide at most: the field's inner width.
    const int widest = qMax(0, field.width() - 2 * kFieldPadding);
    const QSize natural = sizeHint();
    // In a field 200 wide the text gets at most 200 - 28 = 172; a floating label may be 180 wide,
    // as its side padding adds 8.
    const QSize size(qMin(natural.width(), widest + (m_floating ? 2 * kFloatingSidePadding : 0)), natural.height());
    QPoint at;
    if (m_floating) {
        // Starts at 14 - 4 = 10 from the field's edge, so that after 4 of padding the text begins
        // at 14.
        at = QPoint(field.left() + kFieldPadding - kFloatingSidePadding, field.top() - size.height() / 2);
    } else {
        int textLeft = kFieldPadding;
        int textTop = (field.height() - size.height()) / 2;
        if (auto *line = qobject_cast<QLineEdit *>(m_field)) {
            // After a leading icon, where typed text starts.
            textLeft = qMax(kFieldPadding, line->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x());
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(m_field)) {
            // A text area starts its text at the top, so the label goes to the first line instead
            // of the middle.
            const int margin = qRound(plain->document()->documentMargin());
            textLeft = plain->viewport()->geometry().left() + margin;
            textTop = plain->viewport()->geometry().top() + margin;
        }
        at = field.topLeft() + QPoint(textLeft, textTop);
    }
    setGeometry(QRect(at, size));
    raise();
}

bool FloatingFieldLabel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field) {
        switch (event->type()) {
        // Qt has already moved the focus when it sends these, so hasFocus() in refresh gives the
        // new state.
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            refresh();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
            place();
            break;
        case QEvent::Hide:
            hide();
            break;
        default:
            break;
        }
        // The label was hidden explicitly and would not return with its host. It is shown only
        // after place has put it right.
        if (event->type() == QEvent::Show)
            show();
    }
    return QLabel::eventFilter(watched, event);
}

FloatingFieldLabel *formFieldLabel(const QString &text, QWidget *buddy, QWidget *parent)
{
    return new FloatingFieldLabel(text, buddy, parent);
}

QLabel *formFieldNote(QWidget *parent)
{
    auto *note = new QLabel(parent);
    note->setObjectName(QStringLiteral("fieldNote"));
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    note->hide();
    return note;
}

void showFieldNote(QLabel *note, const QString &text, bool isError)
{
    note->setText(text);
    applyTextStyle(note, isError
                             ? bodyStyle(TextSize::kCaption, QFont::DemiBold, AppColors::color(AppColors::kErrorRed))
                             : bodyStyle(TextSize::kCaption, QFont::Normal, AppColors::color(AppColors::kGrey)));
    // An empty text hides the note, so that it takes no room in a layout.
    note->setVisible(!text.isEmpty());
}

QComboBox *formComboBox(QWidget *parent)
{
    auto *combo = new LabelledComboBox(parent);
    combo->setObjectName(QStringLiteral("input"));
    combo->setMinimumHeight(46);
    combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    acceptWheelOnlyWithFocus(combo);
    return combo;
}

void showFieldError(QWidget *control, const std::optional<QString> &error)
{
    const bool failing = error.has_value();
    // A style sheet does not look again at a changed property by itself, so the control is
    // polished anew. A missing property reads as false, so a control that never failed is left
    // alone.
    if (control->property(kErrorProperty).toBool() != failing) {
        control->setProperty(kErrorProperty, failing);
        control->style()->unpolish(control);
        control->style()->polish(control);
        control->update();
    }
    // The description a page gave the control comes back once the error
    // goes; setting a description tells screen readers of the change.
    if (failing) {
        // Saved once, at the first error: with own description A, error B and then error C, saving
        // again would store B and lose A.
        if (!control->property(kOwnDescriptionProperty).isValid())
            control->setProperty(kOwnDescriptionProperty, control->accessibleDescription());
        if (control->accessibleDescription() != *error)
            control->setAccessibleDescription(*error);
    } else if (const QVariant own = control->property(kOwnDescriptionProperty); own.isValid()) {
        // An invalid value removes the property, so the next error saves the description afresh.
        control->setProperty(kOwnDescriptionProperty, QVariant());
        control->setAccessibleDescription(own.toString());
    }
}

bool showsFieldError(const QWidget *control)
{
    return control && control->property(kErrorProperty).toBool();
}

} // namespace kiru

#include "moc_form_field_label.cpp"
