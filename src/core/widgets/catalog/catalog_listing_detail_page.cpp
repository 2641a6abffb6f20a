/*
 * Builds a scrolling page for one catalogue listing, all in the constructor: an app bar on top,
 * and below it a single column that runs from the cover down to the actions and a connected
 * section. Texts come from the listing's JSON row through the shared item readers, while price,
 * facts and ready-made widgets come from the caller. Parts are appended in reading order, so the
 * order of the code is the order on screen. Each optional part adds its own gap above itself,
 * which leaves no hole when it is skipped.
 */
#include "core/widgets/catalog/catalog_listing_detail_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/navigation/shell_insets.h"
#include "core/theme/app_colors.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/utils/json_parse.h"
#include "core/widgets/catalog/catalog_item_readers.h"
#include "core/widgets/images/book_cover_image.h"
#include "core/widgets/kiru_app_bar.h"

namespace kiru {

namespace {

using namespace AppColors;

constexpr int kMaxCoverWidth = 280;
const QString kEmDash = QStringLiteral("\u2014");

// Keeps a 5:7 cover at most 280 wide, centred in the column.
class CoverBox : public QWidget {
public:
    // Takes the cover as a child and places it by hand in resizeEvent, since the box has no layout
    // of its own.
    explicit CoverBox(BookCoverImage *cover) : m_cover(cover)
    {
        cover->setParent(this);
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    bool hasHeightForWidth() const override { return true; }
    // Uses the same width limit as resizeEvent, so the height the column reserves matches the
    // cover that is placed in it.
    int heightForWidth(int width) const override { return BookCoverImage::frameFor(coverWidth(width)).height(); }
    QSize sizeHint() const override { return BookCoverImage::frameFor(kMaxCoverWidth); }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        const QSize frame = BookCoverImage::frameFor(coverWidth(width()));
        // Equal room is left on both sides: a frame 280 wide in a box 400 wide starts at 60.
        m_cover->setGeometry((width() - frame.width()) / 2, 0, frame.width(), frame.height());
    }

private:
    static int coverWidth(int available) { return qMin(kMaxCoverWidth, available); }
    BookCoverImage *m_cover;
};

} // namespace

// Drops facts with nothing to show: a blank value or a lone em dash. Trimming serves the test
// only, so a kept fact goes on with its value unchanged, and the order stays the same.
QList<QPair<QString, QString>> CatalogListingDetailPage::shownFacts(const QList<QPair<QString, QString>> &facts)
{
    QList<QPair<QString, QString>> shown;
    for (const auto &fact : facts) {
        const QString value = fact.second.trimmed();
        if (!value.isEmpty() && value != kEmDash)
            shown.append(fact);
    }
    return shown;
}

// The column layout is built on m_content, so m_content has to be declared before m_column in the
// class: members are initialised in declaration order, whatever the order written here.
CatalogListingDetailPage::CatalogListingDetailPage(CatalogListingDetail detail, QWidget *parent)
    : QWidget(parent), m_appBar(new KiruAppBar(detail.pageTitle)), m_scroll(new QScrollArea), m_content(new QWidget),
      m_column(new QVBoxLayout(m_content))
{
    setObjectName(QStringLiteral("catalogListingDetailPage"));
    m_appBar->setShowsBack(true);
    // The content widget follows the viewport's width, which makes the labels wrap and the cover
    // box resize with the page.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_content->setObjectName(QStringLiteral("detailContent"));
    m_scroll->setWidget(m_content);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(m_appBar);
    // The stretch gives the scroll area all the height the app bar leaves.
    page->addWidget(m_scroll, 1);

    m_column->setContentsMargins(shellScrollInsets(ViewInsets::of(this), 20, 12, 8));
    m_column->setSpacing(0);

    const QJsonObject &row = detail.item;
    m_cover = new BookCoverImage;
    m_cover->setObjectName(QStringLiteral("detailCover"));
    m_cover->setRadius(12);
    m_cover->setPlaceholderSize(48);
    m_cover->setUrl(catalogItemCoverUrl(row));
    m_column->addWidget(new CoverBox(m_cover));

    m_column->addSpacing(18);
    applyTextStyle(addLabel(QStringLiteral("detailTitle"), catalogItemTitle(row)), playfairTitle(TextSize::kHeadline));

    const QString subtitle = catalogItemSubtitle(row);
    if (!subtitle.isEmpty()) {
        m_column->addSpacing(Spacing::kXs);
        applyTextStyle(addLabel(QStringLiteral("detailSubtitle"), subtitle), openSansBody());
    }

    const QString category = asText(row.value(QLatin1String("category"))).trimmed();
    if (!category.isEmpty()) {
        m_column->addSpacing(Spacing::kSm);
        auto *chip = new QLabel(category);
        chip->setObjectName(QStringLiteral("detailCategory"));
        chip->setTextFormat(Qt::PlainText);
        // The rule is tied to the chip's object name, so the two must change together. An alpha of
        // 20 out of 255 is a tint of about 8 percent.
        chip->setStyleSheet(QStringLiteral("QLabel#detailCategory { background: rgba(0, 59, 100, 20);"
                                           " border-radius: 6px; padding: 4px 10px; }"));
        applyTextStyle(chip, bodyStyle(TextSize::kCaption, QFont::DemiBold, color(kNavy)));
        // Left alignment keeps the chip as wide as its text; without it the tinted background
        // would span the column.
        m_column->addWidget(chip, 0, Qt::AlignLeft);
    }

    // An absent price and a blank one are both skipped, with no gap left behind.
    if (detail.price && !detail.price->trimmed().isEmpty()) {
        m_column->addSpacing(Spacing::kMd);
        applyTextStyle(addLabel(QStringLiteral("detailPrice"), *detail.price),
                       bodyStyle(18, QFont::ExtraBold, color(kAmber)));
    }

    if (!detail.facts.isEmpty()) {
        m_column->addSpacing(Spacing::kLg);
        auto *table = new QWidget;
        table->setObjectName(QStringLiteral("detailFacts"));
        auto *grid = new QGridLayout(table);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setHorizontalSpacing(0);
        grid->setVerticalSpacing(Spacing::kSm);
        // Matches the fixed width of the names below, so values start at the same x in each row
        // and take the remaining width.
        grid->setColumnMinimumWidth(0, 110);
        grid->setColumnStretch(1, 1);
        int line = 0;
        // The filtered list is a temporary that lives until the loop ends, so the references to
        // its pairs stay valid throughout.
        for (const auto &[label, value] : shownFacts(detail.facts)) {
            auto *name = new QLabel(label);
            name->setTextFormat(Qt::PlainText);
            name->setFixedWidth(110);
            name->setWordWrap(true);
            applyTextStyle(name, bodyStyle(TextSize::kSmall, QFont::Normal, color(kGrey)));
            auto *text = new QLabel(value);
            text->setObjectName(QStringLiteral("detailFactValue"));
            text->setTextFormat(Qt::PlainText);
            text->setWordWrap(true);
            text->setTextInteractionFlags(Qt::TextSelectableByMouse);
            applyTextStyle(text, bodyStyle(TextSize::kSmall, QFont::Normal, color(kInk)));
            grid->addWidget(name, line, 0, Qt::AlignTop);
            grid->addWidget(text, line, 1, Qt::AlignTop);
            ++line;
        }
        m_column->addWidget(table);
        // Each fact row is followed by 8; the grid's spacing covers all but
        // the last.
        if (line > 0)
            m_column->addSpacing(Spacing::kSm);
    }

    const QString description = asText(row.value(QLatin1String("description"))).trimmed();
    if (!description.isEmpty()) {
        m_column->addSpacing(Spacing::kMd);
        applyTextStyle(addLabel(QStringLiteral("detailDescriptionHeading"), QStringLiteral("Description")),
                       playfairTitle(TextSize::kHeading));
        m_column->addSpacing(Spacing::kXs);
        QLabel *body = addLabel(QStringLiteral("detailDescription"), description);
        body->setTextInteractionFlags(Qt::TextSelectableByMouse);
        applyTextStyle(body, openSansBody(color(kInk)));
    }

    if (!detail.actions.isEmpty()) {
        m_column->addSpacing(Spacing::k2xl);
        for (int i = 0; i < detail.actions.size(); ++i) {
            // Gaps go between actions only: three actions get two.
            if (i > 0)
                m_column->addSpacing(Spacing::kSm);
            // Adding a widget to the column makes it a child of the content widget, so it is
            // deleted along with the page. The caller must not delete it separately or expect it
            // to outlive the page.
            m_column->addWidget(detail.actions.at(i));
        }
    }

    if (detail.connectedSection) {
        m_column->addSpacing(Spacing::k2xl);
        m_column->addWidget(detail.connectedSection);
    }
    // Takes up spare height when the content is shorter than the view, so the parts stay together
    // at the top.
    m_column->addStretch();
}

// Appends to the end of the column at once, so a gap meant to go above the label must be added
// before this call. The label is returned for the caller to style.
QLabel *CatalogListingDetailPage::addLabel(const QString &objectName, const QString &text)
{
    auto *label = new QLabel(text);
    label->setObjectName(objectName);
    // Left to itself, QLabel guesses whether a text is rich text; this shows any tags in a
    // listing's text as typed.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    m_column->addWidget(label);
    return label;
}

void CatalogListingDetailPage::paintEvent(QPaintEvent *)
{
    // A parent paints before its children, so this fill lies beneath the app bar and the scroll
    // area.
    QPainter painter(this);
    painter.fillRect(rect(), color(kPageBackground));
}

} // namespace kiru

#include "moc_catalog_listing_detail_page.cpp"
