#pragma once

#include <QList>
#include <QWidget>
#include <optional>

class QFrame;
class QLabel;
class QVBoxLayout;

namespace kiru {

// A white card that groups a form's fields under a header (amber accent,
// navy icon, serif title, optional grey subtitle) and a divider; the fields
// fill the card's width with an even gap between them.
class FormSectionCard : public QWidget {
    Q_OBJECT
public:
    FormSectionCard(const QString &title, const std::optional<QString> &subtitle, char16_t icon,
                    const QList<QWidget *> &children = {}, QWidget *parent = nullptr);

    void addChild(QWidget *child);
    // Names the section anew (numbered sections that move up).
    void setTitle(const QString &title);
    QString title() const;
    // The height of the amber accent bar (taller with a subtitle).
    int accentHeight() const;
    QVBoxLayout *body() const { return m_body; }

private:
    QFrame *m_accent = nullptr;
    QLabel *m_title = nullptr;
    QVBoxLayout *m_body = nullptr;
};

} // namespace kiru
