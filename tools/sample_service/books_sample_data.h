#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace kiru::sample {

// The marketplace's sample listings with cover photos drawn on demand (the
// first request of each draws it, later ones reuse it), so the app shows a
// browsable market without any files on disk and the service starts at once.
class BooksSampleData {
public:
    BooksSampleData();

    struct Listing {
        QJsonObject json; // as the list and detail endpoints send it
        qint64 createdAt; // seconds, for the newest/oldest orders
        int views;
    };

    const QList<Listing> &listings() const { return m_listings; }
    const Listing *listing(int id) const;
    // A photo by its upload path ("books/3/cover.jpg"), or empty. Drawing
    // needs a GUI application; without one every photo is missing.
    QByteArray image(const QString &file) const;

private:
    struct Photo {
        int colourSeed = 0;
        QString title;
        QString author;
        QString caption;
    };

    QList<Listing> m_listings;
    QHash<QString, Photo> m_photos;
    mutable QHash<QString, QByteArray> m_drawn;
};

} // namespace kiru::sample
