#pragma once

#include <QList>
#include <QTimer>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/widgets/forms/account_page_scaffold.h"
#include "features/profile/domain/entities/help_faq_item.h"
#include "features/profile/domain/entities/support_contacts.h"

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace kiru {

class HelpRemoteDataSource;
class SupportActionTile;

// The help screen: a search over the help articles, the ways to reach
// support (e-mail, phone, live chat, Telegram) and the full FAQ page. Needs
// no sign-in; the contacts start as the app's own and follow the web
// service's once they load.
class HelpHubPage : public AccountPageScaffold {
    Q_OBJECT
public:
    static constexpr int kDebounceMs = 320;

    explicit HelpHubPage(std::optional<QString> initialSearch = std::nullopt, QWidget *parent = nullptr);
    ~HelpHubPage() override;

    QLineEdit *searchField() const { return m_field; }
    const SupportContacts &contacts() const { return m_contacts; }
    const QList<HelpFaqItem> &articles() const { return m_articles; }
    bool isLoading() const { return m_loading; }
    // What the results area says (the count line, the error or the
    // no-match text); empty when it shows no text.
    QString resultsText() const;

    // "3 results for “refund”", "1 result for “ship”", "12 articles".
    static QString countLine(qsizetype count, const QString &lastQuery);

private:
    QCoro::Task<> searchFaq(QString text);
    void onSearchChanged(const QString &text);
    QCoro::Task<> loadSupportContact();
    void callSupport();
    void openLiveChat();
    void openTelegram();
    void renderResults();
    void renderContacts();
    QWidget *buildSearchCard();
    QWidget *buildContactCard();
    QWidget *buildFaqCard();

    std::shared_ptr<HelpRemoteDataSource> m_source;
    SupportContacts m_contacts = SupportContacts::builtIn();
    QLineEdit *m_field = nullptr;
    QTimer m_debounce;
    QString m_pendingText;
    QList<HelpFaqItem> m_articles;
    bool m_loading = false;
    std::optional<QString> m_error;
    QString m_lastQuery;
    quint64 m_searchNumber = 0;
    QWidget *m_results = nullptr;
    QVBoxLayout *m_resultsColumn = nullptr;
    QLabel *m_resultsText = nullptr;
    SupportActionTile *m_email = nullptr;
    SupportActionTile *m_call = nullptr;
};

} // namespace kiru
