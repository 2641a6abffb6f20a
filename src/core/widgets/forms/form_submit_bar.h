#pragma once

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace kiru {

class CircularProgress;

// The bar at the bottom of a form page: one full-width navy button. While
// the form saves the button is disabled and shows a spinner with the busy
// label ("Saving…" unless given), followed by how much of a large upload has
// gone ("Saving… 42%"); without an action it is disabled.
class FormSubmitBar : public QWidget {
    Q_OBJECT
public:
    FormSubmitBar(const QString &label, char16_t icon, const std::optional<QString> &busyLabel = std::nullopt,
                  std::function<void()> onPressed = {}, QWidget *parent = nullptr);

    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    void setOnPressed(std::function<void()> onPressed);

    QPushButton *button() const { return m_button; }
    // What the button reads now.
    QString buttonText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    void onUploadProgress(qint64 sent, qint64 total);

    QString m_label;
    QString m_busyLabel;
    std::function<void()> m_onPressed;
    bool m_busy = false;
    std::optional<int> m_uploadPercent;
    QPushButton *m_button = nullptr;
    QLabel *m_icon = nullptr;
    CircularProgress *m_spinner = nullptr;
    QLabel *m_text = nullptr;
};

} // namespace kiru
