/*
 * Copies a catalogue book's details into a form, through callbacks for category and language and
 * text controllers for title and year. Details the book lacks leave the form's own values alone.
 */
#include "core/widgets/forms/apply_author_book_to_form.h"

#include "core/widgets/forms/text_controller.h"

namespace kiru {

namespace {

QString trimmedOrEmpty(const std::optional<QString> &text)
{
    return text.value_or(QString()).trimmed();
}

} // namespace

void applyAuthorBookToForm(const AuthorCatalogBookEntity &book, const std::function<void(const QString &)> &onCategory,
                           const std::function<void(const QString &)> &onLanguage, QObject *title, QObject *year)
{
    if (!book.title.isEmpty())
        setControllerText(title, book.title);
    // An empty std::function throws when called, so a form without this field may pass none.
    if (const QString category = trimmedOrEmpty(book.category); !category.isEmpty() && onCategory)
        onCategory(category);
    if (const QString language = trimmedOrEmpty(book.language); !language.isEmpty() && onLanguage)
        onLanguage(language);
    if (!year)
        return;
    if (book.publicationYear && !book.publicationYear->isEmpty()) {
        setControllerText(year, *book.publicationYear);
        return;
    }
    // The year falls back to the date's first four characters: "2019-05-01" gives "2019", while
    // "12/05/2019" gives "12/0", which is no number and changes nothing.
    const QString date = trimmedOrEmpty(book.publicationDate);
    if (date.size() < 4)
        return;
    bool whole = false;
    date.left(4).toInt(&whole);
    if (whole)
        setControllerText(year, date.left(4));
}

} // namespace kiru
