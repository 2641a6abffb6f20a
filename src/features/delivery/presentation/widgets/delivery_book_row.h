#pragma once

#include <QFrame>
#include <optional>

class QLabel;
class QPushButton;

namespace kiru {

class AuthorSearchField;
class KiruTextField;

// One book of the delivery request form: its number, the author (picked
// from the catalogue, with the author's id, or typed) and the title, which
// one of the picked author's catalogue books can fill. Each row keeps its
// own entries, so removing another row changes nothing here.
class DeliveryBookRow : public QFrame {
    Q_OBJECT
public:
    explicit DeliveryBookRow(int number, QWidget *parent = nullptr);

    // The row's place in the list, from 1.
    void setNumber(int number);
    int number() const { return m_number; }
    // Shows the remove button (only while there is more than one row).
    void setRemovable(bool removable);
    bool isRemovable() const;

    QString authorName() const { return m_authorName; }
    std::optional<int> authorId() const { return m_authorId; }
    QString title() const;
    // Something was entered: a title, an author's name or a picked author.
    bool hasInput() const;

    AuthorSearchField *authorField() const { return m_author; }
    KiruTextField *titleField() const { return m_title; }
    QPushButton *removeButton() const { return m_remove; }

Q_SIGNALS:
    void removeRequested();
    void changed();

private:
    int m_number = 0;
    QString m_authorName;
    std::optional<int> m_authorId;
    QLabel *m_badge = nullptr;
    QPushButton *m_remove = nullptr;
    AuthorSearchField *m_author = nullptr;
    KiruTextField *m_title = nullptr;
};

} // namespace kiru
