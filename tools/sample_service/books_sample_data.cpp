/*
 * Builds an in-memory book market from fixed tables and paints its cover photos as JPEG bytes. The
 * constructor turns titles and sellers into listing JSON and records, by upload path, only what a
 * photo should show; image() paints it when it is first asked for. Painted photos are cached by
 * colour seed and caption, so listings that repeat a title share them, while uploaded bytes are
 * kept apart and win. The free functions at the end use the same painter with caches that their
 * callers own. Painting needs a running QGuiApplication; looking up listings does not.
 */
#include "books_sample_data.h"

#include <QBuffer>
#include <QDateTime>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QLinearGradient>
#include <QPainter>
#include <cmath>

#include "sample_store.h"

namespace kiru::sample {

namespace {

// All text is UTF-8 and has to be read with QString::fromUtf8. The listing JSON carries title and
// author with their HTML entities as stored; plainText() decodes them for the covers.
struct Title {
    const char *title;
    const char *author;
    const char *category;
    const char *language;
    int year;
};

// English and Amharic titles; a few carry HTML entities the way the web
// service stores them.
const Title kTitles[] = {
    {"ፍቅር እስከ መቃብር", "ሀዲስ ዓለማየሁ", "Fiction", "Amharic", 1968},
    {"Things Fall Apart", "Chinua Achebe", "Fiction", "English", 1958},
    {"ኦሮማይ", "በዓሉ ግርማ", "Fiction", "Amharic", 1983},
    {"Pride &amp; Prejudice", "Jane Austen", "Classics", "English", 1813},
    {"ከአድማስ ባሻገር", "በዓሉ ግርማ", "Fiction", "Amharic", 1970},
    {"The Beautiful Things That Heaven Bears", "Dinaw Mengestu", "Fiction", "English", 2007},
    {"አልወለድም", "አቤ ጉበኛ", "Fiction", "Amharic", 1963},
    {"Cutting for Stone", "Abraham Verghese", "Fiction", "English", 2009},
    {"ዴርቶጋዳ", "ይስማዕከ ወርቁ", "Fiction", "Amharic", 2009},
    {"Beneath the Lion&#39;s Gaze", "Maaza Mengiste", "Fiction", "English", 2010},
    {"ወንጀለኛው ዳኛ", "ሀዲስ ዓለማየሁ", "Fiction", "Amharic", 1982},
    {"A History of Ethiopia", "Harold G. Marcus", "History", "English", 1994},
    {"የቀይ ኮከብ ጥሪ", "በዓሉ ግርማ", "Fiction", "Amharic", 1980},
    {"Notes from the Hyena&#x27;s Belly", "Nega Mezlekia", "Biography", "English", 2000},
    {"ራማቶሐራ", "ይስማዕከ ወርቁ", "Fiction", "Amharic", 2012},
    {"The Shadow King", "Maaza Mengiste", "Fiction", "English", 2019},
    {"የአማርኛ ሰዋስው", "ባዬ ይማም", "Education", "Amharic", 1987},
    {"Introduction to Algorithms", "Thomas H. Cormen", "Science", "English", 2009},
    {"ታሪክና ምሳሌ", "ከበደ ሚካኤል", "Children", "Amharic", 1956},
    {"The C++ Programming Language", "Bjarne Stroustrup", "Science", "English", 2013},
    {"War &amp; Peace", "Leo Tolstoy", "Classics", "English", 1869},
    {"Sheba&#39;s Daughters", "Sarah Kebede", "Fiction", "English", 2015},
    {"የኢትዮጵያ ታሪክ", "ተክለ ጻድቅ መኩሪያ", "History", "Amharic", 1959},
    {"Coffee: A Global History", "Jonathan Morris", "History", "English", 2018},
    {"Long Walk to Freedom", "Nelson Mandela", "Biography", "English", 1994},
    {"ጉዞ ወደ ላሊበላ", "ማሕሌት ታደሰ", "Travel", "Amharic", 2016},
    {"The Alchemist", "Paulo Coelho", "Fiction", "English", 1988},
    {"Sapiens", "Yuval Noah Harari", "History", "English", 2011},
    {"ልጅነት", "ሰላም ገብሬ", "Poetry", "Amharic", 2004},
    {"Half of a Yellow Sun", "Chimamanda Ngozi Adichie", "Fiction", "English", 2006},
    {"Calculus: Early Transcendentals", "James Stewart", "Education", "English", 2015},
    {"እንቆቅልሽ", "ዳዊት ኃይሌ", "Children", "Amharic", 1999},
    {"The Emperor", "Ryszard Kapuściński", "History", "English", 1978},
    {"Weep Not, Child", "Ngũgĩ wa Thiong&#39;o", "Fiction", "English", 1964},
    {"የሕይወቴ ታሪክ", "ተክለ ሐዋርያት ተክለ ማርያም", "Biography", "Amharic", 2006},
    {"Born a Crime", "Trevor Noah", "Biography", "English", 2016},
    {"Atomic Habits", "James Clear", "Self-help", "English", 2018},
    {"ሰማያዊ ሕልም", "ብርሃኑ ዘሪሁን", "Fiction", "Amharic", 1992},
    {"The Lord of the Rings", "J. R. R. Tolkien", "Fantasy", "English", 1954},
    {"A Grain of Wheat", "Ngũgĩ wa Thiong&#39;o", "Fiction", "English", 1967},
    {"የግጥም ስብስብ", "ጸጋዬ ገብረ መድኅን", "Poetry", "Amharic", 1974},
    {"Season of Migration to the North", "Tayeb Salih", "Fiction", "English", 1966},
    {"Purple Hibiscus", "Chimamanda Ngozi Adichie", "Fiction", "English", 2003},
    {"Business Adventures", "John Brooks", "Business", "English", 1969},
    {"የንግድ መመሪያ", "ሄኖክ ደምሴ", "Business", "Amharic", 2019},
    {"Children of Blood and Bone", "Tomi Adeyemi", "Fantasy", "English", 2018},
    {"The Hobbit", "J. R. R. Tolkien", "Fantasy", "English", 1937},
    {"የቡና ታሪክ", "አበበ ከበደ", "History", "Amharic", 2010},
    {"Americanah", "Chimamanda Ngozi Adichie", "Fiction", "English", 2013},
    {"Homegoing", "Yaa Gyasi", "Fiction", "English", 2016},
    {"የልጆች መዝሙር", "ሂሩት በቀለ", "Children", "Amharic", 2001},
    {"Thinking, Fast and Slow", "Daniel Kahneman", "Science", "English", 2011},
    {"The Old Man and the Sea", "Ernest Hemingway", "Classics", "English", 1952},
    {"አዲስ ዓለም", "ፍቅሩ ኪዳኔ", "Fiction", "Amharic", 1997},
    {"Ethiopian Cooking", "Aster Bekele", "Cooking", "English", 2012},
    {"Physics for Scientists", "Raymond A. Serway", "Science", "English", 2013},
    {"የእናት ሀገር ጥሪ", "ጸጋዬ ገብረ መድኅን", "Poetry", "Amharic", 1976},
    {"Don Quixote", "Miguel de Cervantes", "Classics", "English", 1605},
    {"One Hundred Years of Solitude", "Gabriel García Márquez", "Fiction", "English", 1967},
    {"Crime &amp; Punishment", "Fyodor Dostoevsky", "Classics", "English", 1866},
};

// An empty phone becomes JSON null in the listing and marks the phone as unverified. Names may
// hold an encoded ampersand, which sampleSellerName() decodes and the listing JSON keeps.
struct Seller {
    int id;
    const char *name;
    const char *phone;
    const char *city;
    const char *area;
    const char *badge; // "", "author" or "bookstore"
};

// Seller 1 is the sample account, so signing in shows the owner's view of
// its listings.
const Seller kSellers[] = {
    {101, "Abebe Books &amp; Stationery", "+251911223344", "Addis Ababa", "Piassa", "bookstore"},
    {102, "Hanna Girma", "0912345678", "Addis Ababa", "Bole", ""},
    {103, "Dawit Mekonnen", "", "Bahir Dar", "Kebele 14", ""},
    {1, "Selam Tesfaye", "0911234567", "Addis Ababa", "Bole", "author"},
    {104, "Mekdes Alemu", "0923456789", "Hawassa", "Piazza", ""},
    {105, "Jafar Bookshop", "+251944556677", "Dire Dawa", "Kezira", "bookstore"},
    {106, "Yonas Tadesse", "0934567890", "Mekelle", "Kedamay Weyane", ""},
};

// Indexed by listing id modulo 5, so the constructor relies on five entries here. Listing 1 is
// "like_new", listing 5 is "new".
const char *const kConditions[] = {"new", "like_new", "good", "acceptable", "poor"};

// Saturation stays within 150 to 229 and value within 120 to 199, which leaves contrast for the
// white title. Seeds must not be negative, or the hue would be negative too.
QColor coverColour(int id)
{
    // Golden-ratio steps around the hue circle give neighbours distinct colours.
    const int hue = static_cast<int>(std::fmod(id * 137.508, 360.0));
    // Seed 1 gives hue 137, saturation 187 and value 173; seed 2 gives 275, 224 and 146.
    return QColor::fromHsv(hue, 150 + (id * 37) % 80, 120 + (id * 53) % 80);
}

// Paints from back to front, since later strokes cover earlier ones. drawnSize needs a positive
// width and height, or there is no image to paint on.
QByteArray drawCover(int id, const QString &title, const QString &author, const QString &caption, QSize drawnSize)
{
    // Laid out on a 300x420 board, then scaled to the size asked for.
    const QSize size(300, 420);
    // The pixels start uninitialised. The gradient below covers the whole board; a smaller fill
    // would leave random pixels showing.
    QImage image(drawnSize, QImage::Format_RGB32);
    QPainter painter(&image);
    // Each axis is scaled on its own: 600x840 doubles both, while 300x300 keeps the widths and
    // squeezes the heights to 300/420. All coordinates below are board units.
    painter.scale(drawnSize.width() / qreal(size.width()), drawnSize.height() / qreal(size.height()));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    const QColor base = coverColour(id);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, base.lighter(130));
    gradient.setColorAt(1, base.darker(170));
    painter.fillRect(QRect(QPoint(0, 0), size), gradient);
    painter.fillRect(QRect(0, 0, 14, size.height()), base.darker(220)); // spine shadow
    painter.setPen(QPen(QColor(255, 255, 255, 150), 2));
    painter.drawRect(QRect(28, 24, size.width() - 50, size.height() - 48));

