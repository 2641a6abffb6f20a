/*
 * Tests the form widgets together: text fields, drop-downs, tiles, check boxes, submit bar and
 * dialogs, along with the helpers that validate a form, refuse a field and guard the mouse wheel
 * and double clicks. Most tests put a widget into m_window through show(), act on it with
 * simulated input and read back its text, focus, colour or accessible description. Theme and
 * double-click guard are installed once for the whole application. Tests that depend on keyboard
 * focus first wait until the window is active, because no widget has the focus before that.
 */
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>

#include "core/network/upload_progress.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/icon_glyphs.h"
#include "core/widgets/double_click_guard.h"
#include "core/widgets/forms/author_credit_role_field.h"
#include "core/widgets/forms/card_dialog.h"
#include "core/widgets/forms/cover_image_picker.h"
#include "core/widgets/forms/custom_button.h"
#include "core/widgets/forms/elided_label.h"
#include "core/widgets/forms/field_refusal.h"
#include "core/widgets/forms/file_pick_tile.h"
#include "core/widgets/forms/form_field_label.h"
#include "core/widgets/forms/form_section_card.h"
#include "core/widgets/forms/form_submit_bar.h"
#include "core/widgets/forms/kiru_checkbox_field.h"
#include "core/widgets/forms/kiru_dropdown.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/forms/listing_dropdown.h"
#include "core/widgets/forms/validating_field.h"
#include "core/widgets/forms/wheel_guard.h"
#include "support/fake_pickers.h"
#include "support/snapshot.h"
#include "support/task_runner.h"
#include "support/test_main.h"
#include "support/tool_tip_text.h"

using namespace kiru;
using namespace kiru::test;

