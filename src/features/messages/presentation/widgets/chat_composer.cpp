/*
 * Provides the chat's input row: a text field that grows with its content and a round send button
 * that shows a ring while a send runs. The button and Enter both end in sendRequested with the
 * text as typed, and nothing is cleared at that point. The owner calls holdSentText() before the
 * send and removeSentText() once it is accepted; a text cursor kept between the two calls
 * remembers which part of the field was sent, so typing can go on meanwhile.
 */
#include "features/messages/presentation/widgets/chat_composer.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/circular_progress.h"

namespace kiru {

namespace {

constexpr int kSendButtonSize = 48;
constexpr int kComposerFieldPaddingY = 10;

} // namespace

ChatComposerField::ChatComposerField(QWidget *parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("chatComposerField"));
    // Named as it reads: its hint is its only label.
    setPlaceholderText(QStringLiteral("Write a message\u2026"));
    setAccessibleName(placeholderText());
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    applyTextStyle(this, bodyStyle(TextSize::kBody, QFont::Normal, AppColors::color(AppColors::kInk)));
    // fitToText() adds only the border and the padding to the line heights, so the document must
    // have no margin of its own.
    document()->setDocumentMargin(0);
    // Focused, the kit's navy field border, one pixel wider: the padding
    // gives way so the text does not move.
    setStyleSheet(
        QStringLiteral("QPlainTextEdit#chatComposerField { background: %1; border: 1px solid %2; "
                       "border-radius: 20px; padding: %3px 14px; }"
                       " QPlainTextEdit#chatComposerField:focus { border: 2px solid %4; padding: %5px 13px; }")
            .arg(AppColors::color(AppColors::kPageBackground).name(), AppColors::color(AppColors::kHairline).name())
            .arg(kComposerFieldPaddingY)
            .arg(AppColors::color(AppColors::kNavy).name())
            .arg(kComposerFieldPaddingY - 1));
    // The layout reports a new size after edits and after a width change wraps the text anew, so
    // the height follows both.
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &ChatComposerField::fitToText);
    fitToText();
}

// Works back from the viewport's height: 59 pixels at 20 a line round to 3. The result is at least
// 1, even for a viewport with no height.
int ChatComposerField::shownLines() const
{
    const int lineHeight = fontMetrics().lineSpacing();
    const int inner = viewport()->height();
    return std::max(1, int(std::lround(double(inner) / lineHeight)));
}

void ChatComposerField::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Only Shift is tested, so the keypad's Enter, which carries a modifier of its own, submits
    // too. With Shift held the key goes on to the base class.
    if (enter && !(event->modifiers() & Qt::ShiftModifier)) {
        event->accept();
        Q_EMIT submitted();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void ChatComposerField::fitToText()
{
    // Visual lines of the wrapped text, between one and six.
    int lines = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        lines += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    lines = std::clamp(lines, 1, kMaxLines);
    // Border and padding, top and bottom together: 2 + 2 * 10 = 22 pixels, the same whether
    // focused (2 + 9 on each side) or not (1 + 10). Three lines of 20 pixels give a height of 82.
    const int frame = 2 + 2 * kComposerFieldPaddingY;
    setFixedHeight(lines * fontMetrics().lineSpacing() + frame);
    // Below the limit the field is as tall as its text, so a scroll bar would only take width.
    setVerticalScrollBarPolicy(lines >= kMaxLines ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

ChatComposer::ChatComposer(QWidget *parent)
    : QWidget(parent), m_field(new ChatComposerField), m_send(new QPushButton), m_ring(new CircularProgress(18, 2))
{
    setObjectName(QStringLiteral("chatComposer"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::kMd, Spacing::kSm, Spacing::kMd, Spacing::kSm);
    row->setSpacing(Spacing::kSm);
    row->addWidget(m_field, 1, Qt::AlignBottom);

    m_send->setObjectName(QStringLiteral("chatSendButton"));
    m_send->setAccessibleName(QStringLiteral("Send"));
    m_send->setToolTip(QStringLiteral("Send"));
    m_send->setCursor(Qt::PointingHandCursor);
    m_send->setFixedSize(kSendButtonSize, kSendButtonSize);
    m_send->setIcon(AppIcons::glyphIcon(Glyph::kPaperPlane, 18, Qt::white));
    m_send->setIconSize(QSize(18, 18));
    m_send->setStyleSheet(QStringLiteral("QPushButton#chatSendButton { background: %1; border: none; "
                                         "border-radius: %2px; }"
                                         "QPushButton#chatSendButton:hover { background: %3; }")
                              .arg(AppColors::color(AppColors::kNavy).name())
                              .arg(kSendButtonSize / 2)
                              .arg(AppColors::color(AppColors::kDeepNavy).name()));
    auto *ringBox = new QVBoxLayout(m_send);
    ringBox->setContentsMargins(0, 0, 0, 0);
    m_ring->setObjectName(QStringLiteral("chatSendProgress"));
    m_ring->setColor(Qt::white);
    m_ring->setAccessibleName(QStringLiteral("Sending"));
    m_ring->hide();
    ringBox->addWidget(m_ring, 0, Qt::AlignCenter);
    row->addWidget(m_send, 0, Qt::AlignBottom);

    const auto request = [this] { Q_EMIT sendRequested(m_field->toPlainText()); };
    connect(m_send, &QPushButton::clicked, this, request);
    connect(m_field, &ChatComposerField::submitted, this, request);
}

QString ChatComposer::text() const
{
    return m_field->toPlainText();
}

void ChatComposer::setText(const QString &text)
{
    m_field->setPlainText(text);
    // setPlainText() leaves the cursor at the start.
    m_field->moveCursor(QTextCursor::End);
}

// Marks all of the present text, from an anchor at 0 to the end, with a cursor that the document
// adjusts through later edits. The field itself stays editable.
void ChatComposer::holdSentText()
{
    m_sentText = QTextCursor(m_field->document());
    // Text typed at its end (or before its start) stays outside it.
    m_sentText.setKeepPositionOnInsert(true);
    m_sentText.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
}

void ChatComposer::removeSentText(const QString &sent)
{
    // Taking the cursor out makes a second call without a new hold do nothing.
    QTextCursor held = std::exchange(m_sentText, QTextCursor());
    if (held.isNull())
        return;
    QString heldText = held.selectedText();
    heldText.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    // `sent` is trimmed and the held text is not, so a held "Hello " matches "Hello". If the user
    // has changed the words of the sent part, it no longer matches and stays in the field.
    if (heldText.trimmed() != sent)
        return;
    held.removeSelectedText();
    // The blank between the sent text and what followed it goes too.
    QTextDocument *document = m_field->document();
    QTextCursor start(document);
    // An empty document still counts one character, its closing separator, which isSpace()
    // accepts; without the count check the loop would not end.
    while (document->characterCount() > 1 && document->characterAt(0).isSpace())
        start.deleteChar();
}

void ChatComposer::setSending(bool sending)
{
    m_sending = sending;
    // Only the button is disabled; the field stays open for typing the next message.
    m_send->setEnabled(!sending);
    m_send->setIcon(sending ? QIcon() : AppIcons::glyphIcon(Glyph::kPaperPlane, 18, Qt::white));
    m_ring->setVisible(sending);
}

void ChatComposer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Filled first, so that the hairline along the top edge is drawn over it.
    painter.fillRect(rect(), AppColors::color(AppColors::kSurface));
    painter.setPen(AppColors::color(AppColors::kHairline));
    painter.drawLine(rect().topLeft(), rect().topRight());
}

} // namespace kiru

#include "moc_chat_composer.cpp"
