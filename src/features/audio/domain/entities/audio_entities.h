#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace kiru {

// One audio book of the marketplace list.
struct AudioBookEntity {
    int audioBookId = 0;
    QString title;
    std::optional<QString> authorName;
    std::optional<QString> narrator;
    std::optional<QString> category;
    std::optional<QString> coverUrl;
    std::optional<QString> verificationBadge;

    bool operator==(const AudioBookEntity &) const = default;
};

// One audio book in full. `duration` is shown as the service sends it.
struct AudioBookDetailEntity {
    int audioBookId = 0;
    QString title;
    std::optional<QString> authorName;
    std::optional<int> authorId;
    std::optional<QString> narrator;
    std::optional<QString> category;
    std::optional<QString> duration;
    std::optional<QString> language;
    std::optional<QString> format;
    std::optional<int> publicationYear;
    std::optional<QString> description;
    std::optional<QString> coverUrl;
    std::optional<QString> verificationBadge;

    bool operator==(const AudioBookDetailEntity &) const = default;
};

// One of the signed-in user's submissions. The status is the service's own
// word for the review state and is shown as it comes.
struct MyAudioItemEntity {
    int audioBookId = 0;
    QString title;
    std::optional<QString> status;

    bool operator==(const MyAudioItemEntity &) const = default;
};

struct AudioPartEntity {
    int partNumber = 0;
    QString title;

    bool operator==(const AudioPartEntity &) const = default;
};

// What the player needs to play one part. The stream address is a
// credential of the user's: it is never logged.
struct AudioStreamInfoEntity {
    QString streamUrl;
    QString title;
    QList<AudioPartEntity> parts;

    bool operator==(const AudioStreamInfoEntity &) const = default;
};

// A new audio book as the submission form sends it. The recording itself
// is attached by the service's staff after review.
struct CreateAudioParams {
    QString title;
    std::optional<int> authorId;
    QString authorName;
    QString category;
    QString narrator;
    std::optional<int> duration; // whole minutes
    QString language;
    QString format;
    std::optional<int> publicationYear;
    QString description;
    std::optional<QString> coverPath; // local photo to upload

    bool operator==(const CreateAudioParams &) const = default;
};

// The list, detail and my-audio state holders' (and the player's) phase.
enum class AudioListStatus { initial, loading, success, failure };
// The submission form's phase.
enum class AudioFormStatus { initial, saving, success, failure };

} // namespace kiru
