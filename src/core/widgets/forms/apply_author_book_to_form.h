#pragma once

#include <QString>
#include <functional>

#include "core/lookups/author_catalog_book_entity.h"

class QObject;

namespace kiru {

// Copies a catalogue book the user picked into a listing form: the title,
// the category and language (through the form's own setters) and, when the
// form has a year field, the publication year (or the year its date starts
// with). The version is not copied, and missing values never clear what the
// form already holds. `title` and `year` are the form's text inputs.
void applyAuthorBookToForm(const AuthorCatalogBookEntity &book, const std::function<void(const QString &)> &onCategory,
                           const std::function<void(const QString &)> &onLanguage, QObject *title,
                           QObject *year = nullptr);

} // namespace kiru
