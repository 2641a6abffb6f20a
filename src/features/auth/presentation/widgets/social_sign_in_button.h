#pragma once

#include <QAbstractButton>
#include <QColor>

namespace kiru {

class CircularProgress;

// A wide button of the login page that starts the browser sign-in with a
// provider: 52 high and rounded, the provider's mark and the label centred.
// While busy it shows a spinner with "Signing in…"; while not active (busy,
// or disabled) it ignores clicks and draws its label at 45 % and its face at
// 72 % opacity. During the page's entrance it slides up into place.
class SocialSignInButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Provider { Google, Telegram };

    static constexpr int kHeight = 52;
    static constexpr const char *kBusyLabel = "Signing in…";

    SocialSignInButton(Provider provider, const QString &label, QWidget *parent = nullptr);

    Provider provider() const { return m_provider; }
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    // The visible text: the label, or the busy label while busy.
    QString shownText() const;
    // Entrance progress from 0 (out of place, invisible) to 1 (in place).
    void setEntrance(qreal progress);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    // A busy button takes no clicks or key presses.
    bool hitButton(const QPoint &pos) const override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool isActive() const { return isEnabled() && !m_busy; }
    void paintMark(QPainter &painter, const QRectF &box) const;
    void placeSpinner();

    Provider m_provider;
    QColor m_face;
    QColor m_labelColor;
    QColor m_border;
    bool m_busy = false;
    qreal m_entrance = 1.0;
    CircularProgress *m_spinner = nullptr;
};

} // namespace kiru
