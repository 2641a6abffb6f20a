#include "core/navigation/quiet_refresh.h"

#include "core/navigation/page_part.h"

namespace kiru {

QuietRefresh *quietRefreshOf(QWidget *page)
{
    return pagePartOf<QuietRefresh>(page);
}

} // namespace kiru
