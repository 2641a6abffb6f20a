#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/widgets/forms/form_dirty_tracker.h"
#include "features/author_registration/domain/entities/author_registration_entity.h"

class QPushButton;
class QVBoxLayout;

namespace kiru {

struct AccountSummary;
class AuthorRegistrationBookRow;
class FilePickTile;
class ImagePicker;
class KiruTextField;
class ListingOptionDropdown;

// The application form: personal information, the identity document (a
// picture, previewed, or a PDF) and one section per book, at least one.
// A picture of the ID is the image picker's prepared copy, which the form
// removes when it goes away or another card replaces it, so an identity
// document does not stay on disk.
class AuthorRegistrationForm : public QWidget {
    Q_OBJECT
public:
    explicit AuthorRegistrationForm(QWidget *parent = nullptr);
    ~AuthorRegistrationForm() override;

    // Copies the user's name, e-mail and phone into the fields that are
    // still empty, once; the copied values count as the clean state.
    void prefillFrom(const AccountSummary &user);
    bool isPrefilled() const { return m_prefilled; }
    // Typed text, a chosen ID type or card, or a book with a title, a cover
    // or a category.
    bool isDirty() const;
    // Turns off the controls that may not change during a submit.
    void setSubmitting(bool submitting);

    // What the submit sends, or why it cannot: the fields show their own
    // errors (no text then), or the first missing choice as the text to show
    // with the field it concerns.
    struct Check {
        std::optional<AuthorRegistrationSubmitParams> params;
        QString problem;
        QWidget *field = nullptr;
    };
    Check check();

    // Asks where the ID card comes from, then picks it.
    void pickIdCard();
    void addBook();
    void removeBook(int index);

    std::optional<QString> idType() const { return m_idType; }
    std::optional<QString> idCardPath() const { return m_idCardPath; }
    std::optional<QString> idCardName() const { return m_idCardName; }
    // The picture's preview; shown only for a card that is no PDF.
    QWidget *idCardPreview() const { return m_preview; }
    FilePickTile *idCardTile() const { return m_idCardTile; }
    ListingOptionDropdown *idTypeField() const { return m_idTypeBox; }
    KiruTextField *fullNameField() const { return m_fullName; }
    KiruTextField *penNameField() const { return m_penName; }
    KiruTextField *emailField() const { return m_email; }
    KiruTextField *phoneField() const { return m_phone; }
    KiruTextField *bioField() const { return m_bio; }
    KiruTextField *websiteField() const { return m_website; }
    KiruTextField *socialField() const { return m_social; }
    const QList<AuthorRegistrationBookRow *> &books() const { return m_books; }
    QPushButton *addBookButton() const { return m_addBook; }

Q_SIGNALS:
    // Something the leave guard reads changed.
    void changed();

private:
    QCoro::Task<> pickIdCardFrom(QString source);
    void setIdCard(const QString &path, const QString &name, bool isPickerCopy);
    void discardIdCardCopy();
    void renumberBooks();

    std::shared_ptr<ImagePicker> m_imagePicker;
    bool m_prefilled = false;
    bool m_submitting = false;
    std::optional<QString> m_idType;
    std::optional<QString> m_idCardPath;
    std::optional<QString> m_idCardName;
    bool m_idCardIsPickerCopy = false;

    KiruTextField *m_fullName = nullptr;
    KiruTextField *m_penName = nullptr;
    KiruTextField *m_email = nullptr;
    KiruTextField *m_phone = nullptr;
    KiruTextField *m_bio = nullptr;
    KiruTextField *m_website = nullptr;
    KiruTextField *m_social = nullptr;
    ListingOptionDropdown *m_idTypeBox = nullptr;
    FilePickTile *m_idCardTile = nullptr;
    QWidget *m_preview = nullptr;
    QVBoxLayout *m_bookColumn = nullptr;
    QList<AuthorRegistrationBookRow *> m_books;
    QPushButton *m_addBook = nullptr;
    FormDirtyTracker m_dirty;
};

} // namespace kiru
