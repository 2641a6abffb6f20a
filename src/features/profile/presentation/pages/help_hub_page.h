#pragma once

#include <QTimer>
#include <memory>
#include <optional>

#include "core/widgets/forms/account_page_scaffold.h"
#include "features/profile/presentation/states/help_hub_cubit.h"

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace kiru {

class SupportActionTile;

// The help screen: a search over the help articles, the ways to reach
// support (e-mail, phone, live chat, Telegram) and the full FAQ page. Needs
// no sign-in; the contacts start as the app's own and follow the web
// service's once they load. Owns a HelpHubCubit for as long as it is open.
class HelpHubPage : public AccountPageScaffold {
    Q_OBJECT
public:
    static constexpr int kDebounceMs = 320;

    explicit HelpHubPage(std::optional<QString> initialSearch = std::nullopt, QWidget *parent = nullptr);
    ~HelpHubPage() override;

    QLineEdit *searchField() const { return m_field; }
    const SupportContacts &contacts() const { return m_cubit->state().contacts; }
    const QList<HelpFaqItem> &articles() const { return m_cubit->state().articles; }
    bool isLoading() const { return m_cubit->state().loading; }
    // What the results area says (the count line, the error or the
    // no-match text); empty when it shows no text.
    QString resultsText() const;

    // "3 results for “refund”", "1 result for “ship”", "12 articles".
    static QString countLine(qsizetype count, const QString &lastQuery);

private:
    void searchFaq(const QString &text);
    void onSearchChanged(const QString &text);
    void callSupport();
    void openLiveChat();
    void openTelegram();
    void render();
    void renderResults(const HelpHubState &state);
    void renderContacts(const SupportContacts &contacts);
    QWidget *buildSearchCard();
    QWidget *buildContactCard();
    QWidget *buildFaqCard();

    std::shared_ptr<HelpHubCubit> m_cubit;
    // What the screen shows now; parts are rebuilt only when theirs change.
    std::optional<HelpHubState> m_shown;
    int m_toldRefreshFailures = 0;
    QLineEdit *m_field = nullptr;
    QTimer m_debounce;
    QString m_pendingText;
    QWidget *m_results = nullptr;
    QVBoxLayout *m_resultsColumn = nullptr;
    QLabel *m_resultsText = nullptr;
    SupportActionTile *m_email = nullptr;
    SupportActionTile *m_call = nullptr;
};

} // namespace kiru
