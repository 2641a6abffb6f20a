/*
 * Draws sample PDFs with QPdfWriter and serves them, together with a small PDF store and a record
 * of the last page read. registerPdfRoutes makes one PdfStoreSample and shares it between the
 * store handlers and the byte handler, so a purchase shown in the store also opens the file. A
 * byte request passes sign-in, then the purchase check, and ends in a cached document or in a
 * special reply chosen by id. Catalogue rows come from a fixed table, while purchases, uploads and
 * pages read live in memory.
 */
#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <memory>

#include "books_sample_data.h"
#include "sample_routes.h"

namespace kiru::sample {

namespace {

// The PDFs behind /api/pdf-bytes.php, by resource id.
constexpr int kSamplePdfLarge = 1;    // 12 pages of about 1 MB each
constexpr int kSamplePdfLong = 2;     // 300 text pages
constexpr int kSamplePdfNoLength = 3; // sent without a Content-Length
constexpr int kSamplePdfRefused = 4;  // refused with a short text
constexpr int kSamplePdfNotAPdf = 5;  // an HTML page instead of a PDF

// A picture of noise that no compression shrinks, so a page weighs what
// a scanned page does.
QImage samplePdfNoise(int side, quint32 seed)
{
    QImage image(side, side, QImage::Format_RGB32);
    // A fixed seed gives the same picture in each run, so a page's noise can be repeated.
    QRandomGenerator random(seed);
    for (int y = 0; y < side; ++y) {
        // RGB32 keeps a pixel in one 32-bit word, so a row can be filled as QRgb values. The OR
        // below sets the top byte to 0xFF, as the format expects, and leaves 24 random bits of
        // colour.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < side; ++x)
            line[x] = random.generate() | 0xFF000000u;
    }
    return image;
}

// Bytes flow from the painter through the PDF writer into the buffer, which fills `bytes`. A
// noiseSide of 0 leaves the picture out and gives pages of text only.
QByteArray samplePdfDocument(const QString &title, int pages, int noiseSide)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A5));
    // This sets the unit of the offsets below: at 96 dots per inch, 24 units are a quarter of an
    // inch. It comes before the painter starts because the page rectangle is measured in these
    // units.
    writer.setResolution(96);
    writer.setTitle(title);
    QPainter painter(&writer);
    const QRect page = painter.viewport();
    for (int number = 1; number <= pages; ++number) {
        // The writer starts with its first page ready, so a new one is needed only from the second
        // on. Calling this for page 1 would leave a blank page in front.
        if (number > 1)
            writer.newPage();
        painter.fillRect(page, QColor(0xFA, 0xF7, 0xF0));
        painter.setPen(QColor(0x00, 0x3B, 0x64));
        painter.setFont(QFont(QStringLiteral("Open Sans"), 20, QFont::Bold));
        painter.drawText(page.adjusted(24, 24, -24, -24), Qt::AlignTop | Qt::AlignHCenter, title);
        painter.setFont(QFont(QStringLiteral("Open Sans"), 11));
        painter.setPen(QColor(0x21, 0x25, 0x29));
        const QString text =
            QStringLiteral("Chapter %1\n\nThe rains came early that year to the highlands, and the market at Piazza "
                           "filled with sellers of old books, their covers soft with reading.")
                .arg(number);
        painter.drawText(page.adjusted(32, 80, -32, -80), Qt::TextWordWrap, text);
        if (noiseSide > 0) {
            // Seeding with the page number gives the pages of one document different pictures.
            const QImage noise = samplePdfNoise(noiseSide, static_cast<quint32>(number));
            // Width and height are both the page width less 64, so the square noise is scaled to
            // fit without being stretched.
            const QRect box(page.left() + 32, page.top() + 200, page.width() - 64, page.width() - 64);
            painter.drawImage(box, noise);
        }
        painter.drawText(page.adjusted(0, 0, 0, -24), Qt::AlignBottom | Qt::AlignHCenter,
                         QStringLiteral("%1 / %2").arg(number).arg(pages));
    }
    // Ending the painter makes the writer finish the PDF. Without it, `bytes` would be returned
    // before the closing part of the file was written.
    painter.end();
    return bytes;
}

