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

    // Rounds the corners: the top ones, and the bottom ones too unless the
    // band heads a card.
    void setCornerRadius(qreal radius, bool headsCard);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_radius = 0;
    bool m_headsCard = false;
};

} // namespace kiru
