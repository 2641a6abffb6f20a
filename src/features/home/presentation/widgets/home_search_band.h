#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QScrollArea;

namespace kiru {

class SearchSuggestionsField;

// The search band of narrow windows: the search box with suggestions in a
// white pill, a search icon before it and an arrow that searches after it.
// The typed text stays while the page lives.
class HomeSearchBand : public QWidget {
    Q_OBJECT
public:
    explicit HomeSearchBand(QWidget *parent = nullptr);

    void setHint(const QString &hint);
    SearchSuggestionsField *field() const { return m_field; }

    // "/books" for a blank search, else "/books?search=<the trimmed text>".
    static QString searchLocation(const QString &text);

private:
    void submit(const QString &text);

    SearchSuggestionsField *m_field;
};

// One service of the row: its label, icon and route.
struct HomeService {
    QString label;
    char16_t icon;
    QString route;
};

// The row of the nine services of narrow windows. "/lottery" opens through
// sign-in, "/digitals..." switches to the digital branch, the rest stack.
class HomeServicesRow : public QWidget {
    Q_OBJECT
public:
    explicit HomeServicesRow(QScrollArea *pageScroll, QWidget *parent = nullptr);

    static const QList<HomeService> &services();
};

} // namespace kiru
