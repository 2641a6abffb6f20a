/*
 * Builds the body of a PDF's page once, from the resource given to the constructor. The
 * constructor stacks the parts top to bottom in one column and takes the cover, the facts and the
 * actions from private builders. One decision, free, owned or to be bought, drives the price line,
 * its explanation and the buttons, so the three agree. Button clicks leave as signals, and the
 * widget itself neither downloads, opens nor buys. It keeps no copy of the resource, so a changed
 * resource needs a new widget. Related content is added afterwards and lands at the end of the
 * column.
 */
#include "features/pdfs/presentation/widgets/pdf_detail_content.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/brand/author_link.h"
#include "core/widgets/brand/brand_gold_rule.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/forms/custom_button.h"
#include "core/widgets/images/book_cover_image.h"
#include "features/connections/presentation/section/connected_content_section.h"
#include "features/pdfs/presentation/widgets/pdf_store_widgets.h"

namespace kiru {

namespace {

constexpr int kDetailCoverWidth = 220;
constexpr int kBadgeInset = 8;

// Plain text is forced because a QLabel otherwise guesses the format, and a title or description
// holding tags would be drawn as rich text. The label has no parent yet; the layout it is added to
// gives it one.
QLabel *plainLabel(const QString &text, const TextStyle &style, const QString &objectName)
{
    auto *label = new QLabel(text);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    applyTextStyle(label, style);
    return label;
}

// A badge held 8 in from the corner of the cover it lies on.
QWidget *insetBadge(QLabel *badge)
{
    // The margins make the gap, so the holder can share the cover's grid cell and be aligned to a
    // corner without computing positions.
    auto *holder = new QWidget;
    auto *inset = new QHBoxLayout(holder);
    inset->setContentsMargins(kBadgeInset, kBadgeInset, kBadgeInset, kBadgeInset);
    inset->addWidget(badge);
    return holder;
}

QColor slate()
{
    return AppColors::color(AppColors::kSlate);
}

// A small bordered label with an icon and a text.
QWidget *metaPill(char16_t glyph, const QString &text, const QString &objectName)
{
    auto *pill = new QFrame;
    pill->setObjectName(objectName);
    // The rule is tied to the object name because QLabel is itself a QFrame: a plain QFrame rule
    // would also draw the border and background around the icon and the text inside. The name must
    // therefore be a valid style sheet id.
    pill->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 14px; }")
                            .arg(objectName, AppColors::color(AppColors::kSurface).name(),
                                 AppColors::color(AppColors::kHairline).name()));
    auto *line = new QHBoxLayout(pill);
    line->setContentsMargins(10, 5, 10, 5);
    line->setSpacing(6);
    auto *icon = new QLabel;
    icon->setPixmap(AppIcons::glyphPixmap(glyph, 14, AppColors::color(AppColors::kNavy)));
    line->addWidget(icon);
    auto *label = new QLabel(text);
    label->setObjectName(objectName + QStringLiteral("Text"));
    label->setTextFormat(Qt::PlainText);
    applyTextStyle(label, bodyStyle(TextSize::kCaption, QFont::DemiBold));
    line->addWidget(label);
    // The pill is a bare frame to a screen reader, so it carries the text as its accessible name.
    pill->setAccessibleName(text);
    return pill;
}

// The purchase case leaves the switch and falls to the last return, so every path gives a text. A
// premium PDF the user owns reads "In your library", one not owned "Premium".
QString priceLine(const PdfResourceEntity &resource)
{
    switch (pdfAccessCase(resource)) {
    case PdfAccessCase::free:
        return QStringLiteral("Free");
    case PdfAccessCase::readOwned:
        return QStringLiteral("In your library");
    case PdfAccessCase::purchase:
        break;
    }
    return QStringLiteral("Premium");
}

// Uses the same access case as the price line and the buttons. A new case needs its text here, in
// priceLine and in buildActions together.
QString accessExplanation(const PdfResourceEntity &resource)
{
    switch (pdfAccessCase(resource)) {
    case PdfAccessCase::free:
        return QStringLiteral("Free resource \u2014 download to your device, or read online.");
    case PdfAccessCase::readOwned:
        return QStringLiteral("Read here on the KiruBooks platform. Downloads are disabled for this title.");
    case PdfAccessCase::purchase:
        break;
    }
    return QStringLiteral("Premium titles are purchased on the website. After that, you can read them here.");
}

} // namespace

// Premium is tested first, so a PDF that is not premium counts as free even when it is marked
// owned, and keeps its download button. Ownership only decides between reading and buying a
// premium one.
PdfAccessCase pdfAccessCase(const PdfResourceEntity &resource)
{
    if (!resource.isPremium)
        return PdfAccessCase::free;
    return resource.owned ? PdfAccessCase::readOwned : PdfAccessCase::purchase;
}

