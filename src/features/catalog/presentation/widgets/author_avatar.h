#pragma once

#include <QString>
#include <optional>

namespace kiru {

class KiruNetworkAvatar;

// The letter an author's avatar shows without a picture: the first
// character of the trimmed name in upper case, "?" for a blank name.
QString authorInitial(const QString &name);

// An author's round avatar: the picture when there is one, else the
// initial (Playfair bold, navy) at `letterSize`.
KiruNetworkAvatar *authorAvatar(const QString &name, const std::optional<QString> &imageUrl, qreal radius,
                                qreal letterSize);

// Where tapping an author leads: "/authors/<id>" for an id of 1 or more,
// else the listings filtered by the name (encoded as a URI component),
// else nowhere.
std::optional<QString> authorLocation(int authorId, const QString &name);

// The used-book listings of an author, by name.
QString booksByAuthorLocation(const QString &name);

} // namespace kiru
