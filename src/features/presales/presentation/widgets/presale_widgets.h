#pragma once

#include <QColor>
#include <QPushButton>
#include <QString>

#include "core/theme/text_style.h"

namespace kiru {

class CircularProgress;

// "ETB " and the amount with two decimals, whatever the system's locale.
QString presaleMoneyText(double amount);

// A label/value line of an order card: the grey label in a column of
// `labelWidth`, the value beside it (named `valueName`).
QWidget *presaleFactRow(const QString &label, const QString &value, int labelWidth, const QString &valueName,
                        const TextStyle &valueStyle);

// The full-width action of a presale page, filled in its colour with a white
// icon and label; while busy it reads the busy label behind a small spinner
// and cannot be pressed.
class PresaleActionButton : public QPushButton {
    Q_OBJECT
public:
    PresaleActionButton(const QString &label, char16_t icon, const QColor &color, const QString &busyLabel,
                        QWidget *parent = nullptr);

    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showLabel(const QString &label);
    void placeSpinner();

    QString m_label;
    QString m_busyLabel;
    QIcon m_icon;
    bool m_busy = false;
    CircularProgress *m_spinner = nullptr;
};

} // namespace kiru
