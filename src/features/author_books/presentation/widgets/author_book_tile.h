#pragma once

#include <functional>

class QWidget;

namespace kiru {

struct AuthorBookEntity;

// The narrow-window row of a catalogue book: a small cover (a grey box with
// a book mark when there is none), the title in bold, the author credit of a
// co-authored book, the category, a "New released" badge and a chevron, on a
// tappable feature card.
QWidget *authorBookTile(const AuthorBookEntity &book, std::function<void()> onTap);

// Whether a book shows its credit line in the narrow list: a credit that is
// not blank, on a book with two or more owners.
bool authorBookShowsCredit(const AuthorBookEntity &book);

} // namespace kiru
