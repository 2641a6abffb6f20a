#pragma once

#include <QFrame>

class QLineEdit;
class QToolButton;

namespace kiru {

// The search box of the wide header's brand bar. Submitting (Enter or the
// search button) opens the book list searched by the trimmed text; an empty
// text goes nowhere.
class HeaderSearchBar : public QFrame {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 620;
    static constexpr int kHeight = 42;

    explicit HeaderSearchBar(QWidget *parent = nullptr);

    QLineEdit *field() const { return m_field; }
    void submit(const QString &text);

    // "/books?search=<text as a URI query component>"
    static QString bookSearchLocation(const QString &trimmedText);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void syncLook();

    QLineEdit *m_field = nullptr;
    QToolButton *m_clear = nullptr;
};

} // namespace kiru