// Each document is drawn once, when first asked for.
const QByteArray &samplePdfCached(int id)
{
    // Documents stay here until the process ends. The function returns a reference into this hash,
    // and a later insert may move the entries, so copy the bytes before asking for another id.
    static QHash<int, QByteArray> drawn;
    auto found = drawn.find(id);
    if (found != drawn.end())
        return *found;
    QByteArray bytes;
    switch (id) {
    case kSamplePdfLarge:
        bytes = samplePdfDocument(QStringLiteral("The Highland Market"), 12, 940);
        break;
    case kSamplePdfLong:
        bytes = samplePdfDocument(QStringLiteral("A Long Rainy Season"), 300, 0);
        break;
    // Ids other than 1 and 2 share this text but are stored under their own id, so asking for 7
    // and then 9 draws it twice.
    default:
        bytes = samplePdfDocument(QStringLiteral("Letters from Gondar"), 5, 0);
        break;
    }
    return *drawn.insert(id, bytes);
}

// Picks the reply for the sample ids 1 to 5. Sign-in and purchases are checked by the handler in
// registerPdfRoutes before it calls this, and are not checked again here.
httpkit::HttpReply samplePdfBytesReply(const httpkit::HttpRequest &request)
{
    const int id = request.queryValue(QStringLiteral("id")).toInt();
    switch (id) {
    case kSamplePdfLarge:
    case kSamplePdfLong:
        return httpkit::HttpReply::text(samplePdfCached(id), 200, "application/pdf");
    case kSamplePdfNoLength: {
        // The length is left out: the body ends when the connection closes.
        httpkit::HttpReply reply;
        // Status line and headers are written out by hand, ending with the blank line that must
        // stand between them and the PDF bytes.
        reply.raw =
            "HTTP/1.1 200 OK\r\nContent-Type: application/pdf\r\nConnection: close\r\n\r\n" + samplePdfCached(id);
        return reply;
    }
    case kSamplePdfRefused:
        return httpkit::HttpReply::text(
            QStringLiteral("ይህ መጽሐፍ የሚነበበው ከተገዛ በኋላ ብቻ ነው። Buy this PDF to read it.").toUtf8(), 403);
    case kSamplePdfNotAPdf:
        return httpkit::HttpReply::text("<!DOCTYPE html><html><body><h1>Maintenance</h1></body></html>", 200,
                                        "text/html");
    // Ids without a document end here, among them 0, which toInt() gives for a missing or
    // unreadable id.
    default:
        return httpkit::HttpReply::text(QByteArray(), 404);
    }
}

// The PDF store: twenty PDFs, free and premium. Ids 1 to 3 are the reader's
// own documents above; ids 30 to 34 are the sample account's uploads of the
// "my_pdf" list. The sample account bought two premium ones.
struct SamplePdfSeed {
    int id;
    const char *title;
    const char *author;
    const char *category;
    bool premium;
    int downloads;
    // Orders the catalogue, highest first, when the request names none of the other orders.
    int engagement;
};

// Ids must be unique, since samplePdfSeed returns the first match. 4 and 5 are left out on this
// side: the byte handler finds no seed for them and passes them on to their special replies.
// Titles and authors are read as UTF-8, categories as Latin-1.
constexpr SamplePdfSeed kSamplePdfs[] = {
    {1, "The Highland Market", "Abebe Kebede", "Fiction", false, 412, 88},
    {2, "A Long Rainy Season", "Hirut Tadesse", "Fiction", true, 230, 97},
    {3, "Letters from Gondar", "Dawit Mekonnen", "History", false, 154, 41},
    {6, "Coffee Ceremony Stories", "Meron Alemu", "Culture", true, 98, 63},
    {7, "Introduction to Algebra", "Sample Tutor", "Education", false, 720, 75},
    {8, "Axum: An Illustrated History", "Yonas Girma", "History", true, 311, 90},
    {9, "Amharic Proverbs", "", "Culture", false, 505, 58},
    {10, "Starting a Small Business", "Selam Bekele", "Business", true, 188, 70},
    {11, "Poems of the Rift Valley", "Tsion Hailu", "Poetry", false, 77, 35},
    {12, "Physics for Grade 11", "Sample Tutor", "Education", true, 640, 81},
    {13, "Children's Tales from Harar", "Mulu Desta", "Children", false, 263, 52},
    {14, "Marketing in Addis", "Selam Bekele", "Business", true, 45, 22},
    {15, "A Short History of Lalibela", "Yonas Girma", "History", false, 199, 47},
    {16, "The Silent Lake", "Abebe Kebede", "Fiction", true, 133, 66},
    {17, "Basic Chemistry Notes", "", "Education", false, 1, 12},
    {30, "Amharic Grammar Notes", "Sample Reader", "Education", false, 61, 30},
    {31, "\u1235\u1290 \u130D\u1325\u121D \u1218\u12F5\u1260\u120D", "Sample Reader", "Poetry", true, 12, 18},
    {32, "Grade 12 Physics Review", "Sample Reader", "Education", false, 340, 55},
    {33, "Short Stories of Addis", "Sample Reader", "Fiction", true, 27, 20},
    {34, "Business Plan Handbook", "Sample Reader", "Business", false, 0, 5},
};