    QFont titleFont;
    // Qt falls back through the families for missing glyphs, which is how Amharic titles find
    // theirs.
    titleFont.setFamilies(
        {QStringLiteral("Noto Serif"), QStringLiteral("Noto Serif Ethiopic"), QStringLiteral("DejaVu Serif")});
    titleFont.setBold(true);
    // 218 wide and 220 high, which keeps the text 16 units inside the frame on the left and right.
    const QRect titleBox(44, 60, size.width() - 82, 220);
    // Shrink long titles until every word fits the width and the lines fit the box.
    for (int pixels = 30; pixels >= 16; pixels -= 2) {
        titleFont.setPixelSize(pixels);
        // Metrics describe the font as it was when they were built, so each size needs new ones.
        const QFontMetrics metrics(titleFont);
        bool fits =
            metrics.boundingRect(titleBox, Qt::AlignHCenter | Qt::TextWordWrap, title).height() <= titleBox.height();
        // Word wrap breaks only between words, so one long word could run past the box while the
        // height still passes. Each word is therefore measured alone.
        for (const QString &word : title.split(QLatin1Char(' ')))
            fits = fits && metrics.horizontalAdvance(word) <= titleBox.width();
        // If no size passes, the loop ends with 16 still set and the title is drawn at that size.
        if (fits)
            break;
    }
    painter.setFont(titleFont);
    painter.setPen(Qt::white);
    painter.drawText(titleBox, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, title);