// Steps by 1024, with whole bytes and kilobytes and one decimal for megabytes. For example 1536
// bytes is 1.5 KB and rounds to "2 KB", while 1572864 bytes gives "1.5 MB".
QString pdfFormatSize(std::optional<qint64> bytes)
{
    if (!bytes || *bytes <= 0)
        return {};
    if (*bytes < 1024)
        return QString::number(*bytes) + QStringLiteral(" B");
    if (*bytes < 1048576)
        return QString::number(qRound64(double(*bytes) / 1024.0)) + QStringLiteral(" KB");
    return QString::number(double(*bytes) / 1048576.0, 'f', 1) + QStringLiteral(" MB");
}

// The layout is created on this widget in the initializer list, so each widget added to it becomes
// a child of this one and is deleted with it. The order of the calls below is the order on the
// page.
PdfDetailContent::PdfDetailContent(const PdfResourceEntity &resource, QWidget *parent)
    : QWidget(parent), m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("pdfDetailContent"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // Centred, so the frame keeps its own width. Stretched over the column, its corners, and the
    // badges with them, would move away from the cover.
    m_column->addWidget(buildCover(resource), 0, Qt::AlignHCenter);

    m_column->addSpacing(Spacing::kXl);
    m_column->addWidget(plainLabel(resource.title, playfairTitle(TextSize::kHeadline), QStringLiteral("pdfTitle")));
    // A missing or empty author drops the gap along with the line, so the gold rule moves up under
    // the title.
    if (resource.author && !resource.author->isEmpty()) {
        m_column->addSpacing(6);
        auto *author = new AuthorLink;
        author->setObjectName(QStringLiteral("pdfAuthor"));
        author->setBaseStyle(bodyStyle(TextSize::kBody, QFont::Normal, slate()));
        author->setAuthor(resource.author, resource.authorId);
        author->setVerifiedKind(resource.verificationBadge);
        m_column->addWidget(author, 0, Qt::AlignLeft);
    }
    m_column->addSpacing(10);
    m_column->addWidget(new BrandGoldRule(44), 0, Qt::AlignLeft);
    m_column->addSpacing(14);
    m_column->addWidget(plainLabel(priceLine(resource),
                                   bodyStyle(TextSize::kHeadline, QFont::ExtraBold, AppColors::color(AppColors::kNavy)),
                                   QStringLiteral("pdfPriceLine")));
    m_column->addSpacing(6);
    m_column->addWidget(plainLabel(accessExplanation(resource), bodyStyle(TextSize::kSmall, QFont::Normal, slate()),
                                   QStringLiteral("pdfAccessNote")));
    // Null means there is nothing to tell; the gap above the facts is then left out too.
    if (QWidget *facts = buildFacts(resource)) {
        m_column->addSpacing(Spacing::kMd);
        m_column->addWidget(facts);
    }

    m_column->addSpacing(22);
    m_column->addWidget(
        plainLabel(QStringLiteral("Description"), playfairTitle(18), QStringLiteral("pdfDescriptionTitle")));
    m_column->addSpacing(Spacing::kSm);
    // Text of blanks alone counts as no description. Reading the optional in the last branch is
    // sound because a non-blank result can only come from a value that is there. The text is shown
    // as given, not trimmed.
    const QString description = resource.description.value_or(QString()).trimmed().isEmpty()
                                    ? QStringLiteral("No description provided.")
                                    : *resource.description;
    m_column->addWidget(plainLabel(description, bodyStyle(TextSize::kBody), QStringLiteral("pdfDescription")));

    m_column->addSpacing(28);
    m_column->addWidget(buildActions(resource));
}

// Appends to the end of the column, so it belongs after construction, and a second call would add
// a second section. The section is a child of this widget; the caller gets the pointer but does
// not own it.
ConnectedContentSection *PdfDetailContent::addRelatedContent(int sourceId)
{
    ConnectedContentOptions options;
    options.sourceType = QStringLiteral("pdf");
    options.subjectId = sourceId;
    options.layout = ConnectedContentLayout::quantityTabs;
    auto *section = new ConnectedContentSection(std::move(options), this);
    m_column->addSpacing(Spacing::k2xl);
    m_column->addWidget(section);
    return section;
}

