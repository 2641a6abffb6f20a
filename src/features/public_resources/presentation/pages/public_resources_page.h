#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <memory>

#include "core/widgets/forms/account_page_scaffold.h"
#include "features/public_resources/domain/public_resource.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace kiru {

class KiruAppBar;
class PublicResourceCard;
class PublicResourcesCubit;
class PublicResourcesRepositoryImpl;
class StatusBody;

// The list of community resources for a filter, 12 at a time, with a
// search that applies on Enter or the arrow button. The venue and
// organisation profiles show it under a header of their own.
class PublicResourcesPage : public AccountPageScaffold {
    Q_OBJECT
public:
    static constexpr int kSearchMaxLength = 200;

    // `header` (taken) stands above the search field; without `repository`
    // the page makes its own.
    PublicResourcesPage(PublicResourceFilter filter, const QString &title, QWidget *header = nullptr,
                        std::shared_ptr<PublicResourcesRepositoryImpl> repository = nullptr, QWidget *parent = nullptr);
    ~PublicResourcesPage() override;

    // The filter the list shows: the page's, with the applied search.
    PublicResourceFilter effectiveFilter() const;
    const PublicResourcesCubit &cubit() const { return *m_cubit; }
    const QList<PublicResourceCard *> &cards() const { return m_cards; }

private:
    void applySearch(const QString &text);
    void startList();
    void reload();
    void render();
    void keepHeader();
    QWidget *buildList();
    void syncCards();

    PublicResourceFilter m_filter;
    std::shared_ptr<PublicResourcesRepositoryImpl> m_repository;
    std::shared_ptr<PublicResourcesCubit> m_cubit;
    QString m_query;
    QString m_listKey;
    QPointer<QWidget> m_header;
    StatusBody *m_status;
    QPointer<QScrollArea> m_scroll;
    QWidget *m_listHost = nullptr;
    QLineEdit *m_search = nullptr;
    QPushButton *m_clearSearch = nullptr;
    QLabel *m_emptyText = nullptr;
    QVBoxLayout *m_cardColumn = nullptr;
    QLabel *m_errorText = nullptr;
    QPushButton *m_loadMore = nullptr;
    QList<PublicResourceCard *> m_cards;
};

} // namespace kiru
