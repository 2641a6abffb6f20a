/*
 * Builds an author's round avatar and the in-app locations an author leads to. Both pick the first
 * usable source in a fixed order, the picture before the letter and the id before the name, and no
 * state is kept between calls.
 */
#include "features/catalog/presentation/widgets/author_avatar.h"

#include <QLabel>

#include "core/theme/app_colors.h"
#include "core/theme/text_style.h"
#include "core/utils/value_text.h"
#include "core/widgets/images/kiru_network_avatar.h"

namespace kiru {

QString authorInitial(const QString &name)
{
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("?") : trimmed.left(1).toUpper();
}

KiruNetworkAvatar *authorAvatar(const QString &name, const std::optional<QString> &imageUrl, qreal radius,
                                qreal letterSize)
{
    auto *avatar = new KiruNetworkAvatar(radius);
    avatar->setObjectName(QStringLiteral("authorAvatar"));
    // A present but empty address counts as no picture, so it ends in the letter too.
    if (imageUrl && !imageUrl->isEmpty()) {
        avatar->setUrl(*imageUrl);
        return avatar;
    }
    auto *letter = new QLabel(authorInitial(name));
    letter->setObjectName(QStringLiteral("authorInitial"));
    letter->setTextFormat(Qt::PlainText);
    letter->setAlignment(Qt::AlignCenter);
    TextStyle style = playfairTitle(letterSize, AppColors::color(AppColors::kNavy));
    style.weight = QFont::Bold;
    applyTextStyle(letter, style);
    avatar->setChild(letter);
    return avatar;
}

QString booksByAuthorLocation(const QString &name)
{
    return QStringLiteral("/books?author=") + encodeUriComponent(name);
}

std::optional<QString> authorLocation(int authorId, const QString &name)
{
    // Id 7 gives "/authors/7" whatever the name; id 0 with the name "Abebe" gives
    // "/books?author=Abebe".
    if (authorId >= 1)
        return QStringLiteral("/authors/%1").arg(authorId);
    if (!name.isEmpty())
        return booksByAuthorLocation(name);
    return std::nullopt;
}

} // namespace kiru
