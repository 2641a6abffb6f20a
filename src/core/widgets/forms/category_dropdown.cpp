/*
 * Fills a category drop-down in two steps: the constructor shows the built-in names under a
 * loading label and starts load(), which later swaps in the names it looked up and emits loaded().
 */
#include "core/widgets/forms/category_dropdown.h"

#include <QPointer>

#include "core/constants/book_categories.h"
#include "core/lookups/get_categories_use_case.h"
#include "core/widgets/forms/lookup_call.h"

namespace kiru {

namespace {
const QString kLoadingLabel = QStringLiteral("Category (loading\u2026)");
const QString kLabel = QStringLiteral("Category");
} // namespace

CategoryDropdown::CategoryDropdown(std::optional<QString> value, bool required,
                                   std::function<void(const QString &)> onChanged, QWidget *parent)
    : ListingDropdown(kLoadingLabel, std::move(value), builtInBookCategories(), required, std::move(onChanged), parent)
{
    setObjectName(QStringLiteral("categoryDropdown"));
    load();
}

QCoro::Task<> CategoryDropdown::load()
{
    // The widget can be destroyed while the lookup is awaited; this pointer is null then, and no
    // member may be touched.
    const QPointer<CategoryDropdown> self(this);
    const Result<QStringList> names = co_await callLookup<GetCategoriesUseCase>();
    if (!self)
        co_return;
    // Without an answer the built-in categories stay.
    if (names.isRight() && !names.right().isEmpty())
        setItems(names.right());
    // Reached after a failed lookup too: loaded means the attempt is over.
    m_loaded = true;
    setLabel(kLabel);
    Q_EMIT loaded();
}

} // namespace kiru

#include "moc_category_dropdown.cpp"
