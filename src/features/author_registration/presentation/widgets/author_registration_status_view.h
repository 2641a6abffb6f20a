#pragma once

#include <QWidget>

#include "features/author_registration/domain/entities/author_registration_entity.h"

class QLabel;
class QPushButton;

namespace kiru {

// The card of an application that needs no form: an approved one, with the
// way to the author's catalogue, or one under review.
class AuthorRegistrationStatusView : public QWidget {
    Q_OBJECT
public:
    explicit AuthorRegistrationStatusView(const AuthorRegistrationEntity &registration, QWidget *parent = nullptr);

    QString title() const;
    QString text() const;
    // "Submitted: ..." (null when the application names no date).
    QLabel *submittedLabel() const { return m_submitted; }
    // "Manage my catalog" (approved only).
    QPushButton *catalogButton() const { return m_catalog; }

private:
    QLabel *m_title = nullptr;
    QLabel *m_text = nullptr;
    QLabel *m_submitted = nullptr;
    QPushButton *m_catalog = nullptr;
};

} // namespace kiru