    // Copying the title font keeps its family list, so Amharic author names render too. Size and
    // weight are set again because the loop's result would carry over.
    QFont authorFont = titleFont;
    authorFont.setPixelSize(17);
    authorFont.setBold(false);
    painter.setFont(authorFont);
    painter.setPen(QColor(255, 236, 179));
    painter.drawText(QRect(44, 300, size.width() - 82, 60), Qt::AlignHCenter | Qt::TextWordWrap, author);
    // Front covers have no caption; the extra photos of a listing do.
    if (!caption.isEmpty()) {
        painter.setPen(QColor(255, 255, 255, 200));
        painter.drawText(QRect(44, 360, size.width() - 82, 30), Qt::AlignHCenter, caption);
    }
    // Painting has to end before the image is encoded below.
    painter.end();

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 82);
    return bytes;
}

// Decodes just the three entities the tables use, not HTML in general. A title with another entity
// needs a line here.
QString plainText(const char *stored)
{
    // The covers show the title as a reader sees it.
    QString text = QString::fromUtf8(stored);
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    text.replace(QLatin1String("&#39;"), QLatin1String("'"));
    text.replace(QLatin1String("&#x27;"), QLatin1String("'"));
    return text;
}

} // namespace

// Neither caches nor checks for a GUI application; both are left to the caller.
QByteArray drawSampleCover(int colourSeed, const QString &title, const QString &author, QSize size)
{
    return drawCover(colourSeed, title, author, {}, size);
}