// Both the cover_url of a row and the cover route are built from this, which keeps them in step.
const QString kPdfCoverPrefix = QStringLiteral("/sample-media/pdf-cover/");

// The handlers share one instance. Covers and purchases are filled in while the routes are
// registered; uploads are added as requests come in.
struct PdfStoreSample {
    QHash<int, QSet<int>> bought; // by account
    QList<QJsonObject> pending;   // uploads waiting for an administrator
    // Cover name to title and author: "pdf-16" leads to "The Silent Lake" and "Abebe Kebede".
    QHash<QString, std::pair<QString, QString>> covers;
    // Handed to captionedCoverReply along with the covers, and kept here so that it lasts from one
    // request to the next.
    QHash<QString, QByteArray> drawn;
};

const SamplePdfSeed *samplePdfSeed(int id)
{
    for (const SamplePdfSeed &seed : kSamplePdfs) {
        if (seed.id == id)
            return &seed;
    }
    return nullptr;
}

QJsonObject samplePdfRow(const SamplePdfSeed &seed, bool owned)
{
    const QString author = QString::fromUtf8(seed.author);
    // The file size is made up from the id, not measured on the drawn document: id 8 gives 180000
    // + 8 * 97301 = 958408, and id 17 is fixed at 1023. Id 9 has an empty description. is_premium
    // goes out as 1 or 0, while owned is a JSON boolean.
    QJsonObject row{{QStringLiteral("resource_id"), seed.id},
                    {QStringLiteral("title"), QString::fromUtf8(seed.title)},
                    {QStringLiteral("category"), QString::fromLatin1(seed.category)},
                    {QStringLiteral("is_premium"), seed.premium ? 1 : 0},
                    {QStringLiteral("owned"), owned},
                    {QStringLiteral("cover_url"), kPdfCoverPrefix + QStringLiteral("pdf-%1.jpg").arg(seed.id)},
                    {QStringLiteral("file_size"), seed.id == 17 ? 1023 : 180'000 + seed.id * 97'301},
                    {QStringLiteral("download_count"), seed.downloads},
                    {QStringLiteral("description"),
                     seed.id == 9 ? QString()
                                  : QStringLiteral("A %1 title from the Kiru Books sample shelf, to read in the "
                                                   "app or keep on your computer.")
                                        .arg(QString::fromLatin1(seed.category).toLower())}};
    // An empty author leaves the key out altogether, as for ids 9 and 17, so a client must cope
    // without it.
    if (!author.isEmpty())
        row.insert(QStringLiteral("author"), author);
    if (seed.id == 8)
        row.insert(QStringLiteral("verification_badge"), QStringLiteral("author"));
    return row;
}

bool samplePdfOwned(const PdfStoreSample &sample, const SampleStore::Account *account, const SamplePdfSeed &seed)
{
    // Only premium PDFs count as owned, so a free one gives false although it can be read. A null
    // account, meaning nobody is signed in, gives false too, and an account without purchases gets
    // an empty set from value().
    return seed.premium && account && sample.bought.value(account->id).contains(seed.id);
}

httpkit::HttpReply pdfFailure(const QString &message, int status)
{
    return httpkit::HttpReply::json({{QStringLiteral("success"), false}, {QStringLiteral("message"), message}}, status);
}

