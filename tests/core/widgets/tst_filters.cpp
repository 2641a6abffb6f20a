/*
 * Checks the rules for filtering and sorting lists, then the widgets that edit those criteria. The
 * first tests hand plain values to listFilterMatches and applyListSort and need no window. The
 * later ones follow a filter from typed search text into the page, on into the sheet and back, and
 * show that edits in the sheet reach the page on Apply and are dropped on Escape. A sheet
 * disappears after closing, so it and its fields have to be looked up again after each opening.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include "core/theme/app_colors.h"
#include "core/widgets/filters/filter_search_bar.h"
#include "core/widgets/filters/filterable_list_scaffold.h"
#include "core/widgets/filters/list_filter.h"
#include "core/widgets/filters/list_filter_sheet.h"
#include "core/widgets/filters/list_sort.h"
#include "core/widgets/forms/kiru_checkbox_field.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/listing_dropdown.h"
#include "core/widgets/kiru_app_bar.h"
#include "core/widgets/modal_bottom_sheet.h"
#include "core/widgets/toggle_switch.h"
#include "support/snapshot.h"
#include "support/test_main.h"
#include "widget_test_support.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// A list entry with just enough data to sort by. Price and likes are optional so that the order of
// entries lacking them can be tested.
struct Item {
    // A null string means that there is no title; an empty but non-null one would count as a
    // title.
    QString title;
    std::optional<double> price;
    std::optional<int> likes;
};

// Tells the sort how to read an Item, in the order title, price, likes. The title reader turns a
// null string into nullopt, so absence looks the same for all three.
const ListSortAccessors<Item> kRead{
    [](const Item &i) { return i.title.isNull() ? std::nullopt : std::optional<QString>(i.title); },
    [](const Item &i) { return i.price; },
    [](const Item &i) { return i.likes; },
};

// Reduces a list to its titles so that a whole order can be compared at once. The entry without a
// title shows up as a null string.
QStringList titles(const QList<Item> &items)
{
    QStringList out;
    for (const Item &item : items)
        out << item.title;
    return out;
}

// Switches on a broad set of criteria so that the sheet builds many of its controls. cityDropdown
// is not set here; the test that needs it sets it on its own copy.
ListFilterFields bookFields()
{
    ListFilterFields fields;
    fields.category = fields.price = fields.city = fields.language = fields.rare = fields.condition = true;
    fields.conditionOptions = bookConditionOptions();
    fields.status = true;
    // An option's text ends up in the object name of its chip, as in "filterStatus_upcoming",
    // which is how the round trip finds it.
    fields.statusOptions = {QStringLiteral("active"), QStringLiteral("upcoming"), QStringLiteral("drawn")};
    fields.rating = fields.sort = fields.priceSort = fields.minLikes = fields.minComments = true;
    fields.freeOnly = fields.endsWithin = true;
    return fields;
}

// Searches the window's children and gives null when no sheet is there, so the tests use it both
// to get hold of a sheet and to wait for its disappearance.
ModalBottomSheet *openSheet(QWidget *window)
{
    return window->findChild<ModalBottomSheet *>();
}

} // namespace

// Test columns carry their values in a QVariant, which needs these declarations for own types.
// They must be at global scope and come before the first use in addColumn.
Q_DECLARE_METATYPE(ListFilter)
Q_DECLARE_METATYPE(ListItemFacts)

class FiltersTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { installTheme(); }

    void matching_data()
    {
        QTest::addColumn<ListFilter>("filter");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<ListItemFacts>("facts");
        QTest::addColumn<bool>("passes");

        const QStringList book{QStringLiteral("Fikir Eske Mekabir"), QStringLiteral("Haddis Alemayehu")};
        // The same object is changed from row to row. Streaming it into a row copies it, so later
        // changes leave the earlier rows as they were.
        ListFilter f;
        QTest::newRow("empty filter") << f << book << ListItemFacts{} << true;
        // Trimmed, this query is empty and therefore filters nothing out.
        f.query = QStringLiteral("   ");
        QTest::newRow("query of spaces") << f << book << ListItemFacts{} << true;
        // Trimmed and compared without regard to case, it is found in the second text, so one
        // matching text is enough.
        f.query = QStringLiteral("  HADDIS ");
        QTest::newRow("query trimmed, any case") << f << book << ListItemFacts{} << true;
        f.query = QStringLiteral("fiction");
        ListItemFacts fiction;
        fiction.category = QStringLiteral("Fiction");
        QTest::newRow("query never matches facts") << f << book << fiction << false;
        f.query = QStringLiteral("mek");
        QTest::newRow("texts are not trimmed") << f << QStringList{QStringLiteral(" mek ")} << ListItemFacts{} << true;
        // With the query still "mek", a null text gives no match, and as it is the only text the
        // item fails.
        QTest::newRow("absent texts are skipped") << f << QStringList{QString()} << ListItemFacts{} << false;

        ListFilter category;
        category.category = QStringLiteral("fiction ");
        QTest::newRow("category trimmed, any case") << category << book << fiction << true;
        // A category that was asked for but is missing from the item rules it out; a missing
        // price, further down, does not.
        QTest::newRow("item without category") << category << book << ListItemFacts{} << false;

        ListFilter city;
        // Part of the name is enough for a city: "addis" is found in "Addis Ababa".
        city.city = QStringLiteral("addis");
        ListItemFacts inAddis;
        inAddis.city = QStringLiteral("Addis Ababa");
        QTest::newRow("city part") << city << book << inAddis << true;
        QTest::newRow("item without city") << city << book << ListItemFacts{} << false;

        ListFilter price;
        // The lower bound is inclusive: 100 passes and 99.99 does not. An item without a price
        // passes, since there is nothing to compare.
        price.minPrice = 100;
        ListItemFacts at100, at9999;
        at100.price = 100;
        at9999.price = 99.99;
        QTest::newRow("price at the bound") << price << book << at100 << true;
        QTest::newRow("price below the bound") << price << book << at9999 << false;
        QTest::newRow("item without price") << price << book << ListItemFacts{} << true;
        // Starts from an empty filter again, otherwise the lower bound of 100 would still apply
        // alongside the new upper one.
        price = ListFilter{};
        price.maxPrice = 99.99;
        QTest::newRow("price above max") << price << book << at100 << false;

        ListFilter rating;
        // A minimum and not an exact value: 5 passes, 3 fails, and an unrated item passes as an
        // unpriced one does.
        rating.minRating = 4;
        ListItemFacts r3, r5;
        r3.rating = 3;
        r5.rating = 5;
        QTest::newRow("rating 5 of 4") << rating << book << r5 << true;
        QTest::newRow("rating 3 of 4") << rating << book << r3 << false;
        QTest::newRow("no rating") << rating << book << ListItemFacts{} << true;

        ListFilter image;
        image.hasImage = true;
        ListItemFacts emptyImage, spaceImage;
        emptyImage.imageUrl = QString(QLatin1String(""));
        // The address is checked for being empty without trimming, so a single space counts as an
        // image.
        spaceImage.imageUrl = QStringLiteral(" ");
        QTest::newRow("empty image") << image << book << emptyImage << false;
        QTest::newRow("image of a space") << image << book << spaceImage << true;

        ListFilter rare;
        rare.rare = true;
        QTest::newRow("not rare") << rare << book << ListItemFacts{} << false;

        ListFilter likes;
        likes.minLikes = 10;
        ListItemFacts nine;
        nine.likesCount = 9;
        QTest::newRow("too few likes") << likes << book << nine << false;
    }
    void matching()
    {
        QFETCH(ListFilter, filter);
        QFETCH(QStringList, texts);
        QFETCH(ListItemFacts, facts);
        QFETCH(bool, passes);
        QCOMPARE(listFilterMatches(filter, texts, facts), passes);
    }

    void endsWithin_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("endDate");
        QTest::addColumn<bool>("passes");
        // The test's clock stands at noon on 1 March, so this end is 96 hours away and beyond the
        // 72 of three days.
        QTest::newRow("in four days") << QStringLiteral("3 days") << QStringLiteral("2026-03-05T12:00:00") << false;
        // A space between date and time is read just as well as the T in the row above.
        QTest::newRow("tomorrow") << QStringLiteral("3 days") << QStringLiteral("2026-03-02 12:00:00") << true;
        // Only the far end of the window is checked, so an item that is already over still passes.
        QTest::newRow("ended yesterday") << QStringLiteral("3 days") << QStringLiteral("2026-02-28") << true;
        // An end that cannot be read as a date is treated like a missing one and does not exclude
        // the item.
        QTest::newRow("not a date") << QStringLiteral("3 days") << QStringLiteral("soon") << true;
        QTest::newRow("in 25 hours, 24 hours")
            << QStringLiteral("24 hours") << QStringLiteral("2026-03-02T13:00:00") << false;
        // A window text the filter does not know switches the criterion off, even for an end years
        // away.
        QTest::newRow("unknown window") << QStringLiteral("2 days") << QStringLiteral("2030-01-01") << true;
    }
    void endsWithin()
    {
        QFETCH(QString, window);
        QFETCH(QString, endDate);
        QFETCH(bool, passes);
        // The time is passed in, so the results do not depend on the day the test runs.
        const QDateTime now(QDate(2026, 3, 1), QTime(12, 0));
        ListFilter filter;
        filter.endsWithin = window;
        ListItemFacts facts;
        facts.endDate = endDate;
        QCOMPARE(listFilterMatches(filter, {}, facts, now), passes);
        // An item without an end date passes in every row, whatever the window.
        QVERIFY(listFilterMatches(filter, {}, ListItemFacts{}, now));
    }

    void activeCount()
    {
        ListFilter filter;
        filter.query = QStringLiteral("abc");
        // The search text is not counted among the active criteria, and alone does not make the
        // filter active.
        QCOMPARE(filter.activeCount(), 0);
        QVERIFY(!filter.isActive());
        filter.minPrice = 10;
        filter.maxPrice = 20;
        // The two price bounds together count as one criterion.
        QCOMPARE(filter.activeCount(), 1);
        ListFilter sorted;
        sorted.sort = ListSortOption::titleAz;
        QCOMPARE(sorted.activeCount(), 1);
        ListFilter blank;
        // Text criteria that are blank or empty do not count as set.
        blank.city = QStringLiteral("  ");
        blank.category = QString(QLatin1String(""));
        QCOMPARE(blank.activeCount(), 0);

        ListFilter all;
        all.category = all.language = all.condition = all.status = all.endsWithin = QStringLiteral("x");
        all.minPrice = 1;
        all.city = QStringLiteral("Adama");
        all.rare = all.isFreeOnly = all.isOnlineOnly = all.hasMyBid = all.hasTicket = all.hasImage = true;
        all.minRating = all.minLikes = all.minComments = 1;
        all.sort = ListSortOption::mostLiked;
        // The sum is five texts, one for price, one for the city, six switches, three minimums and
        // one for the order: 5 + 1 + 1 + 6 + 3 + 1 = 17. A new criterion that counts needs to be
        // added here as well.
        QCOMPARE(all.activeCount(), 17);
        QCOMPARE(all.withQuery(QStringLiteral("q")).category, all.category);
    }

    void sorting()
    {
        const QList<Item> items{{QStringLiteral("cherry"), 30, 1},
                                {QStringLiteral("apple"), std::nullopt, 7},
                                {QString(), 10, std::nullopt},
                                {QStringLiteral("Banana"), 20, 3}};
        const QList<Item> same = applyListSort(items, ListSortOption::newest, kRead);
        // Equal data pointers show that the order "newest" hands back the shared list without
        // copying or rearranging it.
        QVERIFY(same.constData() == items.constData());

        // The entry without a title comes first, and "Banana" stands between "apple" and "cherry"
        // because case is ignored; by character code the capital would put it before "apple".
        QCOMPARE(titles(applyListSort(items, ListSortOption::titleAz, kRead)),
                 (QStringList{QString(), QStringLiteral("apple"), QStringLiteral("Banana"), QStringLiteral("cherry")}));
        // The apple has no price and comes before the one at 10, so missing prices stand at the
        // low end.
        QCOMPARE(titles(applyListSort(items, ListSortOption::priceLowHigh, kRead)),
                 (QStringList{QStringLiteral("apple"), QString(), QStringLiteral("Banana"), QStringLiteral("cherry")}));
        QCOMPARE(titles(applyListSort(items, ListSortOption::priceHighLow, kRead)).first(), QStringLiteral("cherry"));
        QCOMPARE(titles(applyListSort(items, ListSortOption::mostLiked, kRead)).first(), QStringLiteral("apple"));

        // Only the title reader is given. With no price to tell the items apart, a sort by price
        // must keep the order they came in.
        ListSortAccessors<Item> titleOnly{kRead.titleOf};
        const QList<Item> unsorted = applyListSort(items, ListSortOption::priceHighLow, titleOnly);
        QCOMPARE(titles(unsorted), titles(items));
        // Unlike with "newest", the result has its own data even though the order is the same.
        QVERIFY(unsorted.constData() != items.constData());
    }

    // Opens the sheet from a scaffold, changes criteria, and leaves it each way.
    // The list search field shows the kit's navy focused border, and its
    // text does not move when it gains it.
    void searchFieldShowsItsFocus()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *other = new QPushButton(QStringLiteral("Other"));
        layout->addWidget(other);
        auto *bar = new FilterSearchBar;
        layout->addWidget(bar);
        QVERIFY(showAt(&window, QSize(600, 200)));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *field = bar->findChild<QLineEdit *>(QStringLiteral("filterSearchField"));
        QVERIFY(field);
        // Moves the focus away first, so that the picture taken next shows the field without it.
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        // The rectangle of the text cursor tells where the text begins. If a thicker border pushed
        // the text aside, the comparison at the end would notice.
        const QRect textBefore = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // The topmost row of pixels halfway across is border, well away from the corners.
        const QColor edgeBefore = field->grab().toImage().pixelColor(field->width() / 2, 0);
        field->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(field->hasFocus());
        const QColor edge = field->grab().toImage().pixelColor(field->width() / 2, 0);
        const QColor navy = AppColors::color(AppColors::kNavy);
        // Allows some distance from the exact navy instead of asking for equality, and names the
        // colour found when the check fails.
        QVERIFY2(colorDistance(edge, navy) < 60, qPrintable(edge.name()));
        QVERIFY(edgeBefore != edge);
        QCOMPARE(field->inputMethodQuery(Qt::ImCursorRectangle).toRect().topLeft(), textBefore.topLeft());
    }

    void sheetRoundTrip()
    {
        FilterableListOptions options;
        options.title = QStringLiteral("Events");
        options.fields = bookFields();
        FilterableListScaffold page(options);
        QVERIFY(showAt(&page, QSize(900, 800)));
        int changes = 0;
        connect(&page, &FilterableListScaffold::filterChanged, this, [&changes] { ++changes; });

        QTest::keyClicks(page.searchBar()->field(), QStringLiteral(" tsehay"));
        // The typed text begins with a space, which the page drops before it stores the query.
        QCOMPARE(page.filter().query, QStringLiteral("tsehay"));

        // Dismissed with Escape: nothing changes.
        page.openFilterSheet();
        ModalBottomSheet *sheet = openSheet(&page);
        QVERIFY(sheet);
        // The sheet's title is made from the page's title in lower case, so "Events" becomes
        // "Filter events".
        QCOMPARE(sheet->findChild<QLabel *>(QStringLiteral("filterSheetTitle"))->text(),
                 QStringLiteral("Filter events"));
        auto *minPrice = sheet->findChild<KiruTextField *>(QStringLiteral("filterMinPrice"));
        QTest::keyClicks(minPrice->lineEdit(), QStringLiteral("150.25"));
        // Tab never leaves the open sheet.
        for (int i = 0; i < 40; ++i) {
            // Sends the key to whichever widget holds the focus at that moment, because the
            // previous press has moved it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(sheet->isAncestorOf(QApplication::focusWidget()));
        }
        // Typing in the search bar may already have raised the count, so the test remembers the
        // present value instead of expecting zero.
        const int before = changes;
        QTest::keyClick(sheet, Qt::Key_Escape);
        QTRY_VERIFY(!openSheet(&page));
        QCOMPARE(changes, before);
        QVERIFY(!page.filter().minPrice);

        // Applied: price, rare and a status chip.
        page.openFilterSheet();
        sheet = openSheet(&page);
        // The field from the first opening went away with its sheet, so the pointer must be
        // fetched again.
        minPrice = sheet->findChild<KiruTextField *>(QStringLiteral("filterMinPrice"));
        QTest::keyClicks(minPrice->lineEdit(), QStringLiteral("150.25"));
        QTest::mouseClick(sheet->findChild<KiruCheckboxField *>(QStringLiteral("filterRare")), Qt::LeftButton);
        auto *chip = sheet->findChild<QPushButton *>(QStringLiteral("filterStatus_upcoming"));
        // The chip toggles: the three clicks select it, clear it and select it again, so it ends
        // up chosen.
        QTest::mouseClick(chip, Qt::LeftButton);
        QTest::mouseClick(chip, Qt::LeftButton);
        QTest::mouseClick(chip, Qt::LeftButton);
        saveSnapshot(&page, QStringLiteral("filter_sheet"));
        QTest::mouseClick(sheet->findChild<QPushButton *>(QStringLiteral("filterApply")), Qt::LeftButton);
        QTRY_VERIFY(!openSheet(&page));
        QCOMPARE(page.filter().minPrice, std::optional<double>(150.25));
        QVERIFY(page.filter().rare);
        QCOMPARE(page.filter().status, std::optional<QString>(QStringLiteral("upcoming")));
        QCOMPARE(page.filter().query, QStringLiteral("tsehay"));
        // Price, rare and status make three; the query is in the filter too but is not counted.
        QCOMPARE(page.searchBar()->badgeText(), QStringLiteral("3"));
        QCOMPARE(page.searchBar()->filterButton()->toolTip(), QStringLiteral("Filter (3 active)"));

        // Reopened, the bound shows without decimals; Clear all then Apply
        // empties every criterion and keeps the query.
        page.openFilterSheet();
        sheet = openSheet(&page);
        QCOMPARE(sheet->findChild<KiruTextField *>(QStringLiteral("filterMinPrice"))->text(), QStringLiteral("150"));
        QTest::mouseClick(sheet->findChild<QPushButton *>(QStringLiteral("filterClearAll")), Qt::LeftButton);
        // Clearing leaves the sheet open, and the page's filter changes only with the Apply below.
        QVERIFY(openSheet(&page));
        QTest::mouseClick(sheet->findChild<QPushButton *>(QStringLiteral("filterApply")), Qt::LeftButton);
        QTRY_VERIFY(!openSheet(&page));
        // Compares the whole filter, so a criterion left over from the earlier round would be
        // noticed.
        QCOMPARE(page.filter(), ListFilter{}.withQuery(QStringLiteral("tsehay")));
        QVERIFY(page.searchBar()->badgeText().isEmpty());
        QCOMPARE(page.searchBar()->filterButton()->toolTip(), QStringLiteral("Filter"));
    }

    void priceFields_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<std::optional<double>>("applied");
        // Text that is no number shows the message and leaves the bound unset, so the filter gets
        // no price from it.
        QTest::newRow("letters") << QStringLiteral("abc") << QStringLiteral("Enter a valid number")
                                 << std::optional<double>();
        // An empty field is not an error; it simply means no bound.
        QTest::newRow("nothing") << QString() << QString() << std::optional<double>();
        QTest::newRow("decimal comma") << QStringLiteral("12,5") << QStringLiteral("Enter a valid number")
                                       << std::optional<double>();
        // Qt's own number parsing accepts "inf" as infinity, so a successful parse alone is not
        // enough for the field to take it.
        QTest::newRow("infinity") << QStringLiteral("inf") << QStringLiteral("Enter a valid number")
                                  << std::optional<double>();
        // This one is a number, so the message appears while the value is still read into the
        // current filter.
        QTest::newRow("negative") << QStringLiteral("-5") << QStringLiteral("Cannot be negative")
                                  << std::optional<double>(-5);
    }
    void priceFields()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(std::optional<double>, applied);
        // The sheet is built directly from a filter and fields, without a page; currentFilter()
        // reads the controls as they stand, with no Apply needed.
        ListFilterSheet sheet(ListFilter{}, bookFields(), QStringLiteral("Filter"));
        auto *field = sheet.findChild<KiruTextField *>(QStringLiteral("filterMaxPrice"));
        QTest::keyClicks(field->lineEdit(), typed);
        QCOMPARE(field->shownError(), message);
        QCOMPARE(sheet.currentFilter().maxPrice, applied);
    }

    void sheetControls()
    {
        // Only sort: the sheet offers newest and title orders.
        ListFilterFields sortOnly;
        sortOnly.sort = true;
        ListFilterSheet sorting(ListFilter{}, sortOnly, QStringLiteral("Filter"));
        QComboBox *sort = sorting.findChild<ListingDropdown *>(QStringLiteral("filterSort"))->comboBox();
        QCOMPARE(sort->count(), 2);
        QCOMPARE(sort->itemText(0), QStringLiteral("Newest first"));
        QCOMPARE(sort->itemText(1), QStringLiteral("Title: A\u2013Z"));
        // Criteria that are not asked for get no dropdown at all, not just a hidden one.
        QCOMPARE(sorting.findChildren<QComboBox *>().size(), 1);

        // Counts show the first entry starting with their digits.
        ListFilter counts;
        counts.minLikes = 5;
        counts.minComments = 10;
        counts.city = QStringLiteral("   ");
        ListFilterFields fields = bookFields();
        // Makes the city a dropdown, which the helper below needs in order to read its current
        // text.
        fields.cityDropdown = true;
        ListFilterSheet sheet(counts, fields, QStringLiteral("Filter"));
        // Expects a dropdown with exactly that name; the result of the search is used without a
        // check.
        const auto shown = [&sheet](const char *name) {
            return sheet.findChild<ListingDropdown *>(QLatin1String(name))->comboBox()->currentText();
        };
        QCOMPARE(shown("filterMinLikes"), QStringLiteral("5+"));
        QCOMPARE(shown("filterMinComments"), QStringLiteral("10+"));
        // The number must match in full: 50 skips "5+" and finds "50+", while 7 has no entry and
        // gives nullopt.
        QCOMPARE(ListFilterSheet::countEntryFor({QStringLiteral("5+"), QStringLiteral("50+")}, 50),
                 std::optional<QString>(QStringLiteral("50+")));
        QCOMPARE(ListFilterSheet::countEntryFor({QStringLiteral("5+")}, 7), std::optional<QString>());
        // A city of spaces opens with no city chosen and applies as "".
        QCOMPARE(shown("filterCity"), QString());
        // QCOMPARE treats a null and an empty QString as equal, so this holds for both.
        QCOMPARE(sheet.currentFilter().city, QString());
        // The count survives being shown as "5+" and read back as a number, so applying an
        // untouched sheet does not change it.
        QCOMPARE(sheet.currentFilter().minLikes, std::optional<int>(5));
    }

    void pagesWithoutCriteriaHaveNoSearchBar()
    {
        FilterableListOptions none;
        none.title = QStringLiteral("Plain");
        FilterableListScaffold plain(none);
        // With no criteria to offer, the page builds no search bar and the accessor returns null,
        // which callers have to expect.
        QVERIFY(!plain.searchBar());

        FilterableListOptions withCreate;
        withCreate.title = QStringLiteral("Swaps");
        withCreate.createLabel = QStringLiteral("New swap");
        bool created = false;
        // The flag is captured by reference and declared before the page, so it is still there
        // whenever the button is clicked.
        withCreate.onCreate = [&created] { created = true; };
        FilterableListScaffold page(withCreate);
        auto *create = page.findChild<QPushButton *>(QStringLiteral("appBarCreateAction"));
        // The create button depends on its label and callback, not on the criteria, so it is
        // present on a page without filters.
        QVERIFY(create);
        QTest::mouseClick(create, Qt::LeftButton);
        QVERIFY(created);
    }
};

KIRU_TEST_MAIN(FiltersTest)
#include "tst_filters.moc"