class TestFormKit : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> m_window;

    // Puts the widget into a new window, which takes ownership of it, and returns it. The new
    // window replaces the one before, so a widget shown earlier is destroyed by the next call.
    template <typename W> W *show(W *widget)
    {
        m_window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(m_window.get());
        layout->addWidget(widget);
        m_window->resize(420, widget->sizeHint().height() + 40);
        m_window->show();
        // Only a warning, because QVERIFY returns without a value and cannot be used in a function
        // that returns one.
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            qWarning("window not exposed");
        return widget;
    }

    // The press of a second click that follows the last click within the
    // double-click interval: QTest spaces its clicks half a second apart so
    // that they never form a double click, and a user's double click is
    // about a tenth of a second.
    // A click delivered as the system delivers it: to the window, which
    // hands it to the widget under the point.
    static void clickAt(QWidget *window, QPoint at)
    {
        // The point is in window coordinates. The window must have been shown before, since it has
        // no window handle until it is created.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    }
    static void secondClickAt(QWidget *window, QPoint at)
    {
        // After a click QTest moves its clock on by the double-click interval. Taking back all of
        // that but 100 ms puts the next press about 100 ms after the last release, well within the
        // interval.
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval - 100;
        clickAt(window, at);
    }

private Q_SLOTS:
    void initTestCase()
    {
        AppTheme::install(*qApp);
        // Installed for the whole application, as in the app. The double-click tests below rely on
        // it and set up nothing themselves.
        installDoubleClickGuard();
    }
    void cleanup() { m_window.reset(); }

    void requiredFieldShowsItsErrorOnlyAfterAnEdit()
    {
        auto *city = show(new KiruTextField({.label = "City", .required = true}));
        QCOMPARE(city->labelText(), QStringLiteral("City *"));
        QCOMPARE(city->shownError(), QString());

        QTest::keyClicks(city->lineEdit(), "Adama");
        // While the text is valid nothing shows. Emptying the field by key then brings the error
        // up at once, and blanks do not take it away, because they count as empty.
        QCOMPARE(city->shownError(), QString());
        city->lineEdit()->selectAll();
        QTest::keyClick(city->lineEdit(), Qt::Key_Backspace);
        QCOMPARE(city->shownError(), QStringLiteral("City is required"));
        QTest::keyClicks(city->lineEdit(), "   ");
        QCOMPARE(city->shownError(), QStringLiteral("City is required"));

        // A value set by the form is no edit by the user.
        auto *other = new KiruTextField({.label = "Town", .required = true});
        // Setting the text by code shows nothing even though the field is required and empty. An
        // explicit validate() does show the error.
        other->setText("");
        QCOMPARE(other->shownError(), QString());
        QVERIFY(!other->validate());
        QCOMPARE(other->shownError(), QStringLiteral("Town is required"));
        // This field was never put into a window, so nothing else owns it.
        delete other;
    }

    void wheelChangesAControlOnlyWhileItHasFocus_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("focused");
        for (const char *kind : {"dropdown", "spin box", "date", "slider", "tab bar"}) {
            QTest::addRow("%s, no focus", kind) << QString::fromLatin1(kind) << false;
            QTest::addRow("%s, focused", kind) << QString::fromLatin1(kind) << true;
        }
    }

    // A page scrolled with the wheel over its form: the control under the
    // pointer keeps its value and the page scrolls, unless the user put the
    // focus on that control.
    void wheelChangesAControlOnlyWhileItHasFocus()
    {
        QFETCH(QString, kind);
        QFETCH(bool, focused);

        auto *area = new QScrollArea;
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        auto *search = new QLineEdit;
        column->addWidget(search);
        // With 600 pixels above the control and 1200 below, the page is far taller than the 500
        // pixel window, so there is room to scroll down from wherever the control comes into view.
        column->addSpacing(600);
        QWidget *control = nullptr;
        // Gives the value as text for each kind of control, so that one comparison before and
        // after the wheel serves all five.
        std::function<QString()> valueOf;
        if (kind == QLatin1String("dropdown")) {
            // Gets no wheel guard from the test, unlike the plain Qt controls below, so the kit's
            // drop-down has to bring its own. It starts on the first entry, which leaves room for
            // the wheel to move down.
            auto *dropdown = new KiruDropdown(
                "Payment method", {{"telebirr", "Telebirr"}, {"bank", "Bank transfer"}, {"m_pesa", "M-Pesa"}},
                QStringLiteral("telebirr"));
            column->addWidget(dropdown);
            control = dropdown->comboBox();
            valueOf = [dropdown] { return dropdown->value().toString(); };
        } else if (kind == QLatin1String("spin box")) {
            auto *spin = new QSpinBox;
            spin->setRange(0, 50);
            spin->setValue(10);
            acceptWheelOnlyWithFocus(spin);
            column->addWidget(spin);
            control = spin;
            valueOf = [spin] { return QString::number(spin->value()); };
        } else if (kind == QLatin1String("date")) {
            auto *date = new QDateEdit(QDate(2026, 5, 10));
            acceptWheelOnlyWithFocus(date);
            column->addWidget(date);
            control = date;
            valueOf = [date] { return date->date().toString(Qt::ISODate); };
        } else if (kind == QLatin1String("tab bar")) {
            // Guarded app-wide, as a page's own tab bar is.
            acceptWheelOnlyWithFocusInTabBars(*qApp);
            auto *tabs = new QTabBar;
            tabs->addTab("Posts (2)");
            tabs->addTab("Books (9)");
            tabs->addTab("Reviews (3)");
            tabs->setFocusPolicy(Qt::StrongFocus);
            column->addWidget(tabs);
            control = tabs;
            valueOf = [tabs] { return QString::number(tabs->currentIndex()); };
        } else {
            auto *slider = new QSlider(Qt::Horizontal);
            slider->setRange(0, 100);
            slider->setValue(50);
            acceptWheelOnlyWithFocus(slider);
            column->addWidget(slider);
            control = slider;
            valueOf = [slider] { return QString::number(slider->value()); };
        }
        column->addSpacing(1200);
        area->setWidget(content);
        area->setWidgetResizable(true);
        show(area);
        m_window->resize(420, 500);
        // StrongFocus leaves out focus by wheel. With WheelFocus, the usual policy of a spin box
        // or combo box, the first notch would give the control the focus and the next ones would
        // change its value.
        QCOMPARE(control->focusPolicy(), Qt::StrongFocus);
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        (focused ? control : static_cast<QWidget *>(search))->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(focused ? control->hasFocus() : search->hasFocus());
        // Done before the scroll position is read, so this scrolling is not mistaken for the
        // effect of the wheel.
        area->ensureWidgetVisible(control, 0, 100);
        const QString before = valueOf();
        const int scrolledBefore = area->verticalScrollBar()->value();

        const QPointF at(control->width() / 2.0, control->height() / 2.0);
        // Three notches down at 120 units each, the size of one ordinary wheel step. They are sent
        // to the control itself; when it ignores them, Qt passes them up to its parents and so to
        // the scroll area.
        for (int notch = 0; notch < 3; ++notch) {
            QWheelEvent wheel(at, control->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(control, &wheel);
        }

        if (focused) {
            // How far the value moves differs between the controls, so a change is all that is
            // asked. The page must not move along with it.
            QVERIFY2(valueOf() != before, qPrintable(valueOf()));
            QCOMPARE(area->verticalScrollBar()->value(), scrolledBefore);
        } else {
            QCOMPARE(valueOf(), before);
            QVERIFY(area->verticalScrollBar()->value() > scrolledBefore);
            // The wheel must not have given the control the focus either, or the next notch would
            // change the value.
            QVERIFY(!control->hasFocus());
        }
    }

    void secondClickOfADoubleClickActsOnlyWhereTheFirstDid_data()
    {
        QTest::addColumn<QString>("change");
        // How many presses of the watched button the second click may cause.
        QTest::addColumn<int>("secondClicks");
        QTest::newRow("first click swaps the view") << "swap" << 0;
        QTest::newRow("first click enables the control") << "enable" << 0;
        QTest::newRow("nothing changes") << "none" << 1;
    }

    // A double click on "Start round" must not press the "Submit answers"
    // shown in its place (an empty answer set would be sent).
    void secondClickOfADoubleClickActsOnlyWhereTheFirstDid()
    {
        QFETCH(QString, change);
        QFETCH(int, secondClicks);
        auto *stack = show(new QStackedWidget);
        auto *start = new QPushButton("Start round");
        auto *submit = new QPushButton("Submit answers");
        stack->addWidget(start);
        stack->addWidget(submit);
        // The button whose presses are counted. When nothing changes it is the first button
        // itself, which then has both handlers.
        QPushButton *second = change == QLatin1String("none") ? start : submit;
        if (change == QLatin1String("enable")) {
            stack->setCurrentWidget(submit);
            // In this row the first click lands on a disabled button and does nothing. The button
            // is enabled between the two clicks, as when a form becomes ready under the pointer.
            submit->setEnabled(false);
        }
        int firstClicks = 0;
        connect(start, &QPushButton::clicked, stack, [&] {
            ++firstClicks;
            if (change == QLatin1String("swap"))
                stack->setCurrentWidget(submit);
        });
        int submitted = 0;
        connect(second, &QPushButton::clicked, stack, [&] { ++submitted; });

        // Both buttons are pages of the stack, so this one point hits whichever of them is
        // showing.
        const QPoint at = stack->mapTo(m_window.get(), stack->rect().center());
        clickAt(m_window.get(), at);
        if (change == QLatin1String("enable"))
            submit->setEnabled(true);
        else
            QCOMPARE(firstClicks, 1);
        if (change == QLatin1String("none"))
            submitted = 0; // the first click of the pair
        // In the "swap" row the first click put "Submit answers" under the pointer, and this click
        // must be dropped, leaving 0. In the "none" row the same button is still there and the
        // click counts, giving 1.
        secondClickAt(m_window.get(), at);
        QCOMPARE(submitted, secondClicks);

        // A click that is no second one of a double click acts as always.
        clickAt(m_window.get(), at);
        // Shows that the guard drops one click and does not leave the button dead: the count goes
        // from 0 to 1, or from 1 to 2 in the "none" row.
        QCOMPARE(submitted, secondClicks + 1);
    }

    // A button opening a dialog whose backdrop rejects it: the second click
    // of a double click on the button lands on the backdrop.
    void doubleClickOnAButtonKeepsTheDialogItOpened()
    {
        auto *open = show(new QPushButton("Bid"));
        // The dialog deletes itself when closed. This pointer then becomes null, which is why the
        // last check accepts either a missing or a hidden dialog.
        QPointer<CardDialog> dialog;
        connect(open, &QPushButton::clicked, open, [&] {
            dialog = new CardDialog(m_window.get(), "Place bid", "Current highest: 120.00");
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->show();
        });
        // Button and dialog are in different windows, so the point is kept in screen coordinates
        // and mapped into the dialog once that is open.
        const QPoint global = open->mapToGlobal(QPoint(8, 8));
        clickAt(m_window.get(), open->mapTo(m_window.get(), QPoint(8, 8)));
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        const QPoint onBackdrop = dialog->mapFromGlobal(global);
        // Makes sure that the point lies on the bare backdrop. On the card the second click would
        // close nothing anyway, and the test would prove nothing.
        QVERIFY(!dialog->childAt(onBackdrop));

        secondClickAt(dialog, onBackdrop);
        QVERIFY(dialog && dialog->isVisible());

        // Later, a click on the backdrop closes it as before.
        clickAt(dialog, onBackdrop);
        QTRY_VERIFY(!dialog || !dialog->isVisible());
    }

    // The barrier shows the window dimmed, drawn by the dialog itself: a
    // translucent window is black on desktops that do not composite.
    void dialogBarrierShowsTheWindowDimmed()
    {
        show(new QLabel("Behind the dialog"));
        // A plain white window gives the dimmed colour a known starting value.
        QPalette white = m_window->palette();
        white.setColor(QPalette::Window, Qt::white);
        m_window->setPalette(white);
        m_window->setAutoFillBackground(true);
        CardDialog dialog(m_window.get(), "Leave page?", "You have unsaved changes.");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Two pixels in from the corner is outside the card. grab() paints the dialog alone,
        // without the window behind it, so the dimmed picture must come from the dialog's own
        // painting.
        const QColor barrier = dialog.grab().toImage().pixelColor(2, 2);
        QCOMPARE(barrier.alpha(), 255);
        // White under black at 138/255: about 117 in each channel.
        QVERIFY2(qAbs(barrier.red() - 117) <= 2 && barrier.red() == barrier.blue(), qPrintable(barrier.name()));
    }

    // After "Password updated" the form empties its fields: that is no edit
    // by the user and shows no "is required" in red.
    void fieldsTheProgramSetsShowNoErrorUntilTheUserActs()
    {
        // The validator also refuses an empty text, since 0 is less than 8. The empty field is
        // therefore still invalid after setText(""), and only the display of the error is held
        // back.
        auto *password = show(new KiruTextField({.label = "New password",
                                                 .required = true,
                                                 .validator = [](const QString &text) -> std::optional<QString> {
                                                     if (text.size() < 8)
                                                         return QStringLiteral("Use at least 8 characters");
                                                     return std::nullopt;
                                                 },
                                                 .obscureText = true}));
        QTest::keyClicks(password->lineEdit(), "short");
        QCOMPARE(password->shownError(), QStringLiteral("Use at least 8 characters"));
        password->setText("");
        QCOMPARE(password->shownError(), QString());

        // After a refused submit too: emptied by the program, it is clean again.
        QVERIFY(!password->validate());
        QCOMPARE(password->shownError(), QStringLiteral("Use at least 8 characters"));
        password->setText("");
        QCOMPARE(password->shownError(), QString());

        // The user's next edit, or the next submit, shows the error again.
        QTest::keyClicks(password->lineEdit(), "x");
        QCOMPARE(password->shownError(), QStringLiteral("Use at least 8 characters"));
        password->setText("");
        QVERIFY(!password->validate());
        QCOMPARE(password->shownError(), QStringLiteral("Use at least 8 characters"));
    }

    // "Submit delivery request" with the failing field scrolled away must
    // show the user what to mend.
    void refusedSubmitBringsTheFirstFailingFieldIntoViewWithFocus()
    {
        // The two required fields are 900 pixels apart in a window 400 high, so they cannot be in
        // view together.
        auto *area = new QScrollArea;
        auto *form = new QWidget;
        auto *column = new QVBoxLayout(form);
        auto *city = new KiruTextField({.label = "City", .required = true});
        auto *phone = new KiruTextField({.label = "Phone", .required = true});
        column->addWidget(city);
        column->addSpacing(900);
        column->addWidget(phone);
        area->setWidget(form);
        area->setWidgetResizable(true);
        show(area);
        m_window->resize(420, 400);
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        // Confirms that the first field starts out of view; otherwise finding it in view later
        // would say nothing about validateForm().
        QVERIFY(!area->viewport()->rect().contains(city->mapTo(area->viewport(), QPoint(0, 0))));

        QVERIFY(!validateForm(form));
        // The place of the field within the viewport, compared as a whole rectangle, so a field
        // only half in view fails. It is read straight after the call, so the scrolling must be
        // done by then.
        const QRect shown(city->mapTo(area->viewport(), QPoint(0, 0)), city->size());
        QVERIFY2(area->viewport()->rect().contains(shown), qPrintable(QString::number(shown.top())));
        QTRY_VERIFY(city->lineEdit()->hasFocus());
        QCOMPARE(city->shownError(), QStringLiteral("City is required"));
        // Checking does not stop at the first failure: the second field shows its error too,
        // though only the first one gets the focus.
        QCOMPARE(phone->shownError(), QStringLiteral("Phone is required"));
    }

    // A form that refuses a field below one that failed its own check
    // (an empty title above a category not chosen) leads the user to the one
    // above, the first a reader meets, whichever was refused last.
    void theFirstRefusedFieldInReadingOrderTakesTheFocus()
    {
        auto *area = new QScrollArea;
        auto *form = new QWidget;
        auto *column = new QVBoxLayout(form);
        auto *title = new KiruTextField({.label = "Title", .required = true});
        auto *category = new ListingOptionDropdown("Category", std::nullopt, {{"fiction", "Fiction"}}, true);
        column->addWidget(title);
        column->addSpacing(300);
        column->addWidget(category);
        column->addSpacing(900);
        area->setWidget(form);
        area->setWidgetResizable(true);
        show(area);
        m_window->resize(420, 400);
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());

        QVERIFY(!validateForm(form));
        // The listing drop-down does not take part in validateForm(), which passes further down
        // while no category is chosen. The form has to refuse it by hand, and this refusal comes
        // after the one of the title.
        refuseField(category, "Choose a category");
        QCOMPARE(fieldRefusal(category), QStringLiteral("Choose a category"));
        QCOMPARE(title->shownError(), QStringLiteral("Title is required"));
        // Polled, because the focus is settled only after both refusals are in. The title wins by
        // its place in the form, although the category was refused later.
        QTRY_COMPARE(QApplication::focusWidget(), title->lineEdit());
        QVERIFY(area->viewport()->rect().contains(QRect(title->mapTo(area->viewport(), QPoint(0, 0)), title->size())));

        // With the title mended, the category is the first.
        title->lineEdit()->setFocus();
        QTest::keyClicks(title->lineEdit(), "Oromay");
        // True although the category is still empty. Only the refusal on the next line marks it,
        // and it is now the first failing field.
        QVERIFY(validateForm(form));
        refuseField(category, "Choose a category");
        QTRY_COMPARE(QApplication::focusWidget(), category->comboBox());
    }

    // The dialogs and sheets focus a kit field as a whole (the reason of a
    // decline, the title of an offer): the keys must reach its editor.
    void aFieldPassesTheFocusToItsControl_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("text field") << "text";
        QTest::newRow("text area") << "area";
        QTest::newRow("drop-down") << "dropdown";
        QTest::newRow("listing drop-down") << "listing";
        QTest::newRow("credit role") << "role";
    }
    void aFieldPassesTheFocusToItsControl()
    {
        QFETCH(QString, kind);
        QWidget *field = nullptr;
        QWidget *control = nullptr;
        if (kind == "text" || kind == "area") {
            // One line gives a line edit and two give a multi-line editor. editor() returns
            // whichever of them was built.
            auto *text = new KiruTextField({.label = "Reason", .maxLines = kind == "area" ? 2 : 1});
            field = text;
            control = text->editor();
        } else if (kind == "dropdown") {
            auto *dropdown = new KiruDropdown("Condition", {{"new", "New"}});
            field = dropdown;
            control = dropdown->comboBox();
        } else if (kind == "listing") {
            auto *dropdown = new ListingOptionDropdown("Category", std::nullopt, {{"fiction", "Fiction"}}, true);
            field = dropdown;
            control = dropdown->comboBox();
        } else {
            auto *role = new AuthorCreditRoleField(false);
            field = role;
            control = role->authorSegment();
        }
        auto *host = new QWidget;
        auto *column = new QVBoxLayout(host);
        // Another widget that can take the focus stands first, so the field does not have it
        // merely for being the only candidate.
        column->addWidget(new QPushButton("Before"));
        column->addWidget(field);
        show(host);
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));

        field->setFocus();
        // Checked without waiting: focusing the outer widget must hand the focus to its control in
        // the same call.
        QCOMPARE(QApplication::focusWidget(), control);
        if (auto *text = qobject_cast<KiruTextField *>(field)) {
            // The keys go to whatever has the focus, not to the known editor, so this covers the
            // way a user's typing takes.
            QTest::keyClicks(QApplication::focusWidget(), "Too dear");
            QCOMPARE(text->text(), QStringLiteral("Too dear"));
        }
    }

    // Every kind of field showing an error or a refusal: the error is its
    // control's description for screen readers while it shows (a description
    // set is told to them as a change, so it is announced on the focused
    // field), and the control is drawn as failing.
    void aShownErrorIsReadAsTheControlsDescription_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("text field") << "text";
        QTest::newRow("text area") << "area";
        QTest::newRow("drop-down") << "dropdown";
        QTest::newRow("listing drop-down") << "listing";
        QTest::newRow("file tile") << "file";
        QTest::newRow("check box tile") << "tile";
        QTest::newRow("check box") << "box";
        QTest::newRow("cover picker") << "cover";
    }
    void aShownErrorIsReadAsTheControlsDescription()
    {
        QFETCH(QString, kind);
        QWidget *field = nullptr;
        QWidget *control = nullptr;
        QString error;
        // Each kind supplies its own way to fail and its own way to be put right, and the checks
        // at the end are shared. Text fields and the kit's drop-down fail their own validation;
        // the other kinds are refused from outside through refuseField().
        std::function<void()> refuse;
        std::function<void()> mend;
        if (kind == "text" || kind == "area") {
            auto *text = new KiruTextField(
                {.label = "Title", .hint = "e.g. Oromay", .required = true, .maxLines = kind == "area" ? 3 : 1});
            field = text;
            control = text->editor();
            error = "Title is required";
            refuse = [text] { text->validate(); };
            mend = [text] {
                text->editor()->setFocus();
                QTest::keyClicks(text->editor(), "Oromay");
            };
        } else if (kind == "dropdown") {
            auto *dropdown = new KiruDropdown("Condition", {{"new", "New"}});
            field = dropdown;
            control = dropdown->comboBox();
            error = "Condition is required";
            refuse = [dropdown] { dropdown->validate(); };
            mend = [dropdown] {
                dropdown->comboBox()->setCurrentIndex(0);
                // Qt sends activated() only when a user chooses an entry, not when the index is
                // set by code. The drop-down takes its value from that signal, so the test sends
                // it after moving the index.
                Q_EMIT dropdown->comboBox()->activated(0);
            };
        } else if (kind == "listing") {
            auto *dropdown = new ListingOptionDropdown("Category", std::nullopt, {{"fiction", "Fiction"}}, true);
            field = dropdown;
            control = dropdown->comboBox();
            error = "Choose a category";
            refuse = [dropdown, error] { refuseField(dropdown, error); };
            // Setting the index is enough for this drop-down to drop its refusal, without the
            // extra signal.
            mend = [dropdown] { dropdown->comboBox()->setCurrentIndex(0); };
        } else if (kind == "file") {
            auto *tile = new FilePickTile("PDF file", Glyph::kPicture, "Tap to choose a .pdf", true);
            field = control = tile;
            error = "Choose the PDF file to upload";
            refuse = [tile, error] { refuseField(tile, error); };
            mend = [tile] { tile->setFileName(QStringLiteral("book.pdf")); };
        } else if (kind == "tile") {
            auto *tile = new KiruCheckboxField("I accept the presale terms", std::nullopt, false);
            field = control = tile;
            error = "Please accept the presale terms to continue.";
            refuse = [tile, error] { refuseField(tile, error); };
            mend = [tile] { tile->click(); };
        } else if (kind == "box") {
            auto *box = new QCheckBox("I am 18 or older");
            field = control = box;
            error = "Tick both boxes to continue";
            refuse = [box, error] { refuseField(box, error); };
            mend = [box] { box->click(); };
        } else {
            auto pictures = std::make_shared<FakeImagePicker>();
            auto *picker = new CoverImagePicker({.label = "Cover image", .picker = pictures});
            field = picker;
            // The picker has no editor of its own; its add tile takes the focus and carries the
            // error.
            control = picker->findChild<QWidget *>("addPicture");
            error = "Book #1: cover image is required";
            refuse = [picker, error] { refuseField(picker, error); };
            mend = [picker, pictures] {
                // No such file exists, and none is needed: the picker takes a path whether or not
                // the picture can be read, and a new picture ends the refusal.
                pictures->answer({QStringLiteral("/no/such/cover.jpg")});
                runTask(picker->addPictures());
            };
        }
        auto *host = new QWidget;
        auto *column = new QVBoxLayout(host);
        column->addWidget(field);
        show(host);
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QVERIFY(control);
        // A control may have a description of its own, a hint for instance. It is remembered here
        // because the error only covers it for a while, and it has to come back once the field is
        // put right.
        const QString ownDescription = QAccessible::queryAccessibleInterface(control)->text(QAccessible::Description);
        QVERIFY(!ownDescription.contains(error));

        refuse();
        QCoreApplication::processEvents();
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
        QCOMPARE(iface->text(QAccessible::Description), error);
        QVERIFY(showsFieldError(control));
        // The refused control has the focus (a tile with the app's ring).
        QTRY_COMPARE(QApplication::focusWidget(), control);

        mend();
        QCoreApplication::processEvents();
        // For the cover picker the refusal recorded on the field is checked, not the add tile,
        // whose part may have changed now that a picture is there.
        if (kind != "cover") {
            QCOMPARE(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Description), ownDescription);
            QVERIFY(!showsFieldError(control));
        } else {
            QCOMPARE(fieldRefusal(field), QString());
        }
    }

    // A tile shows its refusal as text fields do: a red border.
    void aRefusedTileIsDrawnAsFailing()
    {
        auto *tile = show(new FilePickTile("ID card", Glyph::kUpload, "Upload ID card", true));
        const QColor red = AppColors::color(AppColors::kErrorRed);
        // Samples the middle of the topmost pixel row, where the border runs and the rounded
        // corners do not reach.
        const auto edge = [tile] { return tile->grab().toImage().pixelColor(tile->width() / 2, 0); };
        // Colours match when each channel differs by less than 40, which allows for a border
        // blended with its surroundings.
        const auto near = [](const QColor &a, const QColor &b) {
            return qAbs(a.red() - b.red()) < 40 && qAbs(a.green() - b.green()) < 40 && qAbs(a.blue() - b.blue()) < 40;
        };
        QVERIFY(!near(edge(), red));
        refuseField(tile, "Please upload your ID card");
        QVERIFY2(near(edge(), red), qPrintable(edge().name()));
        // Giving the tile a file ends its refusal, and the border returns to normal without a
        // further call.
        tile->setFileName(QStringLiteral("id.jpg"));
        QVERIFY(!near(edge(), red));
    }

    void givenValidatorReplacesTheRequiredCheck()
    {
        auto *phone = show(new KiruTextField({.label = "Phone", .required = true, .validator = [](const QString &t) {
                                                  return FormValidators::phone(t);
                                              }}));
        // The field is checked again on each key. "+12345" is too short and shows the error; four
        // more digits make "+123456789", which the validator accepts, so the error goes away while
        // typing.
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
        // One call reaches all the fields inside the form and shows both errors. The notes are not
        // required and pass while empty. The form need not be visible for this.
        QVERIFY(!validateForm(&form));
        QCOMPARE(title->shownError(), QStringLiteral("Title is required"));
        QCOMPARE(condition->shownError(), QStringLiteral("Condition is required"));
        title->setText("Oromay");
        condition->setValue("new");
        QVERIFY(validateForm(&form));
        QCOMPARE(title->shownError(), QString());
    }

    // A field's label rests inside the empty field (14.5, slate) and floats
    // onto its top border (14, semi-bold, navy) while the field has the
    // focus or a value; the hint shows only under a floating label.
    void labelFloatsWhenFocusedOrFilled_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<bool>("filled");
        for (const char *kind : {"line", "lines", "dropdown"}) {
            QTest::addRow("%s empty", kind) << kind << false << false;
            QTest::addRow("%s focused", kind) << kind << true << false;
            QTest::addRow("%s filled", kind) << kind << false << true;
            QTest::addRow("%s focused and filled", kind) << kind << true << true;
        }
    }
    void labelFloatsWhenFocusedOrFilled()
    {
        QFETCH(QString, kind);
        QFETCH(bool, focused);
        QFETCH(bool, filled);
        m_window = std::make_unique<QWidget>();
        auto *column = new QVBoxLayout(m_window.get());
        // Takes the focus in the rows where the field must not have it.
        auto *elsewhere = new QPushButton(QStringLiteral("Elsewhere"));
        column->addWidget(elsewhere);
        QWidget *field = nullptr;
        QWidget *editor = nullptr;
        if (kind == QLatin1String("dropdown")) {
            auto *dropdown = new KiruDropdown("Method", {{"telebirr", "Telebirr"}, {"bank", "Bank transfer"}}, {}, {});
            editor = dropdown->comboBox();
            if (filled)
                dropdown->comboBox()->setCurrentIndex(0);
            field = dropdown;
        } else {
            auto *text = new KiruTextField(
                {.label = "City", .hint = "Where you live", .maxLines = kind == QLatin1String("lines") ? 3 : 1});
            editor = text->editor();
            if (filled)
                text->setText("Adama");
            field = text;
        }
        column->addWidget(field);
        m_window->resize(420, 260);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        (focused ? editor : static_cast<QWidget *>(elsewhere))->setFocus(Qt::TabFocusReason);
        // Compared with the expected value and not just tested for true, so the rows without focus
        // also wait until the field has really lost it.
        QTRY_COMPARE(editor->hasFocus(), focused);

        auto *label = field->findChild<QLabel *>("fieldLabel");
        QCOMPARE(label->buddy(), editor);
        const bool floating = focused || filled;
        // The editor's box is mapped into the field's coordinates so that it can be compared with
        // the label's geometry.
        const QRect box(editor->mapTo(field, QPoint(0, 0)), editor->size());
        const QRect shown = label->geometry();
        if (floating) {
            // QFontInfo gives the font really in use, so both sides go through the same size
            // matching.
            QCOMPARE(QFontInfo(label->font()).pointSizeF(), QFontInfo(AppFonts::body(14)).pointSizeF());
            QCOMPARE(label->font().weight(), QFont::DemiBold);
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0xFF003B64));
            // Centred on the top border, where the text starts.
            QVERIFY2(qAbs(shown.center().y() - box.top()) <= 1, qPrintable(QString::number(shown.center().y())));
            QVERIFY(shown.top() >= 0);
            // The label has 4 pixels of space before its text. With the box at 0 the label starts
            // at 10 and its text at 14, in line with typed text.
            QCOMPARE(shown.left() + 4, box.left() + 14); // the text itself starts where typed text does
        } else {
            QCOMPARE(QFontInfo(label->font()).pointSizeF(), QFontInfo(AppFonts::body(14.5)).pointSizeF());
            QCOMPARE(label->font().weight(), QFont::Normal);
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0xFF5C6770));
            QVERIFY(box.contains(shown));
            // In a field of several lines the resting label stays inside the box but is not
            // expected at its middle.
            if (kind != QLatin1String("lines"))
                QVERIFY(qAbs(shown.center().y() - box.center().y()) <= 1);
        }
        // Applies to the single-line field alone; for the other editors the cast gives null.
        // Without this rule the hint would be drawn over the resting label.
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            QCOMPARE(line->placeholderText(), floating ? QString("Where you live") : QString());
        saveSnapshot(m_window.get(), QStringLiteral("field_label_%1_%2_%3").arg(kind).arg(focused).arg(filled));
    }

    void passwordFieldsStayOnOneLineAndLimitsHold()
    {
        // Three lines are asked for, but hidden text wins: a plain text editor has no password
        // mode, so the field falls back to a line edit.
        KiruTextField password({.label = "Password", .maxLines = 3, .obscureText = true});
        QVERIFY(password.lineEdit());
        QVERIFY(!password.plainTextEdit());
        QCOMPARE(password.lineEdit()->echoMode(), QLineEdit::Password);

        auto *code = show(new KiruTextField({.label = "Code", .maxLength = 4}));
        QTest::keyClicks(code->lineEdit(), "12345");
        // The fifth key is refused, so the text stays "1234" and does not shift on to "2345".
        QCOMPARE(code->text(), QStringLiteral("1234"));

        KiruTextField notes({.label = "Notes", .maxLines = 3, .maxLength = 5});
        // Inserted in one piece, as a paste would be. QPlainTextEdit has no length limit of its
        // own, so the field must cut the eight characters down to the first five.
        notes.plainTextEdit()->insertPlainText("abcdefgh");
        QCOMPARE(notes.text(), QStringLiteral("abcde"));
    }

    void dropdownIsAlwaysRequired()
    {
        QVariant chosen;
        auto *method = show(new KiruDropdown(
            "Payment method", {{"telebirr", "Telebirr"}, {"bank", "Bank transfer"}}, {},
            [&chosen](const QVariant &v) { chosen = v; }, Glyph::kCreditCard));
        // Without a starting value nothing is selected. The drop-down does not settle on its first
        // entry, which would let a form pass with a choice nobody made.
        QCOMPARE(method->comboBox()->currentIndex(), -1);
        QCOMPARE(method->shownError(), QString());
        QVERIFY(!method->validate());
        QCOMPARE(method->shownError(), QStringLiteral("Payment method is required"));

        method->comboBox()->setCurrentIndex(1);
        // Stands for the user's choice, since setCurrentIndex() alone does not send this signal.
        // The callback receives the stored value "bank", not the text shown to the user.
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
        // No busy text was given, so the bar falls back to its own. While busy the button is
        // disabled, so the next click must leave the count at 1.
        QCOMPARE(bar->buttonText(), QStringLiteral("Saving\u2026"));
        QVERIFY(!bar->button()->isEnabled());
        QTest::mouseClick(bar->button(), Qt::LeftButton);
        QCOMPARE(presses, 1);

        // Built without an action, so its button is disabled from the start, busy or not.
        FormSubmitBar idle("Save", Glyph::kCheck, QStringLiteral("Submitting\u2026"));
        QVERIFY(!idle.button()->isEnabled());
        idle.setBusy(true);
        QCOMPARE(idle.buttonText(), QStringLiteral("Submitting\u2026"));
    }

    // A waiting form shows how much of a large upload has gone, and only then.
    void theBusyBarShowsAnUploadsProgress_data()
    {
        QTest::addColumn<bool>("busy");
        QTest::addColumn<qint64>("sent");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("shown");
        const qint64 large = 5'000'000;
        // 42 percent of 5,000,000 is 2,100,000 bytes sent, which the label turns back into 42%.
        QTest::newRow("under way") << true << large * 42 / 100 << large << "Submitting\u2026 42%";
        QTest::newRow("just begun") << true << qint64(0) << large << "Submitting\u2026 0%";
        // Once everything is sent the percentage goes away and does not stay at 100% while the
        // answer is awaited.
        QTest::newRow("sent, waiting for the answer") << true << large << large << "Submitting\u2026";
        // 1000 of 4000 would be 25%, but a body this small shows no figure. In the next row a
        // total of -1 means that the size is unknown, so no share can be worked out.
        QTest::newRow("a small body") << true << qint64(1000) << qint64(4000) << "Submitting\u2026";
        QTest::newRow("size unknown") << true << qint64(1000) << qint64(-1) << "Submitting\u2026";
        QTest::newRow("a form that does not wait") << false << large / 2 << large << "Save";
    }
    void theBusyBarShowsAnUploadsProgress()
    {
        QFETCH(bool, busy);
        QFETCH(qint64, sent);
        QFETCH(qint64, total);
        QFETCH(QString, shown);
        FormSubmitBar bar("Save", Glyph::kCheck, QStringLiteral("Submitting\u2026"), [] {});
        bar.setBusy(busy);
        // Progress is reported to one shared object and not to the bar, so a bar that is not busy
        // sees it as well and must ignore it, as the last data row checks.
        UploadProgress::instance().report(sent, total);
        QCOMPARE(bar.buttonText(), shown);
        // The accessible name leaves out the percentage, so it stays the same while the visible
        // label counts up.
        QCOMPARE(bar.button()->accessibleName(), busy ? QStringLiteral("Submitting\u2026") : QStringLiteral("Save"));
        // The next save starts from the plain busy label.
        bar.setBusy(false);
        // Going idle has to forget the last figure. Otherwise the "under way" row would begin its
        // next save at 42%.
        bar.setBusy(true);
        QCOMPARE(bar.buttonText(), QStringLiteral("Submitting\u2026"));
    }

    void filePickTileStates()
    {
        auto *tile =
            show(new FilePickTile("Payment screenshot", Glyph::kPicture, "Tap to choose from your gallery", true));
        QSignalSpy taps(tile, &FilePickTile::clicked);
        QSignalSpy clears(tile, &FilePickTile::clearRequested);
        // A tile that was never given a file shows its hint from the start.
        QVERIFY(!tile->isPicked());
        QCOMPARE(tile->secondLine(), QStringLiteral("Tap to choose from your gallery"));
        auto *line = tile->findChild<QWidget *>(QStringLiteral("fileLine"));
        QVERIFY(line && line->isVisible() && line->height() > 0);
        // An empty name means no file: the tile is still not picked and keeps showing its hint.
        tile->setFileName(QString());
        QVERIFY(!tile->isPicked());
        QCOMPARE(tile->secondLine(), QStringLiteral("Tap to choose from your gallery"));
        QTest::mouseClick(tile, Qt::LeftButton);
        QCOMPARE(taps.size(), 1);

        tile->setFileName(QStringLiteral("receipt.jpg"));
        QVERIFY(tile->isPicked());
        QCOMPARE(tile->secondLine(), QStringLiteral("receipt.jpg"));
        // Picking a file does not by itself offer its removal; the form has to allow that with
        // setClearable(true). isHidden() reads the button's own state, whatever its parents do.
        QVERIFY(tile->removeButton()->isHidden());
        tile->setClearable(true);
        QVERIFY(!tile->removeButton()->isHidden());
        QTest::mouseClick(tile->removeButton(), Qt::LeftButton);
        QCOMPARE(clears.size(), 1);
        // The remove button lies on the tile, and its click must not count as a tap on the tile as
        // well, which would open the file choice again. The count stays at the 1 from before.
        QCOMPARE(taps.size(), 1);
        saveSnapshot(m_window.get(), "file_pick_tile_picked");
    }

    void checkboxTileTurnsOver()
    {
        auto *box = show(new KiruCheckboxField("Negotiable", QStringLiteral("Buyers may offer less"), false));
        QSignalSpy changes(box, &KiruCheckboxField::changed);
        // Clicks ten pixels from the right edge, away from the text, to show that the whole tile
        // reacts. The space key below turns it back off.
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
        // The accent follows the height of the header, so a second line of text makes it taller.
        // Neither card needs to be shown for this.
        QVERIFY(withSubtitle.accentHeight() > plain.accentHeight());
        QCOMPARE(plain.body()->count(), 1);
    }

    void elidedTextsShowTheirFullTextAsItIsInTheToolTip()
    {
        // Qt draws a tool tip as rich text when it looks like markup, so a name with tags in it
        // would lose them. Each name gets a new label and must come back unchanged.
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
        // The visible text is removed while loading, so the accessible name has to keep it for
        // screen readers. It returns to the button when loading ends.
        QVERIFY(button->text().isEmpty());
        QCOMPARE(button->accessibleName(), QStringLiteral("Sign in"));
        button->setLoading(false);
        QCOMPARE(button->text(), QStringLiteral("Sign in"));
    }
};

KIRU_TEST_MAIN(TestFormKit)
#include "tst_form_kit.moc"
