#pragma once

#include <QList>
#include <QString>

#include "core/widgets/catalog/catalog_book_card.h"
#include "core/widgets/filters/list_filter.h"
#include "core/widgets/filters/list_visible_rows.h"
#include "features/audio/domain/entities/audio_entities.h"

namespace kiru {

// What the search, the filter sheet and the sort read of the marketplace's
// audio books, worked out once per load: search texts are the title, the
// author, the narrator and the category; the one fact is the category.
class AudioVisibleItems {
public:
    AudioVisibleItems() = default;
    explicit AudioVisibleItems(const QList<AudioBookEntity> &items);

    // The indexes of the audio books the filter lets through, in the order
    // its sort asks for (the service's order for "newest").
    QList<int> visible(const ListFilter &filter) const { return visibleListRows(m_rows, filter); }
    int size() const { return int(m_rows.size()); }

private:
    QList<ListRowFacts> m_rows;
};

// "Author · Narrated by Narrator" with the parts there are (the narrator
// trimmed); empty with neither.
QString audioCardSubtitle(const AudioBookEntity &item);
// The marketplace card of an audio book.
CatalogCardData audioCardData(const AudioBookEntity &item);
// The card of one of the user's submissions: its status (none when absent)
// under the title.
CatalogCardData myAudioCardData(const MyAudioItemEntity &item);
QString audioBookLocation(int audioBookId);

} // namespace kiru
