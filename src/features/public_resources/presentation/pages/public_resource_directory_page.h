#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

#include "core/widgets/forms/account_page_scaffold.h"
#include "features/public_resources/domain/public_resource.h"

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace kiru {

class PublicResourcesRepositoryImpl;
class StatusBody;

// All venues or all organisations, with a search over their names and
// cities that filters as the user types.
class PublicResourceDirectoryPage : public AccountPageScaffold {
    Q_OBJECT
public:
    explicit PublicResourceDirectoryPage(bool isVenue, QWidget *parent = nullptr);

    // The profiles the filter text keeps, in the directory's order.
    static QList<PublicResourceProfile> matching(const QList<PublicResourceProfile> &profiles, const QString &filter);

private:
    QCoro::Task<> load();
    void showProfiles();
    void showMatches();

    bool m_isVenue;
    std::shared_ptr<PublicResourcesRepositoryImpl> m_repository;
    StatusBody *m_status;
    QList<PublicResourceProfile> m_profiles;
    QString m_filter;
    QPointer<QLineEdit> m_search;
    QVBoxLayout *m_rows = nullptr;
    QWidget *m_rowsHost = nullptr;
    QLabel *m_noMatch = nullptr;
    int m_request = 0;
};

} // namespace kiru
