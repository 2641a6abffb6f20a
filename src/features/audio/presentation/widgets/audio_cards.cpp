/*
 * Maps audio entities to what the shared catalogue widgets take: filter rows, card data and the
 * route of a book's page. Absent optional texts become empty strings for search and subtitle.
 */
#include "features/audio/presentation/widgets/audio_cards.h"

#include <QStringList>

namespace kiru {

namespace {

const QString kAudioCardPrice = QStringLiteral("Audio");

} // namespace

AudioVisibleItems::AudioVisibleItems(const QList<AudioBookEntity> &items)
{
    m_rows.reserve(items.size());
    for (int i = 0; i < items.size(); ++i) {
        const AudioBookEntity &item = items.at(i);
        ListItemFacts facts;
        facts.category = item.category;
        // The row carries the item's index in the source list, so results point back into that
        // list, which has to stay in the same order.
        m_rows.append(listRowFacts(i, item.title,
                                   {item.title, item.authorName.value_or(QString()), item.narrator.value_or(QString()),
                                    item.category.value_or(QString())},
                                   std::move(facts)));
    }
}

QString audioCardSubtitle(const AudioBookEntity &item)
{
    QStringList parts;
    const QString author = item.authorName.value_or(QString());
    if (!author.isEmpty())
        parts << author;
    // Trimmed before the test, so a narrator of only spaces adds neither text nor separator.
    // Author "A" and narrator " B " give "A · Narrated by B"; without an author it is "Narrated by
    // B".
    const QString narrator = item.narrator.value_or(QString()).trimmed();
    if (!narrator.isEmpty())
        parts << QStringLiteral("Narrated by ") + narrator;
    return parts.join(QStringLiteral(" \u00B7 "));
}

CatalogCardData audioCardData(const AudioBookEntity &item)
{
    CatalogCardData data;
    data.title = item.title;
    data.subtitle = audioCardSubtitle(item);
    data.imageUrl = item.coverUrl;
    // A blank category shows no badge; any other shows as sent.
    if (item.category && !item.category->trimmed().isEmpty())
        data.badge = item.category;
    // The price slot holds the fixed word "Audio" instead of an amount.
    data.price = kAudioCardPrice;
    data.verifiedKind = item.verificationBadge;
    return data;
}

CatalogCardData myAudioCardData(const MyAudioItemEntity &item)
{
    CatalogCardData data;
    data.title = item.title;
    data.subtitle = item.status;
    data.price = kAudioCardPrice;
    return data;
}

QString audioBookLocation(int audioBookId)
{
    return QStringLiteral("/audio/") + QString::number(audioBookId);
}

} // namespace kiru
