#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "core/theme/app_theme.h"
#include "core/theme/icon_glyphs.h"
#include "core/widgets/forms/custom_button.h"
#include "core/widgets/forms/elided_label.h"
#include "core/widgets/forms/file_pick_tile.h"
#include "core/widgets/forms/form_section_card.h"
#include "core/widgets/forms/form_submit_bar.h"
#include "core/widgets/forms/kiru_checkbox_field.h"
#include "core/widgets/forms/kiru_dropdown.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/validating_field.h"
#include "support/snapshot.h"
#include "support/test_main.h"
#include "support/tool_tip_text.h"

using namespace kiru;
using namespace kiru::test;

class TestFormKit : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> m_window;

    template <typename W> W *show(W *widget)
    {
        m_window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(m_window.get());
        layout->addWidget(widget);
        m_window->resize(420, widget->sizeHint().height() + 40);
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            qWarning("window not exposed");
        return widget;
    }

private Q_SLOTS:
    void initTestCase() { AppTheme::install(*qApp); }
    void cleanup() { m_window.reset(); }

    void requiredFieldShowsItsErrorOnlyAfterAnEdit()
    {
        auto *city = show(new KiruTextField({.label = "City", .required = true}));
        QCOMPARE(city->labelText(), QStringLiteral("City *"));
        QCOMPARE(city->shownError(), QString());

        QTest::keyClicks(city->lineEdit(), "Adama");
        QCOMPARE(city->shownError(), QString());
        city->lineEdit()->selectAll();
        QTest::keyClick(city->lineEdit(), Qt::Key_Backspace);
        QCOMPARE(city->shownError(), QStringLiteral("City is required"));
        QTest::keyClicks(city->lineEdit(), "   ");
        QCOMPARE(city->shownError(), QStringLiteral("City is required"));

        // A value set by the form is no edit by the user.
        auto *other = new KiruTextField({.label = "Town", .required = true});
        other->setText("");
        QCOMPARE(other->shownError(), QString());
        QVERIFY(!other->validate());
        QCOMPARE(other->shownError(), QStringLiteral("Town is required"));
        delete other;
    }

    void givenValidatorReplacesTheRequiredCheck()
    {
        auto *phone = show(new KiruTextField({.label = "Phone", .required = true, .validator = [](const QString &t) {
                                                  return FormValidators::phone(t);
                                              }}));
        QTest::keyClicks(phone->lineEdit(), "+12345");
        QCOMPARE(phone->shownError(), QStringLiteral("Enter a valid phone number"));
        QTest::keyClicks(phone->lineEdit(), "6789");
        QCOMPARE(phone->shownError(), QString());
    }

    void validatingTheFormShowsEveryError()
    {
        QWidget form;
        auto *layout = new QVBoxLayout(&form);
        auto *title = new KiruTextField({.label = "Title", .required = true});
        auto *notes = new KiruTextField({.label = "Notes"});
        auto *condition = new KiruDropdown("Condition", {{"new", "New"}});
        layout->addWidget(title);
        layout->addWidget(notes);
        layout->addWidget(condition);
        QVERIFY(!validateForm(&form));
        QCOMPARE(title->shownError(), QStringLiteral("Title is required"));
        QCOMPARE(condition->shownError(), QStringLiteral("Condition is required"));
        title->setText("Oromay");
        condition->setValue("new");
        QVERIFY(validateForm(&form));
        QCOMPARE(title->shownError(), QString());
    }

    void passwordFieldsStayOnOneLineAndLimitsHold()
    {
        KiruTextField password({.label = "Password", .maxLines = 3, .obscureText = true});
        QVERIFY(password.lineEdit());
        QVERIFY(!password.plainTextEdit());
        QCOMPARE(password.lineEdit()->echoMode(), QLineEdit::Password);

        auto *code = show(new KiruTextField({.label = "Code", .maxLength = 4}));
        QTest::keyClicks(code->lineEdit(), "12345");
        QCOMPARE(code->text(), QStringLiteral("1234"));

        KiruTextField notes({.label = "Notes", .maxLines = 3, .maxLength = 5});
        notes.plainTextEdit()->insertPlainText("abcdefgh");
        QCOMPARE(notes.text(), QStringLiteral("abcde"));
    }

    void dropdownIsAlwaysRequired()
    {
        QVariant chosen;
        auto *method = show(new KiruDropdown(
            "Payment method", {{"telebirr", "Telebirr"}, {"bank", "Bank transfer"}}, {},
            [&chosen](const QVariant &v) { chosen = v; }, Glyph::kCreditCard));
        QCOMPARE(method->comboBox()->currentIndex(), -1);
        QCOMPARE(method->shownError(), QString());
        QVERIFY(!method->validate());
        QCOMPARE(method->shownError(), QStringLiteral("Payment method is required"));

        method->comboBox()->setCurrentIndex(1);
        Q_EMIT method->comboBox()->activated(1);
        QCOMPARE(chosen, QVariant("bank"));
        QCOMPARE(method->shownError(), QString());
        QVERIFY(method->validate());
    }

    void submitBarBusyAndWithoutAction()
    {
        int presses = 0;
        auto *bar =
            show(new FormSubmitBar("Submit payment", Glyph::kFileTextOutline, std::nullopt, [&presses] { ++presses; }));
        QVERIFY(bar->button()->isEnabled());
        QTest::mouseClick(bar->button(), Qt::LeftButton);
        QCOMPARE(presses, 1);
        saveSnapshot(m_window.get(), "form_submit_bar");

        bar->setBusy(true);
        QCOMPARE(bar->buttonText(), QStringLiteral("Saving\u2026"));
        QVERIFY(!bar->button()->isEnabled());
        QTest::mouseClick(bar->button(), Qt::LeftButton);
        QCOMPARE(presses, 1);

        FormSubmitBar idle("Save", Glyph::kCheck, QStringLiteral("Submitting\u2026"));
        QVERIFY(!idle.button()->isEnabled());
        idle.setBusy(true);
        QCOMPARE(idle.buttonText(), QStringLiteral("Submitting\u2026"));
    }

    void filePickTileStates()
    {
        auto *tile =
            show(new FilePickTile("Payment screenshot", Glyph::kPicture, "Tap to choose from your gallery", true));
        QSignalSpy taps(tile, &FilePickTile::clicked);
        QSignalSpy clears(tile, &FilePickTile::clearRequested);
        tile->setFileName(QString());
        QVERIFY(!tile->isPicked());
        QCOMPARE(tile->secondLine(), QStringLiteral("Tap to choose from your gallery"));
        QTest::mouseClick(tile, Qt::LeftButton);
        QCOMPARE(taps.size(), 1);

        tile->setFileName(QStringLiteral("receipt.jpg"));
        QVERIFY(tile->isPicked());
        QCOMPARE(tile->secondLine(), QStringLiteral("receipt.jpg"));
        QVERIFY(tile->removeButton()->isHidden());
        tile->setClearable(true);
        QVERIFY(!tile->removeButton()->isHidden());
        QTest::mouseClick(tile->removeButton(), Qt::LeftButton);
        QCOMPARE(clears.size(), 1);
        QCOMPARE(taps.size(), 1);
        saveSnapshot(m_window.get(), "file_pick_tile_picked");
    }

    void checkboxTileTurnsOver()
    {
        auto *box = show(new KiruCheckboxField("Negotiable", QStringLiteral("Buyers may offer less"), false));
        QSignalSpy changes(box, &KiruCheckboxField::changed);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 10, box->height() / 2));
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.first().first().toBool(), true);
        QVERIFY(box->value());
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_Space);
        QVERIFY(!box->value());
    }

    void sectionCardAccentGrowsWithSubtitle()
    {
        FormSectionCard plain("Payment details", std::nullopt, Glyph::kStickyNote, {new QLabel("x")});
        FormSectionCard withSubtitle("Pay to", QStringLiteral("Tap any value to copy it."), Glyph::kBank);
        QVERIFY(withSubtitle.accentHeight() > plain.accentHeight());
        QCOMPARE(plain.body()->count(), 1);
    }

    void elidedTextsShowTheirFullTextAsItIsInTheToolTip()
    {
        for (const QString &name : markupLikeNames()) {
            ElidedLabel label;
            label.setFullText(name);
            QCOMPARE(shownToolTip(&label), name);
        }
    }

    void customButtonLoading()
    {
        auto *button = show(new CustomButton("Sign in"));
        button->setLoading(true);
        QVERIFY(!button->isEnabled());
        QVERIFY(button->text().isEmpty());
        QCOMPARE(button->accessibleName(), QStringLiteral("Sign in"));
        button->setLoading(false);
        QCOMPARE(button->text(), QStringLiteral("Sign in"));
    }
};

KIRU_TEST_MAIN(TestFormKit)
#include "tst_form_kit.moc"
