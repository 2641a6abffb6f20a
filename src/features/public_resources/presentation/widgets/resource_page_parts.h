#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "features/public_resources/presentation/cards/resource_label.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace kiru {

struct TextStyle;

class AccountPageScaffold;

// Sets up a resource page on the kit's page frame: the display face in the
// app bar, `body` below it, and F5 running `reload` while the page is the
// one on show (a window shortcut: a covered page is hidden).
void setUpResourcePage(AccountPageScaffold *page, QWidget *body, std::function<void()> reload);

// A search field of the resource pages: the label as its placeholder and
// accessible name, a search glass in front, at most `maxLength` characters.
QLineEdit *resourceSearchField(const QString &label, const QString &objectName, int maxLength, QWidget *parent);

// A row leading somewhere (an organisation, a venue, a directory entry): an
// icon, the title and its subtitle, and a chevron when it has an action.
// Without `onTap` it is plain text.
QWidget *resourceLinkRow(char16_t icon, const QString &title, const QString &subtitle, std::function<void()> onTap,
                         const QString &objectName, QWidget *parent = nullptr);

} // namespace kiru
