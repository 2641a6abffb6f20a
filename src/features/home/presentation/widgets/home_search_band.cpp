/*
 * Turns input on two rows of the home page into routes. In the search band, both submitting the
 * field and pressing the arrow end in submit(), which has searchLocation() build the route and
 * then pushes it. In the services row, chips are made from one fixed list, and a chip's click
 * handler picks the way to open its route by looking at the route itself. Both rows paint the page
 * colour behind themselves.
 */
#include "features/home/presentation/widgets/home_search_band.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/navigation/navigation_helpers.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/utils/value_text.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/brand/brand_service_chip.h"
#include "core/widgets/horizontal_scroll_row.h"
#include "core/widgets/kit_accessibility.h"
#include "core/widgets/search/search_suggestions_field.h"
#include "features/home/presentation/widgets/home_sections.h"

namespace kiru {

namespace {

// A white pill: no border at rest (the hairline only frames it), navy when
// focused. Border widths are whole pixels; the padding gives way so the
// text does not move.
QString homeSearchBoxStyle()
{
    // Border and padding add up to the same in both states: 1 + 11 and 2 + 10 give 12 above and
    // below, 1 + 12 and 2 + 11 give 13 at the sides. Change them together. The rules apply only to
    // a line edit whose object name is searchBox.
    return QStringLiteral("QLineEdit#searchBox { background: white; border: 1px solid %1; border-radius: 23px;"
                          " padding: 11px 12px; }"
                          " QLineEdit#searchBox:focus { border: 2px solid %2; padding: 10px 11px; }")
        .arg(AppColors::color(AppColors::kHairline).name(), AppColors::color(AppColors::kNavy).name());
}

void homeBandBackground(QWidget *band)
{
    // A child widget does not fill its background by default, so without this the palette colour
    // would not show.
    band->setAutoFillBackground(true);
    QPalette palette = band->palette();
    palette.setColor(QPalette::Window, AppColors::color(AppColors::kPageBackground));
    band->setPalette(palette);
}

} // namespace

HomeSearchBand::HomeSearchBand(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("homeSearchBand"));
    homeBandBackground(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 6);

    auto *go = new QToolButton;
    go->setObjectName(QStringLiteral("homeSearchGo"));
    go->setAccessibleName(QStringLiteral("Search"));
    go->setCursor(Qt::PointingHandCursor);
    go->setAutoRaise(true);
    go->setIcon(AppIcons::glyphIcon(Glyph::kArrowRight, 18, AppColors::color(AppColors::kNavy)));

    SearchSuggestionsFieldOptions options;
    // Holds a plain pointer to the band; the field that gets it is the band's child and goes with
    // it.
    options.onSubmitted = [this](const QString &text) { submit(text); };
    options.decoration = SearchFieldDecoration{homeSearchBoxStyle(), QString(), go};
    m_field = new SearchSuggestionsField(std::move(options), this);
    m_field->setObjectName(QStringLiteral("homeSearchField"));
    addFieldIcon(m_field->lineEdit(), AppIcons::glyphIcon(Glyph::kSearch, 18, AppColors::color(AppColors::kGrey)));
    // Reads the text at the time of the click, so the arrow searches for what the box holds then,
    // with or without a submit before it.
    connect(go, &QToolButton::clicked, this, [this] { submit(m_field->text()); });
    column->addWidget(m_field);
}

void HomeSearchBand::setHint(const QString &hint)
{
    m_field->setHint(hint);
}

// Encoding keeps a character such as & inside the search value, where it would otherwise begin
// another parameter. Trimming comes first, so a text of blanks only counts as no search.
QString HomeSearchBand::searchLocation(const QString &text)
{
    const QString query = text.trimmed();
    if (query.isEmpty())
        return QStringLiteral("/books");
    return QStringLiteral("/books?search=") + encodeUriComponent(query);
}

// A blank text is not refused: it opens the plain book list.
void HomeSearchBand::submit(const QString &text)
{
    appPush(this, searchLocation(text));
}

// Built once, on the first call, and shown in this order. The route also decides how a chip opens,
// so a changed route may fall into another branch of the click handler below.
const QList<HomeService> &HomeServicesRow::services()
{
    static const QList<HomeService> kHomeServices = {
        {QStringLiteral("Rentals"), Glyph::kRefresh, QStringLiteral("/rentals")},
        {QStringLiteral("Exchange"), Glyph::kExchange, QStringLiteral("/exchange")},
        {QStringLiteral("Audio"), Glyph::kHeadphones, QStringLiteral("/digitals?tab=audio")},
        {QStringLiteral("Free PDFs"), Glyph::kFilePdf, QStringLiteral("/digitals")},
        {QStringLiteral("Gifts"), Glyph::kGift, QStringLiteral("/lottery")},
        {QStringLiteral("Authors"), Glyph::kUserOutline, QStringLiteral("/authors")},
        {QStringLiteral("Rare"), Glyph::kMagic, QStringLiteral("/rare-books")},
        {QStringLiteral("1st Ed."), Glyph::kCertificate, QStringLiteral("/first-editions")},
        {QStringLiteral("Presales"), Glyph::kShoppingBag, QStringLiteral("/presales")},
    };
    return kHomeServices;
}

HomeServicesRow::HomeServicesRow(QScrollArea *pageScroll, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("homeServicesRow"));
    homeBandBackground(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 6, 0, 12);
    auto *scroll = new HorizontalScrollRow(AppColors::color(AppColors::kPageBackground), this);
    auto *row = new QHBoxLayout(scroll->content());
    // The side margins belong to the scrolled content and not to the column, so chips can scroll
    // right up to the window's edges.
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(8);
    for (const HomeService &service : services()) {
        auto *chip = new BrandServiceChip(service.label, service.icon, scroll->content());
        chip->setObjectName(QStringLiteral("homeService"));
        const QString route = service.route;
        // The handler holds its own copy of the route and has the chip as its context, so it ends
        // with the chip. The digital test looks at the beginning only, to take in both "/digitals"
        // and "/digitals?tab=audio"; the lottery route has to match in full.
        connect(chip, &QAbstractButton::clicked, chip, [chip, route] {
            if (route == QLatin1String("/lottery"))
                openAuthedRoute(chip, route);
            else if (route.startsWith(QLatin1String("/digitals")))
                appGo(chip, route);
            else
                appPush(chip, route);
        });
        row->addWidget(chip);
    }
    // Takes up the spare width, so the chips stay together at the left when all of them fit.
    row->addStretch(1);
    scroll->setFixedHeight(56);
    forwardUprightWheelToPage(scroll, pageScroll);
    column->addWidget(scroll);
}

} // namespace kiru

#include "moc_home_search_band.cpp"
