#include "features/quiz/presentation/widgets/quiz_views.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_style.h"
#include "core/utils/json_parse.h"
#include "core/widgets/forms/feature_card.h"
#include "core/widgets/kit_accessibility.h"
#include "features/community/presentation/frames/programme_page_frame.h"

namespace kiru {

namespace {

constexpr int kQuizPadding = 24;
constexpr int kQuizButtonHeight = 48;
constexpr int kQuizMaxWidth = 720;

QPushButton *quizButton(const QString &text, const QString &name)
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    button->setProperty("kiruVariant", QStringLiteral("primary"));
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(kQuizButtonHeight);
    return button;
}

QString quizOptionKey(int questionId, const QString &letter)
{
    return QString::number(questionId) + QLatin1Char(':') + letter;
}

} // namespace

QuizOptionRow::QuizOptionRow(const QString &text, QWidget *parent) : QRadioButton(text, parent)
{
    setAutoExclusive(false);
    setAccessibleRole(this, QAccessible::RadioButton);
}

QString quizScoreText(const QuizResultEntity &result)
{
    const QJsonValue shown = result.score.isNull() || result.score.isUndefined() ? result.correctCount : result.score;
    if (shown.isNull() || shown.isUndefined())
        return {};
    return QStringLiteral("Score: ") + asText(shown);
}

QuizIntroView::QuizIntroView(const QuizRoundEntity &round, QWidget *parent)
    : QWidget(parent), m_round(round), m_start(quizButton(QStringLiteral("Start round"), QStringLiteral("quizStart")))
{
    setObjectName(QStringLiteral("quizIntro"));
    setMaximumWidth(kQuizMaxWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kQuizPadding, kQuizPadding, kQuizPadding, kQuizPadding);
    column->setSpacing(Spacing::kMd);
    column->addWidget(programmeLabel(round.title, playfairTitle(24), QStringLiteral("quizRoundTitle")));
    column->addWidget(programmeLabel(round.description, openSansBody(), QStringLiteral("quizRoundDescription")));
    column->addStretch();
    column->addWidget(m_start);
    connect(m_start, &QPushButton::clicked, this, [this] { Q_EMIT startRequested(m_round.roundId); });
}

void QuizIntroView::setStarting(bool starting)
{
    m_start->setText(starting ? QStringLiteral("Starting…") : QStringLiteral("Start round"));
    m_start->setEnabled(!starting);
}

QuizQuestionsView::QuizQuestionsView(const QList<QuizQuestionEntity> &questions, QWidget *parent)
    : QWidget(parent), m_questions(questions)
{
    setObjectName(QStringLiteral("quizQuestions"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const QuizQuestionEntity &question : m_questions) {
        auto *content = new QWidget;
        auto *rows = new QVBoxLayout(content);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(Spacing::kXs);
        rows->addWidget(
            programmeLabel(question.questionText, bodyStyle(15, QFont::DemiBold), QStringLiteral("quizQuestion")));
        const int questionId = question.questionId;
        for (const auto &[letter, text] : question.offeredOptions()) {
            auto *row = new QuizOptionRow(text);
            row->setObjectName(QStringLiteral("quizOption"));
            row->setCursor(Qt::PointingHandCursor);
            applyTextStyle(row, bodyStyle(14));
            const QString picked = letter;
            connect(row, &QRadioButton::clicked, this, [this, row, questionId, picked] {
                // The state decides the mark; the tap only asks.
                row->setChecked(!row->isChecked());
                Q_EMIT answerPicked(questionId, picked);
            });
            rows->addWidget(row);
            m_rows.insert(quizOptionKey(questionId, letter), row);
        }
        column->addWidget(featureCard(content, {}, this));
    }
    m_submit = quizButton(QStringLiteral("Submit answers"), QStringLiteral("quizSubmit"));
    auto *submitRow = new QWidget(this);
    auto *submitLayout = new QVBoxLayout(submitRow);
    submitLayout->setContentsMargins(Spacing::kLg, Spacing::kMd, Spacing::kLg, 0);
    submitLayout->addWidget(m_submit);
    column->addWidget(submitRow);
    column->addStretch();
    connect(m_submit, &QPushButton::clicked, this, &QuizQuestionsView::submitRequested);
}

void QuizQuestionsView::setPicks(const QuizAnswers &answers, bool submitting)
{
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it) {
        if (it.value())
            it.value()->setChecked(false);
    }
    for (const auto &[questionId, letter] : answers) {
        if (QRadioButton *row = optionRow(questionId, letter))
            row->setChecked(true);
    }
    m_submit->setText(submitting ? QStringLiteral("Submitting…") : QStringLiteral("Submit answers"));
    m_submit->setEnabled(!submitting);
}

QRadioButton *QuizQuestionsView::optionRow(int questionId, const QString &letter) const
{
    return m_rows.value(quizOptionKey(questionId, letter)).data();
}

QuizResultView::QuizResultView(const std::optional<QuizResultEntity> &result, QWidget *parent)
    : QWidget(parent), m_continue(quizButton(QStringLiteral("Continue"), QStringLiteral("quizContinue")))
{
    setObjectName(QStringLiteral("quizResult"));
    setMaximumWidth(kQuizMaxWidth);
    const bool won = result && result->isWon();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kQuizPadding, kQuizPadding, kQuizPadding, kQuizPadding);
    column->setSpacing(Spacing::kMd);
    column->addStretch();
    auto *icon = new QLabel;
    icon->setObjectName(QStringLiteral("quizResultIcon"));
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(
        AppIcons::glyphPixmap(won ? Glyph::kTrophy : Glyph::kRefresh, 72, AppColors::color(AppColors::kAmber)));
    column->addWidget(icon);
    QLabel *title = programmeLabel(won ? QStringLiteral("Round complete!") : QStringLiteral("Keep practicing"),
                                   playfairTitle(24), QStringLiteral("quizResultTitle"));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    const QString score = result ? quizScoreText(*result) : QString();
    if (!score.isEmpty()) {
        QLabel *line = programmeLabel(score, bodyStyle(16, QFont::DemiBold), QStringLiteral("quizScore"));
        line->setAlignment(Qt::AlignCenter);
        column->addWidget(line);
    }
    if (result && !result->message.value_or(QString()).isEmpty()) {
        QLabel *message = programmeLabel(*result->message, openSansBody(), QStringLiteral("quizResultMessage"));
        message->setAlignment(Qt::AlignCenter);
        column->addWidget(message);
    }
    column->addStretch();
    column->addWidget(m_continue);
    connect(m_continue, &QPushButton::clicked, this, &QuizResultView::continueRequested);
}

} // namespace kiru

#include "moc_quiz_views.cpp"
