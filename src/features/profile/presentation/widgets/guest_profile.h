#pragma once

#include <QWidget>
#include <functional>

class QPushButton;

namespace kiru {

// The profile tab for a guest: an invitation to sign in, with the legal pages
// beside it.
class GuestProfile : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> signIn;
        std::function<void()> privacy;
        std::function<void()> terms;
    };

    explicit GuestProfile(Actions actions, QWidget *parent = nullptr);

    QPushButton *signInButton() const { return m_signIn; }

private:
    QPushButton *m_signIn;
};

} // namespace kiru
