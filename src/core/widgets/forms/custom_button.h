#pragma once

#include <QPushButton>

namespace kiru {

class CircularProgress;

// The wide button of the sign-in and account pages: filled navy, or outlined
// in navy; while loading it is disabled and shows a spinner instead of its
// label.
class CustomButton : public QPushButton {
    Q_OBJECT
public:
    CustomButton(const QString &label, bool outlined = false, QWidget *parent = nullptr);

    void setLoading(bool loading);
    bool isLoading() const { return m_loading; }
    QString label() const { return m_label; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_label;
    bool m_loading = false;
    CircularProgress *m_spinner = nullptr;
};

} // namespace kiru
