#include "core/widgets/search/suggestion_fetcher.h"

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/lookups/search_suggestions_use_case.h"
#include "core/utils/logging.h"
#include "core/utils/text_format.h"

namespace kiru {

SuggestionFetcher::SuggestionFetcher(int debounceMs, QObject *parent) : QObject(parent)
{
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(debounceMs);
    connect(&m_debounce, &QTimer::timeout, this, [this] { fetch(m_pendingQuery); });
}

void SuggestionFetcher::textChanged(const QString &text)
{
    const QString query = text.trimmed();
    m_debounce.stop();
    if (query.size() < searchMinChars(query)) {
        // A request already under way is not cancelled: its answer is simply
        // the newest one if nothing else starts.
        m_suggestions.clear();
        m_loading = false;
        Q_EMIT cleared();
        return;
    }
    m_pendingQuery = query;
    m_debounce.start();
}

QCoro::Task<> SuggestionFetcher::fetch(QString query)
{
    const int number = ++m_requestNumber;
    m_loading = true;
    Q_EMIT loadingStarted();

    const QPointer<SuggestionFetcher> self(this);
    QList<SearchSuggestionEntity> answer;
    bool failed = false;
    try {
        const std::shared_ptr<SearchSuggestionsUseCase> useCase = appServices().get<SearchSuggestionsUseCase>();
        answer = co_await useCase->call(query);
    } catch (...) {
        logSwallowed(lcUi, "could not load search suggestions");
        failed = true;
    }
    // A newer request owns the list (and the spinner) now.
    if (!self || number != m_requestNumber)
        co_return;
    m_loading = false;
    m_suggestions = failed ? QList<SearchSuggestionEntity>() : answer;
    Q_EMIT settled();
}

} // namespace kiru
