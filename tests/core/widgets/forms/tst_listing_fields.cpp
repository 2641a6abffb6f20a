/*
 * Tests the dropdowns, the author or translator choice and the snack of the listing forms through
 * their public state: entry texts, current index, value, label text and signals. Fresh fake lookup
 * services are made before a test and dropped after it, so an answer registered in one test does
 * not reach the next. Category tests register their answer first and create the dropdown
 * afterwards, because it starts loading by itself and reports the end through its loaded signal.
 * Some widgets are shown in the shared window, the others live on the stack.
 */
#include <QComboBox>
#include <QLabel>
#include <QtTest>

#include "core/constants/book_categories.h"
#include "core/di/service_locator.h"
#include "core/theme/app_theme.h"
#include "core/widgets/forms/author_credit_role_field.h"
#include "core/widgets/forms/category_dropdown.h"
#include "core/widgets/forms/form_test_window.h"
#include "core/widgets/forms/listing_dropdown.h"
#include "core/widgets/forms/listing_snack.h"
#include "core/widgets/forms/lookup_services.h"
#include "core/widgets/snack_bar.h"
#include "support/snapshot.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// Texts in row order, so a comparison also checks where an extra entry was put.
QStringList entries(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts.append(combo->itemText(i));
    return texts;
}

const QString kCategories = QStringLiteral("/api/categories.php");

} // namespace

class TestListingFields : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<LookupServices> m_lookups;
    // Points into m_lookups, so it is usable from init() until cleanup() resets that object.
    FakeWebService *m_service = nullptr;

