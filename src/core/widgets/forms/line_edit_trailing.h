#pragma once

#include <QObject>
#include <QPointer>

class QHBoxLayout;
class QLineEdit;
class QWidget;

namespace kiru {

// A strip inside a line edit's right end for small widgets (a spinner, a
// check mark, a button, a unit such as "ETB"); the text stops before it.
// Call relayout() after showing or hiding one of its widgets.
class LineEditTrailing : public QObject {
public:
    explicit LineEditTrailing(QLineEdit *edit);

    void addWidget(QWidget *widget);
    void relayout();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QLineEdit> m_edit;
    QWidget *m_strip = nullptr;
    QHBoxLayout *m_layout = nullptr;
};

} // namespace kiru
