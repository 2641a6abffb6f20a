#include "core/widgets/search/suggestion_fetcher.h"

#include "core/lookups/search_suggestions_use_case.h"
#include "core/utils/text_format.h"
#include "core/widgets/forms/lookup_call.h"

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
    const LatestRequest::Ticket ticket = m_latest.start();
    m_loading = true;
    Q_EMIT loadingStarted();

    const Result<QList<SearchSuggestionEntity>> answer = co_await callLookup<SearchSuggestionsUseCase>(query);
    // A newer request owns the list (and the spinner) now.
    if (!ticket.isCurrent())
        co_return;
    m_loading = false;
    // A failure reads as no suggestions.
    m_suggestions = answer.isRight() ? answer.right() : QList<SearchSuggestionEntity>();
    Q_EMIT settled();
}

} // namespace kiru

#include "moc_suggestion_fetcher.cpp"
