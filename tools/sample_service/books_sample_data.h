#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSize>
#include <QString>
#include <utility>

#include "loopback_http_server.h"

namespace kiru::sample {

// The marketplace's sample listings with cover photos drawn on demand (the
// first request of each draws it, later ones reuse it), so the app shows a
// browsable market without any files on disk and the service starts at once.
// Past the built-in titles the listings repeat them (with their own ids and
// photo addresses, sharing the drawn pictures), for long-list measurements.
class BooksSampleData {
public:
    // listings 0: each built-in title once.
    explicit BooksSampleData(int listings = 0, QSize coverSize = QSize(300, 420));

    struct Listing {
        QJsonObject json; // as the list and detail endpoints send it
        qint64 createdAt; // seconds, for the newest/oldest orders
        int views;
    };

    const QList<Listing> &listings() const { return m_listings; }
    const Listing *listing(int id) const;
    Listing *listing(int id);
    // A new listing (its id is set here); returns the id.
    int addListing(QJsonObject json);
    // Keeps an uploaded photo under its upload path ("books/61/photo-1.jpg").
    void addPhoto(const QString &file, QByteArray bytes);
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
    QSize m_coverSize;
    mutable QHash<QString, QByteArray> m_drawn; // by colour seed and caption
    QHash<QString, QByteArray> m_uploaded;      // by upload path
};

// The name of a sample seller as a person reads it, or empty for an id no
// listing names.
QString sampleSellerName(int sellerId);
// A cover drawn in the style of the listing photos: a colour from the seed,
// the title and the author. Needs a GUI application.
QByteArray drawSampleCover(int colourSeed, const QString &title, const QString &author, QSize size);

// A square picture of a sample area (events, posts): uploaded bytes as they
// came, else drawn once from its title with the area's caption; 404 for a
// file neither knows (or without a GUI to draw with).
httpkit::HttpReply squareSamplePicture(QHash<QString, QByteArray> &pictures, const QHash<QString, QString> &titles,
                                       const QString &file, const QString &caption, int width);

// The reply for a cover served as "<prefix><key>.jpg": the key's caption
// (title, author) drawn once into `drawn`, or 404 for a key without one (or
// without a GUI application to draw with).
httpkit::HttpReply captionedCoverReply(const httpkit::HttpRequest &request, const QString &prefix,
                                       const QHash<QString, std::pair<QString, QString>> &captions,
                                       QHash<QString, QByteArray> &drawn, QSize size);

} // namespace kiru::sample