// Fields follow from the listing's number by remainders, so the same count gives the same rows on
// each start, apart from the dates. Photos are only described here, not painted.
BooksSampleData::BooksSampleData(int listings, QSize coverSize) : m_coverSize(coverSize)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const int titles = static_cast<int>(std::size(kTitles));
    // Zero or less means one pass over the 60 titles. A larger count wraps round, so listing 61
    // repeats title 1.
    const int count = listings > 0 ? listings : titles;
    m_listings.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int id = i + 1;
        const Title &t = kTitles[i % titles];
        // A repeated title shows the picture of its first listing.
        const int seed = i % titles + 1;
        // Seven sellers take turns: the sample account gets listings 4, 11, 18 and so on. Listing
        // 1 belongs to seller 101, its repeat 61 to seller 104.
        const Seller &seller = kSellers[i % std::size(kSellers)];
        const QString title = QString::fromUtf8(t.title);

        QJsonArray images;
        QString primary;
        // Every eleventh listing has no photo, so the placeholder shows too.
        if (id % 11 != 0) {
            // The key in m_photos lacks the "uploads/" that the JSON path starts with, so image()
            // has to be asked without it.
            const QString cover = QStringLiteral("books/%1/cover.jpg").arg(id);
            m_photos.insert(cover, {seed, plainText(t.title), plainText(t.author), {}});
            primary = QStringLiteral("uploads/") + cover;
            images.append(QJsonObject{{QStringLiteral("image_path"), primary}});
            // Listings 1, 4, 7 and so on get two more photos. One without a cover gets none of
            // these either, such as 22.
            if (id % 3 == 1) {
                for (const char *side : {"back", "spine"}) {
                    const QString photo = QStringLiteral("books/%1/%2.jpg").arg(id).arg(QLatin1String(side));
                    const QString caption = QLatin1String(side) == QLatin1String("back")
                                                ? QStringLiteral("Back cover")
                                                : QStringLiteral("Inside page");
                    // Adding 7 changes the colour from the front cover's. Seed and caption
                    // together still point to one title, which the cache in image() relies on: the
                    // back of listing 1 is "8|Back cover", the front of listing 8 is "8|".
                    m_photos.insert(photo, {seed + 7, plainText(t.title), plainText(t.author), caption});
                    images.append(QJsonObject{{QStringLiteral("image_path"), QStringLiteral("uploads/") + photo}});
                }
            }
        }

        const bool negotiable = id % 4 == 0;
        // Every thirteenth listing costs 0, the rest 80 to 979. Listing 1 costs 80 + 47 = 127,
        // sent as the text "127.00".
        const double price = id % 13 == 0 ? 0.0 : 80.0 + (id * 47) % 900;
        // Higher ids are older, three days apart, so listing 10 is 30 days old. The cast makes the
        // product 64-bit; as an int it would overflow from listing 8286 on.
        const qint64 created = now - qint64(id) * 86400 * 3;
        // Types vary by field: ids are numbers, price and year are text, is_rare is 0 or 1 and
        // is_featured is a boolean. Readers of this JSON depend on the type as well as the name.
        QJsonObject json{
            {QStringLiteral("book_id"), id},
            {QStringLiteral("title"), title},
            {QStringLiteral("author_name"), QString::fromUtf8(t.author)},
            {QStringLiteral("author_id"), id % 5 == 0 ? QJsonValue(200 + id) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("category"), QString::fromUtf8(t.category)},
            {QStringLiteral("language"), QString::fromUtf8(t.language)},
            {QStringLiteral("publication_year"), QString::number(t.year)},
            {QStringLiteral("edition"), id % 6 == 0 ? QStringLiteral("1") : QString::number(1 + id % 3)},
            {QStringLiteral("price"), QString::number(price, 'f', 2)},
            {QStringLiteral("is_negotiable"), negotiable ? QStringLiteral("1") : QStringLiteral("0")},
            {QStringLiteral("condition"), QString::fromLatin1(kConditions[id % 5])},
            {QStringLiteral("location_city"), QString::fromUtf8(seller.city)},
            {QStringLiteral("location_area"), QString::fromUtf8(seller.area)},
            {QStringLiteral("description"),
             QStringLiteral("A well kept copy of \"%1\". Pages clean, spine intact; a few pencil notes. "
                            "Pickup in %2 or delivery on request.")
                 .arg(plainText(t.title), QString::fromUtf8(seller.area))},
            {QStringLiteral("seller_id"), seller.id},
            {QStringLiteral("seller_name"), QString::fromUtf8(seller.name)},
            {QStringLiteral("seller_phone"), QString::fromUtf8(seller.phone)},
            {QStringLiteral("seller_email"), QStringLiteral("seller%1@kirubooks.test").arg(seller.id)},
            {QStringLiteral("seller_city"), QString::fromUtf8(seller.city)},
            {QStringLiteral("seller_address"), QString::fromUtf8(seller.area)},
            {QStringLiteral("status"), id % 19 == 0 ? QStringLiteral("sold") : QStringLiteral("available")},
            {QStringLiteral("is_rare"), id % 7 == 0 || t.year < 1900 ? 1 : 0},
            {QStringLiteral("is_featured"), id % 5 == 1},
            {QStringLiteral("is_phone_verified"), QString::fromUtf8(seller.phone).isEmpty() ? "0" : "1"},
            {QStringLiteral("author_badge"), QString::fromUtf8(seller.badge)},
            {QStringLiteral("is_verified_bookstore"), QLatin1String(seller.badge) == QLatin1String("bookstore")},
            {QStringLiteral("author_is_translator"), id % 9 == 0},
            {QStringLiteral("primary_image"), primary.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(primary)},
            {QStringLiteral("images"), images},
            {QStringLiteral("created_at"), QDateTime::fromSecsSinceEpoch(created).toString(Qt::ISODate)},
        };
        // insert() replaces the empty text written above, so the row keeps a single seller_phone.
        if (QString::fromUtf8(seller.phone).isEmpty())
            json.insert(QStringLiteral("seller_phone"), QJsonValue(QJsonValue::Null));
        // View counts look shuffled but repeat on each start: listing 1 gets 7919 % 997 = 940,
        // listing 2 gets 883.
        m_listings.append({json, created, static_cast<int>((id * 7919) % 997)});
    }
}

