#pragma once

#include <QString>
#include <memory>

#include "core/widgets/forms/account_page_scaffold.h"

namespace kiru {

class ConnectedContentSection;
class ContentConnectionsRepository;

// The whole page of one hub ("/book-community/:type/:id"): the hub's title
// and its content in sections, stacked.
class ConnectedContentPage : public AccountPageScaffold {
    Q_OBJECT
public:
    ConnectedContentPage(QString type, int id, QWidget *parent = nullptr,
                         std::shared_ptr<ContentConnectionsRepository> repository = nullptr);

    const QString &type() const { return m_type; }
    int id() const { return m_id; }
    ConnectedContentSection *section() const { return m_section; }

private:
    QString m_type;
    int m_id;
    ConnectedContentSection *m_section;
};

} // namespace kiru
