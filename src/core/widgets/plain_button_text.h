#pragma once

#include <QString>

namespace kiru {

// Button, tab and menu texts read "&" as the mark of a keyboard shortcut:
// "Author 1 & Co" would show as "Author 1 _Co". Every text from outside (a
// name, a title, a label the web service sends) that becomes such a text
// goes through here, which doubles each "&" so it shows as it was sent.
QString plainButtonText(const QString &text);

} // namespace kiru