// `catalog`: search in the title and author, one category, five orders,
// paged.
httpkit::HttpReply samplePdfCatalog(const PdfStoreSample &sample, const SampleStore::Account *account,
                                    const httpkit::HttpRequest &request)
{
    const QString search = request.queryValue(QStringLiteral("search")).trimmed();
    const QString category = request.queryValue(QStringLiteral("category"));
    const QString sort = request.queryValue(QStringLiteral("sort"));
    // The pointers lead into the constant table, so sorting moves pointers and never copies or
    // reorders the seeds.
    QList<const SamplePdfSeed *> found;
    for (const SamplePdfSeed &seed : kSamplePdfs) {
        // Title and author are joined by a space, so one search can run across both: "lake abebe"
        // finds "The Silent Lake" by Abebe Kebede.
        const QString text = QString::fromUtf8(seed.title) + QLatin1Char(' ') + QString::fromUtf8(seed.author);
        if (!search.isEmpty() && !text.contains(search, Qt::CaseInsensitive))
            continue;
        // An empty category means all of them. Otherwise the whole name must match, in any case:
        // "fiction" finds Fiction, "fic" finds nothing.
        if (!category.isEmpty() && QString::fromLatin1(seed.category).compare(category, Qt::CaseInsensitive) != 0)
            continue;
        found.append(&seed);
    }
    // The stable sort leaves equal entries in table order, so pages do not shuffle between
    // requests.
    const auto by = [&found](auto key) { std::stable_sort(found.begin(), found.end(), key); };
    if (sort == QLatin1String("downloads"))
        by([](const SamplePdfSeed *a, const SamplePdfSeed *b) { return a->downloads > b->downloads; });
    else if (sort == QLatin1String("newest"))
        by([](const SamplePdfSeed *a, const SamplePdfSeed *b) { return a->id > b->id; });
    else if (sort == QLatin1String("oldest"))
        by([](const SamplePdfSeed *a, const SamplePdfSeed *b) { return a->id < b->id; });
    else if (sort == QLatin1String("title"))
        by([](const SamplePdfSeed *a, const SamplePdfSeed *b) {
            return QString::fromUtf8(a->title).compare(QString::fromUtf8(b->title), Qt::CaseInsensitive) < 0;
        });
    else
        by([](const SamplePdfSeed *a, const SamplePdfSeed *b) { return a->engagement > b->engagement; });
    // A missing or unreadable limit reads as 0 and is raised to 1, so such a request gets one row
    // a page; 500 is cut to 100.
    const int limit = qBound(1, request.queryValue(QStringLiteral("limit")).toInt(), 100);
    const int page = qMax(1, request.queryValue(QStringLiteral("page")).toInt());
    QJsonArray resources;
    // With a limit of 8 and all twenty PDFs found, page 2 starts at index 8, page 3 holds the last
    // four, and page 4 starts at 24 and comes back empty. Widening to qsizetype before multiplying
    // keeps a huge page number from overflowing int on 64-bit builds.
    for (qsizetype i = qsizetype(page - 1) * limit; i < found.size() && resources.size() < limit; ++i)
        resources.append(samplePdfRow(*found.at(i), samplePdfOwned(sample, account, *found.at(i))));
    // The total counts the matches before paging, so a client can work out how many pages there
    // are.
    return httpkit::HttpReply::json({{QStringLiteral("success"), true},
                                     {QStringLiteral("resources"), resources},
                                     {QStringLiteral("total"), int(found.size())}});
}

// `library`: the bought PDFs, and the free ones the account has read.
httpkit::HttpReply samplePdfLibrary(const PdfStoreSample &sample, const SampleStore::Account &account)
{
    QJsonArray purchased;
    // Filled with ids 1, 3 and 7 for every account; what was opened through the byte route has no
    // effect on it.
    QJsonArray free;
    for (const SamplePdfSeed &seed : kSamplePdfs) {
        if (samplePdfOwned(sample, &account, seed))
            purchased.append(samplePdfRow(seed, true));
        else if (!seed.premium && (seed.id == 1 || seed.id == 3 || seed.id == 7))
            free.append(samplePdfRow(seed, false));
    }
    return httpkit::HttpReply::json(
        {{QStringLiteral("success"), true}, {QStringLiteral("purchased"), purchased}, {QStringLiteral("free"), free}});
}

