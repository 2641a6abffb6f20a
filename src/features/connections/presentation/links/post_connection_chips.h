#pragma once

#include <QList>
#include <QWidget>

#include "features/posts/domain/entities/content_link.h"

namespace kiru {

// A post's links as chips that open the linked pages: one per link with a
// location of this app, in the list's order, a person outline for authors
// and a book for everything else. A tap pushes the location onto the
// current stack; a location no route of the app opens is never followed.
class PostConnectionChips : public QWidget {
    Q_OBJECT
public:
    explicit PostConnectionChips(const QList<ContentLink> &links, QWidget *parent = nullptr);

    // Whether a link is shown as a chip (and may be opened).
    static bool isOpenable(const ContentLink &link);
    int chipCount() const { return m_chipCount; }

private:
    void open(const QString &location);

    int m_chipCount = 0;
};

} // namespace kiru
