#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace kiru::sample {

// The marketplace's sample listings with cover photos drawn at start-up, so
// the app shows a browsable market without any files on disk.
class BooksSampleData {
public:
    BooksSampleData();

    struct Listing {
        QJsonObject json;  // as the list and detail endpoints send it
        qint64 createdAt;  // seconds, for the newest/oldest orders
        int views;
    };

    const QList<Listing> &listings() const { return m_listings; }
    const Listing *listing(int id) const;
    // A drawn photo by its upload path ("books/3/cover.jpg"), or empty.
    QByteArray image(const QString &file) const { return m_images.value(file); }

private:
    QList<Listing> m_listings;
    QHash<QString, QByteArray> m_images;
};

} // namespace kiru::sample
