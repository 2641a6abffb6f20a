#include "core/widgets/catalog/catalog_book_card.h"

#include <QFontMetricsF>
#include <QtMath>

#include "core/theme/app_fonts.h"
#include "core/theme/text_sizes.h"
#include "core/widgets/brand/verified_name.h"
#include "core/widgets/catalog/catalog_card_metrics.h"
#include "core/widgets/text_lines.h"

// The book card's texts: measured once per listing, cut and shaped per width.

namespace kiru {

namespace {

using namespace catalog_card;

// The shaping of a text shown the same at another width is kept.
QStaticText reshaped(const QStaticText &before, const QString &text, const QFont &font)
{
    return before.text() == text ? before : plainStaticText(text, font);
}
ShapedLine reshaped(const ShapedLine &before, const QString &text, const QFont &font)
{
    return before.text.text() == text ? before : shapeLine(text, font);
}

} // namespace

CatalogBookCard::Advances CatalogBookCard::advances() const
{
    Advances advances;
    advances.title = QFontMetricsF(AppFonts::body(TextSize::kCaption, QFont::Bold)).horizontalAdvance(m_data.title);
    advances.price = QFontMetricsF(AppFonts::body(TextSize::kBadge, QFont::ExtraBold)).horizontalAdvance(shownPrice());
    advances.meta = QFontMetricsF(metaStyle().font()).horizontalAdvance(shownMeta());
    advances.name = QFontMetricsF(nameStyle().font()).horizontalAdvance(shownSubtitle());
    return advances;
}

CatalogBookCard::CoverLine CatalogBookCard::coverLine(const QRectF &row) const
{
    return coverLine(row, advances());
}

CatalogBookCard::CoverLine CatalogBookCard::coverLine(const QRectF &row, const Advances &advances) const
{
    // With a price the title keeps two thirds of the row, so a long price
    // (or "Price not set") cannot squeeze the title to a few letters; the
    // price gets at most the last third and is cut like the title.
    constexpr qreal kGap = 6;
    CoverLine line;
    line.titleFont = AppFonts::body(TextSize::kCaption, QFont::Bold);
    line.priceFont = AppFonts::body(TextSize::kBadge, QFont::ExtraBold);
    const QString price = shownPrice();
    qreal titleWidth = row.width();
    if (!price.isEmpty()) {
        const qreal shared = qMax<qreal>(0, row.width() - kGap);
        titleWidth = shared * 2 / 3;
        const qreal priceWidth = qMin<qreal>(qCeil(advances.price), shared / 3);
        line.price = elidedRight(price, advances.price, line.priceFont, priceWidth);
        line.priceBox = QRectF(row.left() + titleWidth + kGap, row.top(), priceWidth, row.height());
    }
    line.title = elidedRight(m_data.title, advances.title, line.titleFont, titleWidth);
    line.titleBox = QRectF(row.left(), row.top(), titleWidth, row.height());
    return line;
}

void CatalogBookCard::dropShapedTexts()
{
    m_texts = ShapedTexts();
    m_otherTexts = ShapedTexts();
    m_advances.reset();
}

const CatalogBookCard::ShapedTexts &CatalogBookCard::shapedTexts()
{
    if (m_texts.width == width())
        return m_texts;
    std::swap(m_texts, m_otherTexts);
    if (m_texts.width == width())
        return m_texts;
    // What the width before shows the same is taken from there.
    const ShapedTexts &before = m_otherTexts;
    if (!m_advances)
        m_advances = advances();
    const Advances &advances = *m_advances;
    ShapedTexts texts;
    texts.width = width();
    // The cover's row, placed from its top left corner.
    texts.line = coverLine(QRectF(8, 0, width() - 16, kCoverRowHeight), advances);
    texts.title = reshaped(before.title, texts.line.title, texts.line.titleFont);
    texts.price = reshaped(before.price, texts.line.price, texts.line.priceFont);
    if (before.width >= 0) {
        // Cut to a width of their own.
        texts.badge = before.badge;
        texts.cornerBadge = before.cornerBadge;
    } else {
        const QFont font = badgeFont();
        const QFontMetricsF badgeMetrics(font);
        for (auto [badge, shaped] :
             {std::pair{shownBadge(), &texts.badge}, std::pair{shownCornerBadge(), &texts.cornerBadge}}) {
            if (!badge.isEmpty())
                *shaped = shapeLine(badgeMetrics.elidedText(badge, Qt::ElideRight, 96 - 10), font);
        }
    }
    const qreal rowWidth = width() - 2 * kFooterSide;
    texts.nameWidth = qMax<qreal>(0, rowWidth);
    const QString meta = shownMeta();
    if (!meta.isEmpty()) {
        const QFont metaFont = metaStyle().font();
        const qreal metaWidth = qMin(advances.meta + 1, rowWidth * 0.6);
        texts.nameWidth = qMax<qreal>(0, rowWidth - metaWidth - 8);
        texts.meta = reshaped(before.meta, elidedRight(meta, advances.meta, metaFont, metaWidth), metaFont);
    }
    if (!m_footerWidget) {
        texts.nameText = VerifiedNameText{shownSubtitle(), m_data.verifiedKind, nameStyle()};
        if (!texts.nameText.isEmpty()) {
            const QString shown = texts.nameText.shownName(texts.nameWidth, advances.name);
            texts.name = reshaped(before.name, shown, texts.nameText.style.font());
        }
    }
    m_texts = std::move(texts);
    return m_texts;
}

} // namespace kiru
