#pragma once

#include "core/widgets/snack_bar.h"

namespace kiru {

// The plain snack bar through which listing and upload forms report their
// failures and validation problems.
inline void showListingSnack(QWidget *context, const QString &message)
{
    showSnackBar(context, message);
}

} // namespace kiru
