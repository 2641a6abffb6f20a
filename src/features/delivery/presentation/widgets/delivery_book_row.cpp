/*
 * Shows one requested book as a framed row with a number, an author search and a title, and keeps
 * what was entered until the page reads it. The search field's callbacks store the author's name
 * and id and can fill in the title from a chosen book. The row decides nothing about its place in
 * the list: it signals changes and the wish to be removed, and its owner sets the number and
 * whether it can go.
 */
#include "features/delivery/presentation/widgets/delivery_book_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/lookups/author_catalog_book_entity.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/forms/author_search_field.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/plain_tool_tip.h"

namespace kiru {

namespace {

constexpr int kDeliveryRowBadgeSize = 24;

} // namespace

DeliveryBookRow::DeliveryBookRow(int number, QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("deliveryBookRow"));
    // The selector names this one object because QLabel is a QFrame too; a plain QFrame rule would
    // give the labels inside the row the same border and background.
    setStyleSheet(
        QStringLiteral("QFrame#deliveryBookRow { background: %1; border: 1px solid %2; "
                       "border-radius: 10px; }")
            .arg(AppColors::color(AppColors::kPageBackground).name(), AppColors::color(AppColors::kHairline).name()));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::kMd, Spacing::kMd, Spacing::kMd, Spacing::kMd);
    column->setSpacing(Spacing::kMd);

    auto *header = new QHBoxLayout;
    header->setSpacing(Spacing::kSm);
    m_badge = new QLabel;
    m_badge->setObjectName(QStringLiteral("deliveryBookNumber"));
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setFixedSize(kDeliveryRowBadgeSize, kDeliveryRowBadgeSize);
    applyTextStyle(m_badge, bodyStyle(TextSize::kCaption, QFont::Bold, QColor(Qt::white)));
    // Half the badge's size as the radius makes it round: 24 / 2 gives 12px.
    m_badge->setStyleSheet(QStringLiteral("QLabel#deliveryBookNumber { background: %1; border-radius: %2px; }")
                               .arg(AppColors::color(AppColors::kNavy).name())
                               .arg(kDeliveryRowBadgeSize / 2));
    header->addWidget(m_badge);
    auto *word = new QLabel(QStringLiteral("Book"));
    applyTextStyle(word, bodyStyle(TextSize::kBody, QFont::DemiBold, AppColors::color(AppColors::kInk)));
    header->addWidget(word);
    header->addStretch();
    m_remove = new QPushButton;
    m_remove->setObjectName(QStringLiteral("deliveryRemoveBook"));
    m_remove->setProperty("kiruVariant", QStringLiteral("text"));
    m_remove->setCursor(Qt::PointingHandCursor);
    m_remove->setIcon(AppIcons::glyphIcon(Glyph::kTrash, 16, AppColors::color(AppColors::kErrorRed)));
    m_remove->setIconSize(QSize(16, 16));
    // The button shows just an icon, so assistive tools need this name to announce it.
    m_remove->setAccessibleName(QStringLiteral("Remove this book"));
    setPlainToolTip(m_remove, QStringLiteral("Remove this book"));
    connect(m_remove, &QPushButton::clicked, this, &DeliveryBookRow::removeRequested);
    header->addWidget(m_remove);
    column->addLayout(header);

    AuthorSearchFieldOptions author;
    author.label = QStringLiteral("Author");
    // Name and id are stored together before the signal, so a listener that reads the row finds a
    // matching pair.
    author.onAuthorSelected = [this](int id, const QString &name) {
        m_authorId = id;
        m_authorName = name;
        Q_EMIT changed();
    };
    // Typing drops the id, since it belongs to the name it was chosen with. After choosing an
    // author with id 7, editing one letter leaves the new text with no id, and the enquiry then
    // carries the typed name alone.
    author.onQueryChanged = [this](const QString &text) {
        m_authorName = text;
        m_authorId.reset();
        Q_EMIT changed();
    };
    // m_title does not exist yet when this callback is made; it is reached through `this` when the
    // callback runs, so no book may be selected before the constructor has created the field.
    author.onBookSelected = [this](const AuthorCatalogBookEntity &book) {
        m_title->setText(book.title);
        Q_EMIT changed();
    };
    m_author = new AuthorSearchField(std::move(author));
    m_author->setObjectName(QStringLiteral("deliveryBookAuthor"));
    column->addWidget(m_author);

    m_title = new KiruTextField(
        {.label = QStringLiteral("Book title"), .hint = QStringLiteral("e.g. Fiqir Eske Meqabir"), .required = true});
    m_title->setObjectName(QStringLiteral("deliveryBookTitleField"));
    connect(m_title, &KiruTextField::textChanged, this, &DeliveryBookRow::changed);
    column->addWidget(m_title);
    // Needs m_badge, which is created above.
    setNumber(number);
}

void DeliveryBookRow::setNumber(int number)
{
    m_number = number;
    m_badge->setText(QString::number(number));
}

void DeliveryBookRow::setRemovable(bool removable)
{
    m_remove->setVisible(removable);
}

// Asks isHidden() and not isVisible(), which would also be false while the page around the row is
// not on screen. The answer thus reflects the last setRemovable() call.
bool DeliveryBookRow::isRemovable() const
{
    return !m_remove->isHidden();
}

// Returned as typed; the page trims it when it builds the enquiry.
QString DeliveryBookRow::title() const
{
    return m_title->text();
}

// Spaces alone do not count as input, but a chosen author's id does, even without a name. The page
// asks this to learn whether leaving would lose something.
bool DeliveryBookRow::hasInput() const
{
    return !m_title->text().trimmed().isEmpty() || !m_authorName.trimmed().isEmpty() || m_authorId.has_value();
}

} // namespace kiru

#include "moc_delivery_book_row.cpp"