// Uploads are looked up first, so one stored under a built-in path hides the drawn photo. The
// method is const for callers, yet it adds to the mutable m_drawn.
QByteArray BooksSampleData::image(const QString &file) const
{
    if (const auto uploaded = m_uploaded.constFind(file); uploaded != m_uploaded.cend())
        return *uploaded;
    const auto photo = m_photos.constFind(file);
    if (photo == m_photos.cend())
        return {};
    // Listing 61 has the same front cover key as listing 1, "1|", and reuses its picture. The size
    // is not in the key because it is set once, in the constructor.
    const QString drawing = QString::number(photo->colourSeed) + QLatin1Char('|') + photo->caption;
    if (const auto drawn = m_drawn.constFind(drawing); drawn != m_drawn.cend())
        return *drawn;
    // Drawing text needs the GUI application. The failure is not cached, so a later call can still
    // draw.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return {};
    const QByteArray bytes = drawCover(photo->colourSeed, photo->title, photo->author, photo->caption, m_coverSize);
    m_drawn.insert(drawing, bytes);
    return bytes;
}

// Ids match places because rows are only appended; removing or sorting them here would break each
// later id. Do not keep the pointer across addListing(), which may move the rows.
const BooksSampleData::Listing *BooksSampleData::listing(int id) const
{
    // Listing ids are their places in the list, from 1.
    return id >= 1 && id <= m_listings.size() ? &m_listings.at(id - 1) : nullptr;
}

