#pragma once

#include <QWidget>
#include <memory>

namespace kiru {

class AppRouter;

// The root view: the router with the shell of five branches, framed by the
// page navigation bar, in the app's window titled "Kiru Books".
class KiruBooksApp : public QWidget {
    Q_OBJECT
public:
    explicit KiruBooksApp(QWidget *parent = nullptr);
    ~KiruBooksApp() override;

    AppRouter &router() const { return *m_router; }

private:
    QWidget *buildShell(class ShellNavigation &navigation);

    std::unique_ptr<AppRouter> m_router;
};

} // namespace kiru