// Cover and badges share cell 0, 0 of one grid. Widgets added later lie above earlier ones, so the
// cover must be added first or it would hide the badges.
QWidget *PdfDetailContent::buildCover(const PdfResourceEntity &resource)
{
    auto *frame = new QWidget;
    frame->setObjectName(QStringLiteral("pdfCoverFrame"));
    auto *grid = new QGridLayout(frame);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *cover = new BookCoverImage;
    cover->setObjectName(QStringLiteral("pdfCover"));
    cover->setCoverWidth(kDetailCoverWidth);
    cover->setRadius(12);
    if (resource.coverUrl)
        cover->setUrl(*resource.coverUrl);
    grid->addWidget(cover, 0, 0);
    // The badges lie over the cover's top corners.
    if (resource.isPremium) {
        QLabel *premium = pdfBadge(QStringLiteral("Premium"), pdfPremiumBadgeLook());
        premium->setObjectName(QStringLiteral("pdfPremiumBadge"));
        grid->addWidget(insetBadge(premium), 0, 0, Qt::AlignTop | Qt::AlignLeft);
    }
    // The category sits in the right corner, opposite the premium badge, so both can show at once.
    // Without a category to show, no badge is made.
    if (const std::optional<QString> category = pdfShownCategory(resource)) {
        QLabel *badge = pdfBadge(*category, pdfCategoryBadgeLook());
        badge->setObjectName(QStringLiteral("pdfCategoryBadge"));
        grid->addWidget(insetBadge(badge), 0, 0, Qt::AlignTop | Qt::AlignRight);
    }
    return frame;
}

// Gives null when neither fact is known, and the constructor relies on that to skip the row. With
// no size and 5 downloads only the "5 downloads" pill appears; a count of 0 or less is treated as
// unknown.
QWidget *PdfDetailContent::buildFacts(const PdfResourceEntity &resource)
{
    const QString size = pdfFormatSize(resource.fileSize);
    const int downloads = resource.downloadCount.value_or(0);
    if (size.isEmpty() && downloads <= 0)
        return nullptr;
    auto *facts = new QWidget;
    facts->setObjectName(QStringLiteral("pdfFacts"));
    auto *flow = new FlowLayout(facts, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    if (!size.isEmpty())
        flow->addWidget(metaPill(Glyph::kFilePdf, size, QStringLiteral("pdfSizePill")));
    if (downloads > 0)
        flow->addWidget(metaPill(Glyph::kDownload, QString::number(downloads) + QStringLiteral(" downloads"),
                                 QStringLiteral("pdfDownloadsPill")));
    return facts;
}

QWidget *PdfDetailContent::buildActions(const PdfResourceEntity &resource)
{
    auto *actions = new QWidget;
    actions->setObjectName(QStringLiteral("pdfActions"));
    auto *column = new QVBoxLayout(actions);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Both helpers append to the column at once, so the order of the calls in the switch is the
    // order on screen.
    const auto note = [column](const QString &text) {
        column->addWidget(plainLabel(text,
                                     bodyStyle(TextSize::kCaption, QFont::Normal, AppColors::color(AppColors::kGrey)),
                                     QStringLiteral("pdfActionNote")));
    };
    const auto button = [this, column](const QString &label, bool outlined, const QString &name,
                                       void (PdfDetailContent::*signal)()) {
        auto *pressed = new CustomButton(label, outlined);
        pressed->setObjectName(name);
        // Connects the click straight to one of this widget's own signals; the checked flag that
        // clicked carries is dropped, as the signal takes no argument.
        connect(pressed, &QPushButton::clicked, this, signal);
        column->addWidget(pressed);
    };
    switch (pdfAccessCase(resource)) {
    case PdfAccessCase::readOwned:
        button(QStringLiteral("Read PDF"), false, QStringLiteral("pdfRead"), &PdfDetailContent::readRequested);
        column->addSpacing(10);
        note(QStringLiteral("This title is read in the app. Downloads are not available for it."));
        break;
    case PdfAccessCase::purchase:
        button(QStringLiteral("Purchase / Get Access"), false, QStringLiteral("pdfPurchase"),
               &PdfDetailContent::purchaseRequested);
        column->addSpacing(Spacing::kSm);
        note(QStringLiteral("Opens the secure checkout in your browser. After payment, return here and open Read."));
        break;
    case PdfAccessCase::free:
        button(QStringLiteral("Download PDF"), false, QStringLiteral("pdfDownload"),
               &PdfDetailContent::downloadRequested);
        column->addSpacing(10);
        // Sends the same signal as "Read PDF", so the page handles reading in one place. Only the
        // look and the object name differ.
        button(QStringLiteral("Read online"), true, QStringLiteral("pdfReadOnline"), &PdfDetailContent::readRequested);
        break;
    }
    return actions;
}

} // namespace kiru

#include "moc_pdf_detail_content.cpp"
