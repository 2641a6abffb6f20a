#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "core/theme/text_style.h"

class QLabel;
class QPushButton;

namespace kiru {

// A text shown to at most `maxLines` lines (the last one ending in "…"),
// with "Read more" / "Read less" under it only when the text is longer.
class ResourceExpandableText : public QWidget {
    Q_OBJECT
public:
    // Without a style: the body style in ink.
    ResourceExpandableText(const QString &text, std::optional<TextStyle> style, int maxLines,
                           QWidget *parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    bool overflows() const { return m_overflows; }
    // What the text shows now (the cut lines while collapsed).
    QString shownText() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout();
    void toggle();

    QString m_text;
    int m_maxLines;
    bool m_expanded = false;
    bool m_overflows = false;
    QLabel *m_label;
    QPushButton *m_toggle;
};

} // namespace kiru
