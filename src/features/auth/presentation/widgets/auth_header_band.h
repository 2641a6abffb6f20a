#pragma once

#include <QWidget>

class QVariantAnimation;

namespace kiru {

// The navy gradient band at the top of the login and profile-completion
// pages: a white display-face title, a short gold rule (only with an
// entrance controller, which it grows in with) and a line of text.
class AuthHeaderBand : public QWidget {
    Q_OBJECT
public:
    AuthHeaderBand(const QString &title, const QString &text, QVariantAnimation *entrance = nullptr,
                   QWidget *parent = nullptr);

    // Rounds the top corners (a band heading a card).
    void setTopRadius(qreal radius);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_topRadius = 0;
};

} // namespace kiru