// `status`: one PDF with the account's access and, while it is not bought,
// where to pay.
httpkit::HttpReply samplePdfStatus(const PdfStoreSample &sample, const SampleStore::Account &account,
                                   const httpkit::HttpRequest &request)
{
    const SamplePdfSeed *seed = samplePdfSeed(request.queryValue(QStringLiteral("id")).toInt());
    if (!seed)
        return pdfFailure(QStringLiteral("PDF not found"), 404);
    const bool owned = samplePdfOwned(sample, &account, *seed);
    QJsonObject reply{{QStringLiteral("success"), true},
                      {QStringLiteral("resource"), samplePdfRow(*seed, owned)},
                      {QStringLiteral("owned"), owned}};
    // A free PDF has owned false as well, so the missing pay_url is what tells it from one still
    // to be bought. For id 6, not yet bought, the value is "/pay-pdf-resource?id=6".
    if (seed->premium && !owned)
        reply.insert(QStringLiteral("pay_url"), QStringLiteral("/pay-pdf-resource?id=%1").arg(seed->id));
    return httpkit::HttpReply::json(reply);
}

// `upload`: a PDF with an optional cover, kept pending until approved.
httpkit::HttpReply samplePdfUpload(PdfStoreSample &sample, const SampleStore::Account &account,
                                   const httpkit::HttpRequest &request)
{
    const QString title = request.field(QStringLiteral("title")).trimmed();
    const QString category = request.field(QStringLiteral("category")).trimmed();
    if (title.isEmpty() || category.isEmpty())
        return pdfFailure(QStringLiteral("Title and category are required"), 400);
    bool hasPdf = false;
    bool hasCover = false;
    for (const httpkit::MultipartPart &part : request.parts()) {
        // Only the leading "%PDF-" marker is looked at, not the part's file name or the rest of
        // the content. If the part is sent twice, the last one decides.
        if (part.name == QLatin1String("pdf_file"))
            hasPdf = part.content.startsWith("%PDF-");
        // An empty cover part counts as no cover and does not fail the upload.
        if (part.name == QLatin1String("cover_image"))
            hasCover = !part.content.isEmpty();
    }
    if (!hasPdf)
        return pdfFailure(QStringLiteral("Please attach a valid PDF file"), 400);
    // Only these details are kept, not the file or the cover image. The catalogue is built from
    // kSamplePdfs, so an upload does not show up there.
    sample.pending.append({{QStringLiteral("title"), title},
                           {QStringLiteral("category"), category},
                           {QStringLiteral("author"), request.field(QStringLiteral("author"))},
                           {QStringLiteral("uploader"), account.id},
                           {QStringLiteral("has_cover"), hasCover},
                           {QStringLiteral("status"), QStringLiteral("pending")}});
    return httpkit::HttpReply::json(
        {{QStringLiteral("success"), true},
         {QStringLiteral("message"),
          QStringLiteral("Thanks! \u201C%1\u201D is uploaded and waits for an admin's approval.").arg(title)}});
}

void registerPdfStoreRoutes(SampleContext &context, const std::shared_ptr<PdfStoreSample> &sample)
{
    SampleStore &store = context.store;
    for (const SamplePdfSeed &seed : kSamplePdfs) {
        // These keys must match the file names that samplePdfRow puts into cover_url, less the
        // ".jpg".
        sample->covers.insert(QStringLiteral("pdf-%1").arg(seed.id),
                              {QString::fromUtf8(seed.title), QString::fromUtf8(seed.author)});
    }
    // Ids 2 and 8 are premium in the table, so the sample account can read them at once, while id
    // 6 is refused. Without that account, nothing is bought.
    if (const SampleStore::Account *reader = store.accountByEmail(QString::fromLatin1(SampleStore::kSampleEmail)))
        sample->bought.insert(reader->id, {2, 8});

    // Copied into the handler by value, so serving a cover does not need the context again.
    const QSize coverSize = context.options.coverSize;
    context.server.onPrefix(kPdfCoverPrefix, [sample, coverSize](const httpkit::HttpRequest &request) {
        return captionedCoverReply(request, kPdfCoverPrefix, sample->covers, sample->drawn, coverSize);
    });
    context.server.on(QStringLiteral("/api/pdf-api.php"), [&store, sample](const httpkit::HttpRequest &request) {
        const QString action = request.queryValue(QStringLiteral("action"));
        SampleStore::Account *account = store.signedIn(request);
        // The catalogue comes before the sign-in check because it is open to visitors; their null
        // account simply makes every row not owned. The actions below dereference the account and
        // must stay after the check.
        if (action == QLatin1String("catalog"))
            return samplePdfCatalog(*sample, account, request);
        if (!account)
            return pdfFailure(QStringLiteral("Please sign in"), 401);
        if (action == QLatin1String("library"))
            return samplePdfLibrary(*sample, *account);
        if (action == QLatin1String("status"))
            return samplePdfStatus(*sample, *account, request);
        // A GET of this action falls through to "Unknown action".
        if (action == QLatin1String("upload") && request.method == "POST")
            return samplePdfUpload(*sample, *account, request);
        return pdfFailure(QStringLiteral("Unknown action"), 400);
    });
}

} // namespace

