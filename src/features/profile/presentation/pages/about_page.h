#pragma once

#include "core/widgets/forms/account_page_scaffold.h"

namespace kiru {

// What Kiru Books is and what a user can do with it, the support contacts
// the app ships with, the website's full story and the update check.
class AboutPage : public AccountPageScaffold {
    Q_OBJECT
public:
    explicit AboutPage(QWidget *parent = nullptr);
};

} // namespace kiru
