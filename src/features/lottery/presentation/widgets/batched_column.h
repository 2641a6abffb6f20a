#pragma once

#include <QObject>
#include <functional>

#include "core/widgets/forms/account_page_scaffold.h"

namespace kiru {

// Fills a scrolling column a batch of tiles at a time: the first batch at
// once, the next whenever the end of the list comes into view, so a long
// list costs only what is shown. Lives as long as the scroll area.
class BatchedColumn : public QObject {
    Q_OBJECT
public:
    // `build` makes the tile of one index; the column ends with a stretch.
    BatchedColumn(ScrollColumn list, int count, std::function<QWidget *(int)> build, int batch = 40);

    void addMore();
    int built() const { return m_built; }

private:
    ScrollColumn m_list;
    int m_count;
    std::function<QWidget *(int)> m_build;
    int m_batch;
    int m_built = 0;
};

} // namespace kiru