// Gives out a copy, without any sign-in or purchase check. Special replies do not apply here: ids
// 4 and 5 yield the five-page document like any other id besides 1 and 2.
QByteArray samplePdfBytes(int id)
{
    return samplePdfCached(id);
}

void registerPdfRoutes(SampleContext &context)
{
    SampleStore &store = context.store;
    auto sample = std::make_shared<PdfStoreSample>();
    // Passing the same pointer on lets the byte handler below see the purchases recorded there.
    registerPdfStoreRoutes(context, sample);
    context.server.on(QStringLiteral("/api/pdf-bytes.php"), [&store, sample](const httpkit::HttpRequest &request) {
        const SampleStore::Account *account = store.signedIn(request);
        if (!account)
            return httpkit::HttpReply::text("Please sign in to read this PDF.", 401);
        // The store's PDFs: a premium one only once bought; every one reads
        // as a document of the reader's samples.
        const int id = request.queryValue(QStringLiteral("id")).toInt();
        // Id 6 without a purchase stops at the 403, and the free id 7 gets its document right
        // here. Ids 4 and 5 have no seed and go straight on to samplePdfBytesReply.
        if (const SamplePdfSeed *seed = samplePdfSeed(id)) {
            if (seed->premium && !samplePdfOwned(*sample, account, *seed))
                return httpkit::HttpReply::text("Buy this PDF to read it.", 403);
            // Ids 1 to 3 are left for samplePdfBytesReply even when they may be read, so that id 3
            // still goes out without its length.
            if (id > kSamplePdfNotAPdf)
                return httpkit::HttpReply::text(samplePdfCached(id), 200, "application/pdf");
        }
        return samplePdfBytesReply(request);
    });
    // The last page read of each PDF, per account, for as long as the
    // service runs.
    auto lastPages = std::make_shared<QHash<QString, int>>();
    context.server.on(QStringLiteral("/api/pdf-license.php"), [&store, lastPages](const httpkit::HttpRequest &request) {
        SampleStore::Account *account = store.signedIn(request);
        if (!account) {
            return httpkit::HttpReply::json(
                {{QStringLiteral("success"), false}, {QStringLiteral("message"), QStringLiteral("Please sign in.")}},
                401);
        }
        const QJsonObject body = request.json();
        const int id = body.value(QLatin1String("id")).toInt();
        const int page = body.value(QLatin1String("page")).toInt();
        // Missing or non-numeric values read as 0, so this also refuses a body that lacks either
        // of them.
        if (id < 1 || page < 1) {
            return httpkit::HttpReply::json(
                {{QStringLiteral("success"), false}, {QStringLiteral("message"), QStringLiteral("Invalid page")}}, 400);
        }
        // The slash keeps pairs apart: account 1 with PDF 23 is "1/23", account 12 with PDF 3 is
        // "12/3". A new page replaces the earlier one even when it is lower, as this is the last
        // page sent and not the furthest.
        lastPages->insert(QStringLiteral("%1/%2").arg(account->id).arg(id), page);
        return httpkit::HttpReply::json({{QStringLiteral("success"), true}, {QStringLiteral("page"), page}});
    });
}

} // namespace kiru::sample
