#pragma once

#include <QFrame>

#include "features/public_resources/domain/public_resource.h"

class QLabel;

namespace kiru {

class KiruNetworkImage;

// The card of one community resource: its thumbnail under a play badge
// (when it has one), its title and where it comes from. A click (or Enter)
// opens "/resources/<id>".
class PublicResourceCard : public QFrame {
    Q_OBJECT
public:
    explicit PublicResourceCard(const PublicResource &resource, QWidget *parent = nullptr);

    const PublicResource &resource() const { return m_resource; }
    // Shows another resource in the same card (lists reuse their cards).
    void setResource(const PublicResource &resource);
    // Null without a thumbnail.
    KiruNetworkImage *thumbnail() const { return m_image; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void open();

    PublicResource m_resource;
    QWidget *m_picture = nullptr;
    KiruNetworkImage *m_image = nullptr;
    QLabel *m_title;
    QLabel *m_source;
};

} // namespace kiru
