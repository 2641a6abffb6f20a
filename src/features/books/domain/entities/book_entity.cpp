/*
 * Answers the questions views ask of a listing's raw fields.
 */
#include "features/books/domain/entities/book_entity.h"

namespace kiru {

bool BookEntity::isNewRelease() const
{
    if (bookId < 0)
        return true;
    // An absent category compares unequal, so it needs no check of its own.
    return category == QStringLiteral("New release");
}

QString BookEntity::conditionLabel() const
{
    if (!condition || condition->isEmpty())
        return QString(QLatin1String(""));
    QStringList pieces = condition->split(QLatin1Char('_'));
    // A doubled underscore gives an empty piece, which has no first character to raise.
    for (QString &piece : pieces) {
        if (!piece.isEmpty())
            piece[0] = piece[0].toUpper();
    }
    return pieces.join(QLatin1Char(' '));
}

QString BookEntity::translatorPrefix()
{
    return QStringLiteral("ተርጓሚ ");
}

} // namespace kiru
