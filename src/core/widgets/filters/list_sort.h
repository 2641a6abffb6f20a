#pragma once

#include <QList>
#include <QString>
#include <algorithm>
#include <functional>
#include <optional>

#include "core/widgets/filters/list_filter.h"

namespace kiru {

// How the sorter reads an item: the title is required, the others are given
// by pages that offer the orders needing them.
template <typename T> struct ListSortAccessors {
    std::function<std::optional<QString>(const T &)> titleOf;
    std::function<std::optional<double>(const T &)> priceOf = {};
    std::function<std::optional<int>(const T &)> likesOf = {};
    std::function<std::optional<int>(const T &)> commentsOf = {};
};

// The items in the order of the option. `newest` keeps the web service's
// order and hands back the very same list; every other order sorts a copy
// (absent numbers count as 0, titles compare lower-cased by character codes)
// and leaves the copy unsorted when the accessor it needs is missing.
template <typename T>
QList<T> applyListSort(const QList<T> &items, ListSortOption option, const ListSortAccessors<T> &read)
{
    if (option == ListSortOption::newest)
        return items;
    QList<T> sorted = items;
    sorted.detach();
    auto byNumber = [&sorted](const auto &key, bool ascending) {
        std::stable_sort(sorted.begin(), sorted.end(), [&](const T &a, const T &b) {
            const auto ka = key(a).value_or(0);
            const auto kb = key(b).value_or(0);
            return ascending ? ka < kb : ka > kb;
        });
    };
    switch (option) {
    case ListSortOption::newest:
        break;
    case ListSortOption::priceLowHigh:
    case ListSortOption::priceHighLow:
        if (read.priceOf)
            byNumber(read.priceOf, option == ListSortOption::priceLowHigh);
        break;
    case ListSortOption::titleAz:
        if (read.titleOf) {
            std::stable_sort(sorted.begin(), sorted.end(), [&](const T &a, const T &b) {
                return read.titleOf(a).value_or(QString()).toLower() < read.titleOf(b).value_or(QString()).toLower();
            });
        }
        break;
    case ListSortOption::mostLiked:
        if (read.likesOf)
            byNumber(read.likesOf, false);
        break;
    case ListSortOption::mostCommented:
        if (read.commentsOf)
            byNumber(read.commentsOf, false);
        break;
    }
    return sorted;
}

} // namespace kiru
