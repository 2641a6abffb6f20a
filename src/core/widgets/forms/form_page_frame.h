#pragma once

#include <QMargins>
#include <QString>
#include <functional>
#include <memory>

#include "core/widgets/forms/account_page_scaffold.h"

class QScrollArea;
class QVBoxLayout;

namespace kiru {

class ConfirmPopScope;
class FormSubmitBar;
class StateHolder;

// The frame form pages share: the page's title on the account scaffold
// (serif), and as its body the leave guard holding the page's content above
// the submit bar. The frame keeps the guard and the bar in step with the
// form (refreshGuard, followSubmit); the page keeps what is its own: its
// sections and fields, its checks, what it sends and what a success or a
// refusal does.
class FormPageFrame : public AccountPageScaffold {
    Q_OBJECT
public:
    // The object names the page and its parts go by.
    struct Names {
        QString page;
        QString guard;
        QString submit;
    };
    // The bar's label and icon, and its label while the form is sent.
    struct Submit {
        QString label;
        char16_t icon = 0;
        QString busyLabel;
    };
    // A form of sections: `form` (no margins of its own) with the sections
    // `Spacing::kLg` apart in `column`.
    struct Sections {
        QWidget *form = nullptr;
        QVBoxLayout *column = nullptr;
    };

    // The margins of a form's scrolling column (the bottom one the larger).
    static QMargins formMargins();

    FormPageFrame(const QString &title, const Names &names, const Submit &submit, std::function<void()> onSubmit,
                  QWidget *parent = nullptr);
    ~FormPageFrame() override;

    ConfirmPopScope *guard() const { return m_guard; }
    FormSubmitBar *submitBar() const { return m_submitBar; }

    // The form holds input that leaving would lose.
    virtual bool isDirty() const = 0;
    // The form is on its way to the web service.
    virtual bool isSending() const = 0;

protected:
    static Sections sectionsForm(const QString &formName);
    // The form in a scrolling column, at most `maxWidth` wide, centred.
    static QScrollArea *scrollingForm(QWidget *form, const QString &scrollName, const QMargins &margins = formMargins(),
                                      int maxWidth = 720);
    // What the guard holds above the bar: the form's scroll area, or a status
    // body that shows it once the form can be filled in.
    void setContent(QWidget *content);
    // The page's state holder: each change calls follow(), and the holder is
    // closed when the page goes.
    void followHolder(std::shared_ptr<StateHolder> holder);
    virtual void follow() {}

    // Tells the guard how the form stands; called after every change.
    void refreshGuard();
    // The bar busy while the form is sent, and the guard told.
    void followSubmit();

private:
    ConfirmPopScope *m_guard;
    FormSubmitBar *m_submitBar;
    std::shared_ptr<StateHolder> m_holder;
};

} // namespace kiru