BooksSampleData::Listing *BooksSampleData::listing(int id)
{
    return id >= 1 && id <= m_listings.size() ? &m_listings[id - 1] : nullptr;
}

// Replaces any book_id or created_at in the given JSON. With 60 rows the new id is 61.
int BooksSampleData::addListing(QJsonObject json)
{
    const int id = static_cast<int>(m_listings.size()) + 1;
    // One clock reading feeds both the text date and the sort field, so the two agree.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    json.insert(QStringLiteral("book_id"), id);
    json.insert(QStringLiteral("created_at"), QDateTime::fromSecsSinceEpoch(now).toString(Qt::ISODate));
    m_listings.append({json, now, 0});
    return id;
}

// A second upload to the same path replaces the first.
void BooksSampleData::addPhoto(const QString &file, QByteArray bytes)
{
    m_uploaded.insert(file, std::move(bytes));
}

// Decodes only the ampersand, the one entity the seller table holds.
QString sampleSellerName(int sellerId)
{
    for (const Seller &seller : kSellers) {
        if (seller.id == sellerId)
            return QString::fromUtf8(seller.name).replace(QLatin1String("&amp;"), QLatin1String("&"));
    }
    return {};
}

httpkit::HttpReply captionedCoverReply(const httpkit::HttpRequest &request, const QString &prefix,
                                       const QHash<QString, std::pair<QString, QString>> &captions,
                                       QHash<QString, QByteArray> &drawn, QSize size)
{
    QString key = request.path.mid(prefix.size());
    // Takes off the last four characters whatever they are: "presale-1.jpg" becomes "presale-1".
    key.chop(4); // ".jpg"
    // Checked before the cache is touched, because operator[] below adds an entry. Unknown paths
    // therefore do not make the cache grow.
    const auto found = captions.constFind(key);
    if (found == captions.constEnd())
        return httpkit::HttpReply::text("Not found", 404);
    QByteArray &bytes = drawn[key];
    // An empty entry counts as not drawn, so a request that came without a GUI application is
    // tried again later. Taking the remainder before the cast keeps the seed within 0 to 996,
    // never negative.
    if (bytes.isEmpty() && qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        bytes = drawSampleCover(int(qHash(key) % 997), found->first, found->second, size);
    if (bytes.isEmpty())
        return httpkit::HttpReply::text("Not found", 404);
    return httpkit::HttpReply::text(bytes, 200, "image/jpeg");
}

// The pictures map is upload store and cache in one: bytes already there go out as they are, and
// drawing happens only for a file without any.
httpkit::HttpReply squareSamplePicture(QHash<QString, QByteArray> &pictures, const QHash<QString, QString> &titles,
                                       const QString &file, const QString &caption, int width)
{
    QByteArray &bytes = pictures[file];
    if (bytes.isEmpty()) {
        const auto title = titles.constFind(file);
        if (title == titles.cend() || !qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            // operator[] has just added an empty entry, which is taken out again. The bytes
            // reference is dead after this line.
            pictures.remove(file);
            return fail(QStringLiteral("File not found"), 404);
        }
        bytes = drawSampleCover(int(qHash(file) % 97), *title, caption, QSize(width, width));
    }
    return httpkit::HttpReply::text(bytes, 200, "image/jpeg");
}

} // namespace kiru::sample
