#pragma once

#include <QApplication>
#include <QLabel>
#include <QStringList>

#include "support/fake_web_service.h"
#include "support/page_driving.h"
#include "support/snapshot.h"
#include "support/whole_app_fixture.h"

// What the programme pages' tests share.
namespace kiru::test {

inline int postsTo(const FakeWebService &service, const QString &path)
{
    int posts = 0;
    for (const HttpRequest &request : service.requestsTo(path))
        posts += request.method == "POST";
    return posts;
}

inline QStringList texts(QWidget *root, const QString &name)
{
    QStringList found;
    for (const QLabel *label : root->findChildren<QLabel *>(name))
        found << label->text();
    return found;
}

// Presses a button of the dialog of that name once it shows.
inline void answerDialog(const QString &dialogName, const QString &button)
{
    answerDialogWhenShown(dialogName, button, [=](QWidget *dialog) { saveSnapshot(dialog, dialogName); });
}

inline QStringList visibleTexts(QWidget *root, const QString &name)
{
    QStringList found;
    for (const QLabel *label : root->findChildren<QLabel *>(name)) {
        if (label->isVisibleTo(root))
            found << label->text();
    }
    return found;
}

inline QWidget *shownDialog(const QString &name)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name && widget->isVisible())
            return widget;
    }
    return nullptr;
}

// The whole app on the fake web service, signed in or as a guest.
struct ProgrammesApp : WholeAppFixture {
    explicit ProgrammesApp(bool signedIn) { serveAccount(signedIn); }
};

} // namespace kiru::test
