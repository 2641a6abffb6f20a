#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace kiru {

// The user's stored application to become an author, as the status reply
// sends it. Texts are kept as sent (`createdAt` too: no date is parsed).
struct AuthorRegistrationEntity {
    int registrationId = 0;
    QString status;
    QString fullName;
    QString penName;
    QString email;
    QString phone;
    QString bio;
    QString website;
    QString socialMedia;
    QString idType;
    std::optional<QString> adminNotes;
    QString createdAt;

    // Exact, case-sensitive comparisons: any other status text ("Approved")
    // is none of the three.
    bool isPending() const { return status == QLatin1String("pending"); }
    bool isApproved() const { return status == QLatin1String("approved"); }
    bool isRejected() const { return status == QLatin1String("rejected"); }

    bool operator==(const AuthorRegistrationEntity &) const = default;
};

// The status reply: the current application, if any, and whether a new one
// may be sent.
struct AuthorRegistrationStatusResult {
    std::optional<AuthorRegistrationEntity> registration;
    bool canSubmit = true;

    bool operator==(const AuthorRegistrationStatusResult &) const = default;
};

// One book of a new application.
struct AuthorRegistrationBookDraft {
    QString title;
    QString category;
    QString language;
    QString coverImagePath; // local file
    std::optional<int> publicationYear;
    std::optional<QString> edition;
    QString description;
    bool isNewReleased = false;
    double price = 0; // in birr; 0 when none was given
    QString coauthorNames;

    bool operator==(const AuthorRegistrationBookDraft &) const = default;
};

// A new application: the personal fields (the optional ones may be empty),
// the identity document and the books in the order of the form's rows.
struct AuthorRegistrationSubmitParams {
    QString fullName;
    QString penName;
    QString email;
    QString phone;
    QString bio;
    QString website;
    QString socialMedia;
    QString idType;     // "national_id", "passport" or "drivers_license"
    QString idCardPath; // local file
    QList<AuthorRegistrationBookDraft> books;

    bool operator==(const AuthorRegistrationSubmitParams &) const = default;
};

} // namespace kiru
