/*
 * Checks two pieces of form logic: validators that return an error text or nothing, and tracking
 * of whether a form holds unsaved changes. The validator test is table driven: each row names a
 * rule, an input and the expected result, and one helper maps the rule to the real call. The
 * tracker tests build live widgets, hand them to a tracker, change values and read the dirty state
 * before and after a snapshot. Each test builds its own fields, so the tests share no state.
 */
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>
#include <functional>

#include "core/widgets/forms/form_dirty_tracker.h"
#include "core/widgets/forms/form_validators.h"
#include "core/widgets/forms/kiru_checkbox_field.h"
#include "core/widgets/forms/kiru_dropdown.h"
#include "core/widgets/forms/listing_dropdown.h"
#include "core/widgets/toggle_switch.h"
#include "support/test_main.h"

using namespace kiru;

using OptionalText = std::optional<QString>;
// Qt Test stores column values by meta type, so the optional must be declared before it is used in
// addColumn or QFETCH.
Q_DECLARE_METATYPE(OptionalText)

namespace {

// Each value stands for a validator together with its flags, so a data row can pick a call without
// holding a function.
enum class Rule { Phone, PhoneOptional, Year, Price, PositivePrice, PositiveInt, RequiredPositiveInt };

// The year is pinned to 2026, which keeps the year rows independent of the clock: the highest
// accepted year is then 2027.
OptionalText check(Rule rule, const QString &text)
{
    switch (rule) {
    case Rule::Phone:
        return FormValidators::phone(text);
    case Rule::PhoneOptional:
        return FormValidators::phone(text, false);
    case Rule::Year:
        return FormValidators::year(text, 2026);
    case Rule::Price:
        return FormValidators::price(text);
    case Rule::PositivePrice:
        return FormValidators::price(text, true);
    case Rule::PositiveInt:
        return FormValidators::positiveInt(text, "Pages");
    case Rule::RequiredPositiveInt:
        return FormValidators::positiveInt(text, "Pages", true);
    }
    // Reached only by a value without a case above. A new rule left out of the switch would count
    // as valid here, and its rows expecting ok() would pass without testing anything.
    return std::nullopt;
}

// Rows need this typed value: streaming a bare std::nullopt would give Qt Test a different type
// from the column's OptionalText.
OptionalText ok()
{
    return std::nullopt;
}

} // namespace

// The macro specialises a Qt template and has to stand at global scope, hence its place after the
// unnamed namespace closes.
Q_DECLARE_METATYPE(Rule)

class TestFormRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before validators() and then runs that slot once per row. Values must be
    // streamed in the order of the columns.
    void validators_data()
    {
        QTest::addColumn<Rule>("rule");
        QTest::addColumn<QString>("text");
        QTest::addColumn<OptionalText>("error");

        QTest::newRow("phone grouped digits") << Rule::Phone << "091 123 4567" << ok();
        QTest::newRow("phone too short") << Rule::Phone << "+12345" << OptionalText("Enter a valid phone number");
        QTest::newRow("phone empty required") << Rule::Phone << "  " << OptionalText("Phone number is required");
        QTest::newRow("phone empty optional") << Rule::PhoneOptional << "" << ok();
        QTest::newRow("phone Ethiopic digits do not count")
            << Rule::Phone << QString::fromUtf8("፩፪፫፬፭፮፯፰፱") << OptionalText("Enter a valid phone number");

        QTest::newRow("year next") << Rule::Year << "2027" << ok();
        QTest::newRow("year empty") << Rule::Year << " " << ok();
        QTest::newRow("year after next") << Rule::Year << "2028" << OptionalText("Year must be between 1000 and 2027");
        // Three digits still read as a number, so the range message is expected; the format
        // message is for text such as "20a6" or "2020.0".
        QTest::newRow("year 999") << Rule::Year << "999" << OptionalText("Year must be between 1000 and 2027");
        QTest::newRow("year letter") << Rule::Year << "20a6" << OptionalText("Enter a 4-digit year");
        QTest::newRow("year decimal") << Rule::Year << "2020.0" << OptionalText("Enter a 4-digit year");

        QTest::newRow("price zero") << Rule::Price << "0" << ok();
        QTest::newRow("price empty") << Rule::Price << "" << ok();
        // The positive flag changes two outcomes: zero and blank input both pass without it and
        // fail with it, each with its own message.
        QTest::newRow("price zero positive") << Rule::PositivePrice << "0" << OptionalText("Must be greater than 0");
        QTest::newRow("price empty positive") << Rule::PositivePrice << " " << OptionalText("Enter an amount");
        QTest::newRow("price negative") << Rule::Price << "-5" << OptionalText("Cannot be negative");
        QTest::newRow("price comma") << Rule::Price << "12,5" << OptionalText("Enter a valid number");
        QTest::newRow("price decimal") << Rule::PositivePrice << " 12.5 " << ok();
        // Qt's text-to-double conversion accepts words such as "inf", so a successful conversion
        // alone does not prove a usable price.
        QTest::newRow("price infinity") << Rule::Price << "inf" << OptionalText("Enter a valid number");
        QTest::newRow("price nan") << Rule::PositivePrice << "NaN" << OptionalText("Enter a valid number");

        QTest::newRow("int zero") << Rule::PositiveInt << "0" << OptionalText("Enter a valid Pages");
        QTest::newRow("int fraction") << Rule::PositiveInt << "2.5" << OptionalText("Enter a valid Pages");
        QTest::newRow("int fine") << Rule::PositiveInt << "320" << ok();
        QTest::newRow("int empty") << Rule::PositiveInt << "" << ok();
        // The forms read these with toInt: a number past it must not pass.
        QTest::newRow("int largest") << Rule::PositiveInt << "2147483647" << ok();
        QTest::newRow("int past int") << Rule::PositiveInt << "3000000000"
                                      << OptionalText("Enter a valid Pages (at most 2147483647)");
        QTest::newRow("price largest") << Rule::PositivePrice << "999999999999.99" << ok();
        QTest::newRow("price beyond the service")
            << Rule::Price << "99999999999999999999999" << OptionalText("Amount is too large");
        // 0.001 is above zero but less than one cent, so a plain "greater than 0" comparison would
        // wrongly let it through.
        QTest::newRow("price below a cent") << Rule::PositivePrice << "0.001" << OptionalText("Must be greater than 0");
        QTest::newRow("int empty required") << Rule::RequiredPositiveInt << " " << OptionalText("Pages is required");
    }

    void validators()
    {
        QFETCH(Rule, rule);
        QFETCH(QString, text);
        QFETCH(OptionalText, error);
        QCOMPARE(check(rule, text), error);
    }

    void trackerSeesEveryFieldKind_data()
    {
        // Six kinds times two states give twelve rows. The names must match the comparisons in the
        // test, because an unknown name falls through to the date branch.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("snapshotted");
        for (const char *kind : {"text", "kit drop-down", "listing drop-down", "check box", "switch", "date"}) {
            QTest::addRow("%s, loaded and snapshotted", kind) << QString::fromLatin1(kind) << true;
            QTest::addRow("%s, never snapshotted", kind) << QString::fromLatin1(kind) << false;
        }
    }

    // Dirty exactly while the value differs from what the form loaded.
    void trackerSeesEveryFieldKind()
    {
        QFETCH(QString, kind);
        QFETCH(bool, snapshotted);
        // Owns the field created below through Qt parenting. It is declared before the tracker, so
        // the field outlives the tracker and the raw pointers captured in the lambdas stay valid.
        QWidget form;
        QObject *field = nullptr;
        std::function<void(bool)> change; // true: another value, false: back to the loaded one
        if (kind == QLatin1String("text")) {
            // Without a snapshot the text has to start empty, since non-blank text would then
            // count as dirty at once. The other kinds start with a real value in both cases.
            auto *line = new QLineEdit(snapshotted ? "Fikir" : "", &form);
            field = line;
            change = [line, snapshotted](bool other) {
                line->setText(other ? "Oromay" : (snapshotted ? "Fikir" : ""));
            };
        } else if (kind == QLatin1String("kit drop-down")) {
            auto *dropdown = new KiruDropdown("Payment method", {{"telebirr", "Telebirr"}, {"m_pesa", "M-Pesa"}},
                                              QStringLiteral("telebirr"), {}, 0, &form);
            field = dropdown;
            change = [dropdown](bool other) { dropdown->setValue(other ? "m_pesa" : "telebirr"); };
        } else if (kind == QLatin1String("listing drop-down")) {
            auto *dropdown = new ListingDropdown("Language", QStringLiteral("English"), {"English", "Amharic", "Oromo"},
                                                 true, {}, &form);
            field = dropdown;
            // Relies on index 0 being the loaded value, English; otherwise the step back to the
            // loaded value would still be dirty.
            change = [dropdown](bool other) { dropdown->comboBox()->setCurrentIndex(other ? 2 : 0); };
        } else if (kind == QLatin1String("check box")) {
            auto *box = new KiruCheckboxField("Price negotiable", std::nullopt, false, &form);
            field = box;
            change = [box](bool other) { box->setValue(other); };
        } else if (kind == QLatin1String("switch")) {
            auto *toggle = new ToggleSwitch(&form);
            toggle->setChecked(true);
            field = toggle;
            // The switch loads as on, so the flag is inverted: change(true) turns it off.
            change = [toggle](bool other) { toggle->setChecked(!other); };
        } else {
            auto *date = new QDateEdit(QDate(2026, 12, 1), &form);
            field = date;
            change = [date](bool other) { date->setDate(other ? QDate(2026, 12, 2) : QDate(2026, 12, 1)); };
        }
        // Built only after the field has its loaded value. In the rows without a snapshot, that
        // value, such as "telebirr" or a checked switch, must already count as clean.
        FormDirtyTracker tracker({field});
        if (snapshotted)
            tracker.snapshot();
        QVERIFY(!tracker.isDirty());
        change(true);
        QVERIFY(tracker.isDirty());
        change(false);
        QVERIFY(!tracker.isDirty());

        // A save that stays on the page makes the saved value the clean one.
        change(true);
        tracker.snapshot();
        QVERIFY(!tracker.isDirty());
    }

    // With no snapshot, text is compared with blank after trimming: spaces, a newline and a tab
    // stay clean, while " x " leaves "x". One changed field is enough to make the whole form
    // dirty.
    void trackerWithoutSnapshotCountsNonBlankText()
    {
        QLineEdit name;
        QPlainTextEdit notes;
        FormDirtyTracker tracker({&name, &notes});
        name.setText("   ");
        notes.setPlainText("\n\t");
        QVERIFY(!tracker.isDirty());
        notes.setPlainText(" x ");
        QVERIFY(tracker.isDirty());
    }

    // Both sides are trimmed: a snapshot of "Fikir " matches "Fikir", and " 150 " matches "150".
    void trackerComparesTrimmedTextWithSnapshot()
    {
        QLineEdit title;
        QLineEdit price;
        title.setText("Fikir ");
        price.setText("150");
        FormDirtyTracker tracker({&title, &price});
        tracker.snapshot();
        QVERIFY(!tracker.isDirty());

        title.setText("Fikir");
        QVERIFY(!tracker.isDirty());
        price.setText("160");
        QVERIFY(tracker.isDirty());
        price.setText(" 150 ");
        QVERIFY(!tracker.isDirty());

        // Saved values become the clean state.
        price.setText("160");
        tracker.snapshot();
        QVERIFY(!tracker.isDirty());
        // Once a snapshot exists, blank is no longer clean by itself: empty text differs from the
        // saved "160".
        price.clear();
        QVERIFY(tracker.isDirty());
    }

    void trackerOverNothingIsNeverDirty()
    {
        FormDirtyTracker tracker;
        QVERIFY(!tracker.isDirty());
        // A snapshot of no fields must be harmless and leave the state clean.
        tracker.snapshot();
        QVERIFY(!tracker.isDirty());
    }

    void controllersMissingFromSnapshotCompareWithEmpty()
    {
        QLineEdit a;
        QLineEdit b;
        a.setText("x");
        // Field addresses are the keys, and b is left out on purpose. Its baseline is then empty
        // text, so " " is clean and "y" is dirty; a equals its entry in both calls, so b alone
        // decides the result.
        QHash<const QObject *, QString> snapshot{{&a, "x"}};
        QVERIFY(!controllersDirty({{&a, "x"}, {&b, " "}}, snapshot));
        QVERIFY(controllersDirty({{&a, "x"}, {&b, "y"}}, snapshot));
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file, not
// in a header.
KIRU_TEST_MAIN(TestFormRules)
#include "tst_form_rules.moc"
