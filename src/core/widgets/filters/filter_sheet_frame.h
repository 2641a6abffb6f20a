#pragma once

#include <QFrame>

class QScrollArea;
class QVBoxLayout;

namespace kiru {

// The panel every filter sheet is built in: the page background with a
// rounded top, the grab handle and a header with the title and "Clear all",
// then a scrolling column of sections. Subclasses add their controls with
// addSection and end with the "Apply filters" button (addApplyButton).
class FilterSheetFrame : public QFrame {
    Q_OBJECT
public:
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    FilterSheetFrame(const QString &objectName, const QString &title, const QString &titleObjectName,
                     const QString &clearObjectName, QWidget *parent = nullptr);

    // "Clear all" was pressed.
    virtual void clearAll() = 0;

    QVBoxLayout *column() const { return m_column; }
    // A control followed by the gap between sections.
    void addSection(QWidget *section);
    void addApplyButton(const QString &objectName, std::function<void()> apply);

    void paintEvent(QPaintEvent *event) override;

private:
    QScrollArea *m_scroll;
    QWidget *m_content;
    QVBoxLayout *m_column;
};

} // namespace kiru
