/*
 * Builds a card as a header row, a rule and a body column, and keeps the body open for more
 * fields. Children given to the constructor and those added later both go through addChild, so
 * they land in one column in the order of the calls. Of the header, only the title can change
 * afterwards: whether there is a subtitle is settled at construction.
 */
#include "core/widgets/forms/form_section_card.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/spacing.h"
#include "core/theme/text_style.h"
#include "core/widgets/forms/form_frames.h"

namespace kiru {

namespace {
constexpr int kGapBetweenChildren = 14;
// Lies below the border, in the outer layout, so stacked cards keep apart without spacing from the
// form.
constexpr int kGapAfterCard = 16;
} // namespace

FormSectionCard::FormSectionCard(const QString &title, const std::optional<QString> &subtitle, char16_t icon,
                                 const QList<QWidget *> &children, QWidget *parent)
    : QWidget(parent)
{
    // A missing subtitle and an empty one count alike: no label is made and the accent is 20
    // pixels high instead of 36.
    const bool hasSubtitle = subtitle && !subtitle->isEmpty();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, kGapAfterCard);

    QFrame *card = borderedBox(this, QStringLiteral("sectionCard"), 12);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    // The header and the body bring their own margins; spacing here would part them from the rule.
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(Spacing::kLg, 14, Spacing::kLg, Spacing::kMd);
    header->setSpacing(10);
    m_accent = new QFrame(card);
    m_accent->setFixedSize(4, hasSubtitle ? 36 : 20);
    m_accent->setStyleSheet(QStringLiteral("background: %1; border: none; border-radius: 2px;")
                                .arg(AppColors::color(AppColors::kAmber).name()));
    header->addWidget(m_accent, 0, Qt::AlignVCenter);
    auto *glyph = new QLabel(card);
    glyph->setPixmap(AppIcons::glyphPixmap(icon, 18, AppColors::color(AppColors::kNavy)));
    header->addWidget(glyph, 0, Qt::AlignVCenter);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(Spacing::k2xs);
    m_title = new QLabel(title, card);
    m_title->setObjectName(QStringLiteral("sectionTitle"));
    m_title->setTextFormat(Qt::PlainText);
    applyTextStyle(m_title, playfairTitle(17));
    titles->addWidget(m_title);
    if (hasSubtitle) {
        auto *sub = new QLabel(*subtitle, card);
        sub->setObjectName(QStringLiteral("sectionSubtitle"));
        sub->setTextFormat(Qt::PlainText);
        sub->setWordWrap(true);
        applyTextStyle(sub, bodyStyle(12.5, QFont::Normal, AppColors::color(AppColors::kGrey)));
        titles->addWidget(sub);
    }
    // The stretch gives the titles the width left by the accent and the icon, and a long subtitle
    // wraps within it.
    header->addLayout(titles, 1);
    column->addLayout(header);

    QFrame *divider = hairlineRule(card);
    column->addWidget(divider);

    m_body = new QVBoxLayout;
    m_body->setContentsMargins(Spacing::kLg, Spacing::kLg, Spacing::kLg, Spacing::kLg);
    m_body->setSpacing(kGapBetweenChildren);
    column->addLayout(m_body);
    outer->addWidget(card);

    // Runs last because addChild needs m_body to exist.
    for (QWidget *child : children)
        addChild(child);
}

void FormSectionCard::addChild(QWidget *child)
{
    m_body->addWidget(child);
}

void FormSectionCard::setTitle(const QString &title)
{
    m_title->setText(title);
}

QString FormSectionCard::title() const
{
    return m_title->text();
}

int FormSectionCard::accentHeight() const
{
    // The size is fixed at construction, so this is right even before the card is laid out.
    return m_accent->height();
}

} // namespace kiru

#include "moc_form_section_card.cpp"
