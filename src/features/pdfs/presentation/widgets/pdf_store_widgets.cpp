/*
 * Builds the pieces the PDF store's views share: load status, card grid and card data, badges,
 * locations and list rows. The functions keep no state between calls; they fill in a widget passed
 * to them or return a new one. A card takes its data from pdfCardData and its author link from
 * setPdfCardAuthorLink, which has to run again whenever the card is given another PDF.
 */
#include "features/pdfs/presentation/widgets/pdf_store_widgets.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/navigation/app_location.h"
#include "core/navigation/shell_insets.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/brand/author_link.h"
#include "core/widgets/feedback/status_body.h"
#include "core/widgets/forms/elided_label.h"
#include "core/widgets/images/book_cover_image.h"

namespace kiru {

namespace {

constexpr int kPdfBadgeMaxWidth = 110;

} // namespace

// A status of initial counts as loading, so nothing looks empty before the first request. The
// fallback replaces only a missing message; one that is present but empty is passed on as it is.
bool showPdfsLoadStatus(StatusBody &body, PdfsStatus status, const std::optional<QString> &message,
                        const QString &fallback)
{
    switch (status) {
    case PdfsStatus::initial:
    case PdfsStatus::loading:
        body.showLoading();
        return false;
    case PdfsStatus::failure:
        body.showFailure(message.value_or(fallback));
        return false;
    case PdfsStatus::success:
        break;
    }
    return true;
}

// The grid is created without a parent, so the caller has to place or own it; `page` serves only
// to work out the insets.
CatalogGridView *pdfCardGrid(QWidget *page, const QString &objectName, int count, CatalogGridView::Binder bind)
{
    auto *grid = new CatalogGridView;
    grid->setObjectName(objectName);
    grid->setPadding(shellScrollInsets(ViewInsets::of(page), Spacing::kMd, Spacing::kMd));
    grid->setBinder(std::move(bind));
    grid->setCount(count);
    return grid;
}

CatalogCardData pdfCardData(const PdfResourceEntity &resource)
{
    CatalogCardData data;
    data.title = resource.title;
    data.subtitle = resource.author;
    data.verifiedKind = resource.verificationBadge;
    data.imageUrl = resource.coverUrl;
    return data;
}

void setPdfCardAuthorLink(CatalogBookCard &card, const PdfResourceEntity &resource)
{
    // The cast gives null both for a missing footer and for one of another type, and either leads
    // to a new link. The style is set once, but the author and badge are set on each call, or a
    // recycled card would show those of its previous PDF.
    auto *link = qobject_cast<AuthorLink *>(card.footerWidget());
    if (!link) {
        link = new AuthorLink;
        link->setObjectName(QStringLiteral("pdfCardAuthor"));
        link->setBaseStyle(bodyStyle(TextSize::kCaption, QFont::Normal, AppColors::color(AppColors::kSlate)));
        card.setFooterWidget(link);
    }
    link->setAuthor(resource.author, resource.authorId);
    link->setVerifiedKind(resource.verificationBadge);
}

PdfBadgeLook pdfCategoryBadgeLook()
{
    return {AppColors::color(AppColors::kNavy), Qt::white};
}

PdfBadgeLook pdfFreeBadgeLook()
{
    return {AppColors::color(AppColors::kSuccessGreen), Qt::white};
}

PdfBadgeLook pdfPremiumBadgeLook()
{
    return {AppColors::color(AppColors::kAmber), AppColors::color(AppColors::kDeepNavy)};
}

// Trimming is only for the test: a category of spaces gives none, while one with text keeps its
// outer spaces.
std::optional<QString> pdfShownCategory(const PdfResourceEntity &resource)
{
    if (!resource.category || resource.category->trimmed().isEmpty())
        return std::nullopt;
    return resource.category;
}

QLabel *pdfBadge(const QString &text, const PdfBadgeLook &look, QWidget *parent)
{
    auto *badge = new QLabel(parent);
    // Keeps markup characters in the text from being read as rich text.
    badge->setTextFormat(Qt::PlainText);
    // Selected by a property: callers name their badges.
    badge->setProperty("pdfBadge", true);
    applyTextStyle(badge, bodyStyle(10, QFont::Bold, look.text));
    badge->setStyleSheet(
        QStringLiteral("QLabel[pdfBadge=\"true\"] { background: %1; border-radius: 6px; padding: 2px 7px; }")
            .arg(look.fill.name()));
    // The 14 is the style sheet's padding of 7 on both sides, which leaves 96 for the text.
    // Measuring comes after applyTextStyle because the width depends on the badge's font.
    const int inner = kPdfBadgeMaxWidth - 14;
    badge->setText(badge->fontMetrics().elidedText(text, Qt::ElideRight, inner));
    // Holds the full text, since the visible one may have been cut.
    badge->setAccessibleName(text);
    badge->setMaximumWidth(kPdfBadgeMaxWidth);
    badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return badge;
}

QString pdfDetailLocation(int resourceId)
{
    return QStringLiteral("/pdfs/") + QString::number(resourceId);
}

// A premium PDF with id 42 and the title "A&B" gives "/pdfs/42/read?title=A%26B&premium=1".
// Unencoded, the "&" would end the title early. The premium parameter is left out for other PDFs
// rather than sent as 0.
QString pdfReaderLocation(const PdfResourceEntity &resource)
{
    QString location =
        pdfDetailLocation(resource.resourceId) + QStringLiteral("/read?title=") + encodeQueryComponent(resource.title);
    if (resource.isPremium)
        location += QStringLiteral("&premium=1");
    return location;
}

// The row owns its labels and cover; without a `parent` the caller owns the row. When there is no
// URL, the cover widget still takes its place, so titles line up from row to row.
QWidget *pdfTileRow(const std::optional<QString> &coverUrl, const QString &title, const QString &subtitle,
                    int coverWidth, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(Spacing::kMd);
    auto *cover = new BookCoverImage(row);
    cover->setCoverWidth(coverWidth);
    cover->setRadius(6);
    if (coverUrl)
        cover->setUrl(*coverUrl);
    line->addWidget(cover, 0, Qt::AlignVCenter);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(Spacing::kXs);
    auto *titleLabel = new PdfClampedLabel(title, 2, row);
    titleLabel->setObjectName(QStringLiteral("pdfTileTitle"));
    applyTextStyle(titleLabel, playfairTitle(15));
    texts->addWidget(titleLabel);
    auto *subtitleLabel = new ElidedLabel(row);
    subtitleLabel->setObjectName(QStringLiteral("pdfTileSubtitle"));
    applyTextStyle(subtitleLabel, openSansBody());
    subtitleLabel->setFullText(subtitle);
    texts->addWidget(subtitleLabel);
    // The stretch gives the texts all the width the cover and chevron leave, which holds the
    // chevron at the far edge.
    line->addLayout(texts, 1);

    auto *chevron = new QLabel(row);
    chevron->setPixmap(AppIcons::glyphPixmap(Glyph::kChevronRight, 14, AppColors::color(AppColors::kGrey)));
    line->addWidget(chevron, 0, Qt::AlignVCenter);
    return row;
}

} // namespace kiru