private Q_SLOTS:
    void initTestCase() { AppTheme::install(*qApp); }

    void init()
    {
        m_lookups = std::make_unique<LookupServices>();
        m_service = &m_lookups->service;
    }

    // The window goes first, so its widgets are gone before the services they may still be waiting
    // on.
    void cleanup()
    {
        m_window.reset();
        m_lookups.reset();
    }

    void unknownValuesStayOfferedAndSelected()
    {
        // Afan Oromo is not among the two options, so it is added behind them at index 2.
        ListingDropdown language("Language", QStringLiteral("Afan Oromo"), {"English", "Amharic"}, false);
        QCOMPARE(entries(language.comboBox()), (QStringList{"English", "Amharic", "Afan Oromo"}));
        QCOMPARE(language.comboBox()->currentIndex(), 2);

        // Choosing a listed value drops the extra entry again: three entries become two.
        language.setValue(QStringLiteral("Amharic"));
        QCOMPARE(entries(language.comboBox()), (QStringList{"English", "Amharic"}));
        QCOMPARE(language.value(), std::optional<QString>("Amharic"));

        // An option without a label shows its value, as good does here. The unknown mint becomes a
        // third entry whose text and data are both the raw value.
        ListingOptionDropdown condition("Condition", QStringLiteral("mint"),
                                        {{"new", QStringLiteral("Brand new")}, {"good", std::nullopt}}, true);
        QCOMPARE(entries(condition.comboBox()), (QStringList{"Brand new", "good", "mint"}));
        QCOMPARE(condition.comboBox()->currentData().toString(), QStringLiteral("mint"));
        QCOMPARE(condition.labelText(), QStringLiteral("Condition *"));
    }

    void emptyValuesShowNoSelection()
    {
        // A null string means nothing is chosen: the index is -1 and the list gains no blank
        // entry.
        ListingDropdown plain("Language", QString(), {"English"}, true);
        QCOMPARE(plain.comboBox()->currentIndex(), -1);
        QCOMPARE(plain.value(), std::nullopt);
        QCOMPARE(entries(plain.comboBox()), QStringList{"English"});
        ListingOptionDropdown options("Condition", std::nullopt, {{"new", std::nullopt}}, true);
        QCOMPARE(options.comboBox()->currentIndex(), -1);
    }

    void choosingReportsTheValue()
    {
        QString reported;
        auto *city = showInWindow(m_window, new ListingOptionDropdown("City", std::nullopt,
                                                                      {{"addis", QStringLiteral("Addis Ababa")}}, false,
                                                                      [&reported](const QString &v) { reported = v; }));
        // Setting the index from code does not emit activated, which Qt keeps for the user's
        // choice, so the test emits it by hand. The callback gets the value addis, not the label
        // Addis Ababa.
        city->comboBox()->setCurrentIndex(0);
        Q_EMIT city->comboBox()->activated(0);
        QCOMPARE(reported, QStringLiteral("addis"));
    }

    void categoriesSwitchToTheServiceList()
    {
        m_service->on(kCategories, [](const HttpRequest &) {
            HttpReply reply = HttpReply::json({{"categories", QJsonArray{"Poetry", "History"}}});
            // Holds the answer back so that the loading label and the temporary list can be
            // checked before it arrives.
            reply.delayMs = 150;
            return reply;
        });
        auto *categories = showInWindow(m_window, new CategoryDropdown(QStringLiteral("Old Category"), true));
        QSignalSpy loaded(categories, &CategoryDropdown::loaded);
        QCOMPARE(categories->labelText(), QStringLiteral("Category (loading\u2026) *"));
        // The 59 built-in categories plus the unknown Old Category.
        QCOMPARE(categories->comboBox()->count(), 60);
        QVERIFY(loaded.wait(5000));
        QCOMPARE(categories->labelText(), QStringLiteral("Category *"));
        // The service list replaces the built-in one, but the current value survives as an extra
        // entry at the end.
        QCOMPARE(entries(categories->comboBox()), (QStringList{"Poetry", "History", "Old Category"}));
        QCOMPARE(categories->value(), std::optional<QString>("Old Category"));
    }

    // Three ways to get no usable list: a good status with an empty array, an error status, and a
    // good status whose body is not JSON. The loaded signal must still come in these cases.
    void categoriesKeepTheBuiltInListOnEmptyOrFailedAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("empty") << 200 << QByteArray("{\"categories\":[]}");
        QTest::newRow("server error") << 500 << QByteArray("{}");
        QTest::newRow("garbage") << 200 << QByteArray("<html>");
    }

    void categoriesKeepTheBuiltInListOnEmptyOrFailedAnswers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        // Captured by copy because the handler stays registered after this function's locals are
        // gone.
        m_service->on(kCategories, [=](const HttpRequest &) { return HttpReply::text(body, status); });
        CategoryDropdown categories(std::nullopt, false);
        QSignalSpy loaded(&categories, &CategoryDropdown::loaded);
        QVERIFY(loaded.wait(5000));
        QCOMPARE(categories.labelText(), QStringLiteral("Category"));
        QCOMPARE(entries(categories.comboBox()), builtInBookCategories());
        // Pins the number on which the literal counts 60 and 59 in the neighbouring tests rest.
        QCOMPARE(builtInBookCategories().size(), 59);
    }

    void categoriesWithoutContainerKeepTheBuiltInList()
    {
        ServiceLocator empty;
        AppServicesScope scope(empty);
        CategoryDropdown categories(std::nullopt, false);
        // Polls isLoaded() instead of spying on loaded, since a load that ends inside the
        // constructor would emit before a spy could be attached.
        QTRY_VERIFY(categories.isLoaded());
        QCOMPARE(categories.comboBox()->count(), 59);
    }

    void creditRoleSegments()
    {
        auto *role = showInWindow(m_window, new AuthorCreditRoleField(false, true));
        QSignalSpy changes(role, &AuthorCreditRoleField::changed);
        QCOMPARE(role->authorSegment()->accessibleName(), QString::fromUtf8("Author (ደራሲ)"));
        QCOMPARE(role->translatorSegment()->accessibleName(), QString::fromUtf8("Translator (ተርጓሚ)"));
        QVERIFY(role->authorSegment()->isChecked());
        QCOMPARE(role->helpText(),
                 QString::fromUtf8("The listing will credit this name as the author, \u201Cby\u201D."));

        QTest::mouseClick(role->translatorSegment(), Qt::LeftButton);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.first().first().toBool(), true);
        QVERIFY(role->isTranslator());
        QVERIFY(role->translatorSegment()->isChecked());
        QVERIFY(!role->authorSegment()->isChecked());
        QCOMPARE(role->helpText(), QString::fromUtf8("The listing will credit this name as \u201Cተርጓሚ\u201D."));
        saveSnapshot(m_window.get(), "author_credit_role_translator");

        // A click on the locked field must neither switch the role nor emit changed, so the count
        // stays at 1.
        role->setInteractive(false);
        QTest::mouseClick(role->authorSegment(), Qt::LeftButton);
        QCOMPARE(changes.size(), 1);
        QVERIFY(role->isTranslator());
    }

    void listingSnackShowsTheMessage()
    {
        auto *label = showInWindow(m_window, new QLabel("form"), {480, 320});
        showListingSnack(label, "Please pick a category");
        QCOMPARE(currentSnackBarText(label), QStringLiteral("Please pick a category"));
        saveSnapshot(m_window.get(), "listing_snack");
    }
};

KIRU_TEST_MAIN(TestListingFields)
#include "tst_listing_fields.moc"
