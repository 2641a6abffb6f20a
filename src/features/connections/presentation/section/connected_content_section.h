#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "features/connections/domain/connected_content_hub.h"
#include "features/connections/domain/connected_content_reply.h"
#include "features/reviews/domain/entities/review_entity.h"

class QVBoxLayout;

namespace kiru {

class ContentConnectionsRepository;

enum class ConnectedContentLayout { stacked, quantityTabs };

// What a host page gives the section.
struct ConnectedContentOptions {
    std::optional<int> authorId;       // an author hub for this author
    std::optional<int> subjectId;      // the subject or listing
    std::optional<int> bookId;         // a used-book listing: the source id without a subject id
    std::optional<QString> sourceType; // "subject", or the listing's source; none is "marketplace"
    bool showIdentity = false;
    QSet<QString> hiddenSections;
    ConnectedContentLayout layout = ConnectedContentLayout::stacked;
    QList<ReviewEntity> injectedReviews;
    bool injectedReviewsLoading = false;

    ConnectedContentHub hub() const { return {authorId, subjectId, bookId, sourceType}; }
};

// The related-content block of detail pages: the content connected to an
// author, a book subject or a listing, in sections (stacked) or as chips
// with one section shown at a time, fullest first (quantity tabs). It loads
// by itself when created and again when the host changes an id or the
// source type; every other change only redraws. Replies of an older load,
// and further pages asked before it, are dropped.
class ConnectedContentSection : public QWidget {
    Q_OBJECT
public:
    // Without a repository the section makes its own on the container's
    // web service when it first loads.
    explicit ConnectedContentSection(ConnectedContentOptions options, QWidget *parent = nullptr,
                                     std::shared_ptr<ContentConnectionsRepository> repository = nullptr);
    ~ConnectedContentSection() override;

    const ConnectedContentOptions &options() const { return m_options; }
    // The host's new parameters: a reload when an id or the source type
    // changed, else a redraw.
    void setOptions(ConnectedContentOptions options);
    // The host's top reviews and whether it is still loading them.
    void setInjectedReviews(QList<ReviewEntity> reviews, bool loading);

    void load();
    void more(const QString &key);
    void openListing(const QJsonObject &item);

    // For tests and the host: what the section shows.
    bool isLoading() const { return m_loading; }
    bool hasError() const { return m_error; }
    const std::optional<ConnectedContentReply> &data() const { return m_data; }
    std::optional<QString> selectedTab() const { return m_selectedTab; }

Q_SIGNALS:
    // After every redraw (tests wait on it).
    void rebuilt();

private:
    QCoro::Task<> runLoad(int generation, KeyValues query);
    QCoro::Task<> runMore(int generation, QString key, int page, KeyValues query);
    ContentConnectionsRepository &repository();
    void rebuild();
    void buildStacked();
    void buildQuantityTabs();
    void addIdentityHeader();
    void addLoadingIndicator(int top, int bottom);
    void addLoadError(const QString &buttonText);
    void addStackedSection(const QString &key, const QString &heading);
    void addSectionCards(const QString &key);
    void addMoreControls(const QString &key, bool smallTexts);
    QWidget *hubCardFor(const QString &key, const QJsonObject &item);
    void push(const QString &location);

    ConnectedContentOptions m_options;
    std::shared_ptr<ContentConnectionsRepository> m_repository;
    std::optional<ConnectedContentReply> m_data;
    bool m_loading = true;
    bool m_error = false;
    int m_generation = 0;
    QHash<QString, int> m_pages;
    QSet<QString> m_loadingMore;
    QSet<QString> m_moreFailed;
    std::optional<QString> m_selectedTab;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_layout = nullptr;
};

} // namespace kiru
