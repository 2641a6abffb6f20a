#pragma once

#include <QList>
#include <QObject>
#include <QTimer>
#include <qcoro/qcorotask.h>

#include "core/lookups/search_suggestion_entity.h"
#include "core/state/latest_request.h"

namespace kiru {

// The typing-to-suggestions logic shared by the search boxes: a pause in
// typing starts one request for the trimmed text, too short a text empties
// the suggestions without a request, and only the newest request's answer
// (or failure) changes anything. The boxes draw the result their own way.
class SuggestionFetcher : public QObject {
    Q_OBJECT
public:
    explicit SuggestionFetcher(int debounceMs, QObject *parent = nullptr);

    // Every change of the box's text, the cleared text included.
    void textChanged(const QString &text);
    bool isLoading() const { return m_loading; }
    const QList<SearchSuggestionEntity> &suggestions() const { return m_suggestions; }

Q_SIGNALS:
    // A request started: the spinner shows.
    void loadingStarted();
    // The newest request answered or failed; the suggestions are current.
    void settled();
    // The text became too short: no suggestions, no spinner, list closed.
    void cleared();

private:
    QCoro::Task<> fetch(QString query);

    QTimer m_debounce;
    QString m_pendingQuery;
    QList<SearchSuggestionEntity> m_suggestions;
    bool m_loading = false;
    LatestRequest m_latest;
};

} // namespace kiru
