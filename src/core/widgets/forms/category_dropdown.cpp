#include "core/widgets/forms/category_dropdown.h"

#include <QPointer>

#include "core/constants/book_categories.h"
#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/lookups/get_categories_use_case.h"
#include "core/utils/logging.h"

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
    const QPointer<CategoryDropdown> self(this);
    QStringList names;
    try {
        const std::shared_ptr<GetCategoriesUseCase> useCase = appServices().get<GetCategoriesUseCase>();
        names = co_await useCase->call();
    } catch (...) {
        logSwallowed(lcUi, "could not load the categories");
        names.clear();
    }
    if (!self)
        co_return;
    if (!names.isEmpty())
        setItems(names);
    m_loaded = true;
    setLabel(kLabel);
    Q_EMIT loaded();
}

} // namespace kiru
