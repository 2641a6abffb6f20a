#pragma once

#include <QList>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

#include "features/posts/domain/entities/content_link.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace kiru {

class ContentConnectionsRepository;

// Searches authors and books of the platform and keeps a post's links, at
// most 20. The editor owns the list: every change goes out through
// `onChanged` and comes back with `setLinks`. A search starts 300 ms after
// the last edit, kind change or press of the search button; the answer of
// a search that another replaced is dropped.
class PostConnectionsPicker : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxLinks = 20;
    static constexpr int kDebounceMs = 300;

    PostConnectionsPicker(QList<ContentLink> links, std::function<void(const QList<ContentLink> &)> onChanged,
                          std::shared_ptr<ContentConnectionsRepository> repository = {}, QWidget *parent = nullptr);

    void setLinks(const QList<ContentLink> &links);
    const QList<ContentLink> &links() const { return m_links; }
    // When off, every control is inert and the chosen links have no delete
    // marks.
    void setPickerEnabled(bool enabled);
    bool isPickerEnabled() const { return m_enabled; }

    // Starts a new debounced search (what every edit does).
    void schedule();
    // Adds a search result, unless it is chosen already or 20 are.
    void add(const ContentLink &link);
    void remove(const ContentLink &link);

    QString status() const;
    const QList<ContentLink> &results() const { return m_results; }
    QLineEdit *queryField() const { return m_query; }
    QComboBox *kindBox() const { return m_kind; }
    QToolButton *searchButton() const { return m_search; }
    // The kind searched for ("author", "marketplace", ...).
    QString kind() const;

private:
    QCoro::Task<> search(int generation, QString kind, QString text);
    void showStatus(const QString &text);
    void showResults();
    void showChips();

    std::function<void(const QList<ContentLink> &)> m_onChanged;
    std::shared_ptr<ContentConnectionsRepository> m_repository;
    QList<ContentLink> m_links;
    QList<ContentLink> m_results;
    bool m_enabled = true;
    int m_generation = 0;
    QTimer m_debounce;
    QComboBox *m_kind;
    QLineEdit *m_query;
    QToolButton *m_search;
    QLabel *m_status;
    QScrollArea *m_resultsView;
    QWidget *m_chips;
};

} // namespace kiru
