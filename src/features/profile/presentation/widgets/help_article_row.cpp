#include "features/profile/presentation/widgets/help_article_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/forms/tile_button.h"

namespace kiru {

namespace {
using namespace AppColors;
} // namespace

HelpArticleRow::HelpArticleRow(const HelpFaqItem &article, QWidget *parent)
    : QWidget(parent), m_article(article), m_header(new TileButton), m_arrow(new QLabel),
      m_answer(new QLabel(article.answer))
{
    setObjectName(QStringLiteral("helpArticle"));
    m_header->setObjectName(QStringLiteral("helpArticleHeader"));
    m_header->setAccessibleName(article.question);
    m_header->setAccessibleDescription(article.category);
    m_header->setFrame(Qt::transparent, 0, Qt::transparent, 8);

    auto *headerRow = new QHBoxLayout(m_header);
    headerRow->setContentsMargins(Spacing::kXs, Spacing::kSm, Spacing::kXs, Spacing::kSm);
    headerRow->setSpacing(10);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::k2xs);
    auto *question = new QLabel(article.question);
    question->setObjectName(QStringLiteral("helpArticleQuestion"));
    question->setTextFormat(Qt::PlainText);
    question->setWordWrap(true);
    applyTextStyle(question, bodyStyle(TextSize::kBody, QFont::DemiBold, color(kInk)));
    texts->addWidget(question);
    if (!article.category.isEmpty()) {
        auto *category = new QLabel(article.category);
        category->setObjectName(QStringLiteral("helpArticleCategory"));
        category->setTextFormat(Qt::PlainText);
        applyTextStyle(category, bodyStyle(TextSize::kCaption, QFont::Normal, color(kGrey)));
        texts->addWidget(category);
    }
    headerRow->addLayout(texts, 1);
    headerRow->addWidget(m_arrow, 0, Qt::AlignVCenter);

    m_answer->setObjectName(QStringLiteral("helpArticleAnswer"));
    m_answer->setTextFormat(Qt::PlainText);
    m_answer->setWordWrap(true);
    m_answer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_answer->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_answer->setContentsMargins(Spacing::kXs, 0, Spacing::kXs, 10);
    applyTextStyle(m_answer, bodyStyle(13.5, QFont::Normal, color(kSlate)).withLineHeight(1.45));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_header);
    column->addWidget(m_answer);
    connect(m_header, &QAbstractButton::clicked, this, [this] { setExpanded(!isExpanded()); });
    setExpanded(false);
}

bool HelpArticleRow::isExpanded() const
{
    return !m_answer->isHidden();
}

void HelpArticleRow::setExpanded(bool expanded)
{
    m_answer->setVisible(expanded);
    m_arrow->setPixmap(AppIcons::glyphPixmap(expanded ? Glyph::kAngleUp : Glyph::kAngleDown, 16, color(kGrey)));
}

} // namespace kiru

#include "moc_help_article_row.cpp"
