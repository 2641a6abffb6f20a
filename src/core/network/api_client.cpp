/*
 * Sends requests to the web service and turns what comes back into an ApiResponse or an exception.
 * The public calls pack their input into an Outgoing and meet in send, which awaits the token,
 * builds the request and waits for the intake, while the time-out watch or a cancellation can end
 * it early. answeredReply then separates transport failures from real answers. Statuses below 500
 * go back to the caller, higher ones throw. A body that is no JSON object becomes an error only
 * when asMap asks for one.
 */
#include "core/network/api_client.h"

#include <QFile>
#include <QHostAddress>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QMimeDatabase>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStringDecoder>
#include <QTimer>
#include <qcoro/qcoronetworkreply.h>
#include <qcoro/qcorosignal.h>
#include <stdexcept>

#include "core/network/answered_reply.h"
#include "core/network/app_exception.h"
#include "core/network/reply_intake.h"
#include "core/network/reply_ptr.h"
#include "core/network/reply_timeout_watch.h"
#include "core/network/upload_progress.h"
#include "core/platform/secure_store.h"
#include "core/utils/change_generation.h"
#include "core/utils/logging.h"
#include "core/utils/value_text.h"

namespace kiru {

namespace {

// Sorts a Qt network error into the kinds of RequestError. The cases with a meaning of their own
// are picked out first, because their codes also lie in the ranges tested afterwards.
RequestError transportError(const QNetworkReply &reply)
{
    switch (reply.error()) {
    case QNetworkReply::TimeoutError:
        return {RequestError::Kind::ConnectionTimeout, reply.errorString()};
    case QNetworkReply::OperationCanceledError:
        return {RequestError::Kind::Cancelled, reply.errorString()};
    case QNetworkReply::SslHandshakeFailedError:
        return {RequestError::Kind::BadCertificate, reply.errorString()};
    case QNetworkReply::InsecureRedirectError:
    case QNetworkReply::TooManyRedirectsError:
        // Redirects are followed only on the web service's own origin, so the
        // token never travels elsewhere.
        return {RequestError::Kind::BadResponse, QStringLiteral("The web service sent the request elsewhere.")};
    default:
        break;
    }
    // Qt groups its codes by range: 1 to 199 are network and proxy failures, 301 to 399 protocol
    // failures. A refused connection (1) thus becomes ConnectionError, and an unknown protocol
    // (301) becomes BadResponse.
    const int code = reply.error();
    if (code > 0 && code < 200)
        return {RequestError::Kind::ConnectionError, reply.errorString()};
    if (code >= 300 && code < 400)
        return {RequestError::Kind::BadResponse, reply.errorString()};
    return {RequestError::Kind::Unknown, reply.errorString()};
}

// A body that decodes as a JSON object becomes that object; anything else
// stays the raw bytes, so asMap reports the reason later.
QCoro::Task<> decodeBodyInPlace(ApiResponse &response)
{
    // The response is held by reference across the await below, so the caller must keep it alive
    // and await this task to its end. The body is replaced only once decoding has succeeded.
    const QByteArray bytes = response.body.toByteArray();
    const JsonBodyDecoding decoded = co_await decodeJsonBody(bytes);
    if (decoded.object) {
        response.body = *decoded.object;
        co_return;
    }
    // Not an error yet: a caller that wants a map hears it from asMap.
    qCDebug(lcNet, "reply body is no JSON object: %s", qUtf8Printable(decoded.problem));
}

QString lastPathSegment(const QString &path)
{
    // Both separators count, so "a/b.jpg" and "a\b.jpg" both give "b.jpg". Without any separator
    // the cut is -1 and mid(0) returns the whole text.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

// Quotes a name for Content-Disposition the way browsers do.
QByteArray dispositionQuoted(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    // A quote or line break in a name would end the quoted value or the header line early. The
    // name a"b.png therefore goes out as "a%22b.png", inside its own quotes.
    bytes.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + bytes + '"';
}

// Adds one file as a form part that is read from disk while the request is sent. A file that
// cannot be opened throws here, before anything goes out.
void appendFilePart(QHttpMultiPart &multipart, const QString &name, const QString &path, QString filename)
{
    // QHttpPart does not own its body device, so the multipart object becomes the file's parent
    // and keeps it open for as long as the upload needs it.
    auto *file = new QFile(path, &multipart);
    if (filename.isEmpty())
        filename = lastPathSegment(path);
    if (!file->open(QIODevice::ReadOnly))
        throw AppException(QStringLiteral("Could not read the file \"%1\".").arg(filename));
    QHttpPart part;
    part.setRawHeader("Content-Disposition",
                      "form-data; name=" + dispositionQuoted(name) + "; filename=" + dispositionQuoted(filename));
    // The type comes from the extension of the name sent, not from the file's content, so an
    // overriding filename also decides the type. Unknown extensions give application/octet-stream.
    static const QMimeDatabase mimeDatabase;
    part.setRawHeader("Content-Type",
                      mimeDatabase.mimeTypeForFile(filename, QMimeDatabase::MatchExtension).name().toLatin1());
    part.setBodyDevice(file);
    multipart.append(part);
}

// Parts are added in a fixed order: text fields, main file, extra files, then the images. If one
// file fails to open, the exception releases the parts built so far together with their open
// files.
std::unique_ptr<QHttpMultiPart> buildMultipart(const KeyValues &fields, const MultipartFiles &files)
{
    auto multipart = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    for (const auto &[name, value] : fields) {
        // A field without a value is left out altogether instead of being sent as empty text.
        if (!value.isValid() || value.isNull())
            continue;
        QHttpPart part;
        part.setRawHeader("Content-Disposition", "form-data; name=" + dispositionQuoted(name));
        part.setBody(valueText(value).toUtf8());
        multipart->append(part);
    }
    // The main file needs both a field name and a path; with either one empty it is skipped
    // without an error.
    if (!files.fileField.isEmpty() && !files.filePath.isEmpty())
        appendFilePart(*multipart, files.fileField, files.filePath, files.filename);
    for (const auto &[name, path] : files.extraFiles)
        appendFilePart(*multipart, name, path.toString(), {});
    for (const QString &path : files.multiFilePaths) {
        if (!path.isEmpty())
            appendFilePart(*multipart, QStringLiteral("images[]"), path, {});
    }
    return multipart;
}

void reportUploadProgress(QNetworkReply &reply)
{
    // The reply is also the context object, so the connection ends with it. Progress goes to one
    // shared instance, not to the caller of this request.
    QObject::connect(&reply, &QNetworkReply::uploadProgress, &reply,
                     [](qint64 sent, qint64 total) { UploadProgress::instance().report(sent, total); });
}

} // namespace

// An empty object still counts as a body: it is written as "{}", so isEmpty is false and the two
// characters are sent.
JsonBody::JsonBody(const QJsonObject &object) : m_json(QJsonDocument(object).toJson(QJsonDocument::Compact)) {}
JsonBody::JsonBody(const QJsonArray &array) : m_json(QJsonDocument(array).toJson(QJsonDocument::Compact)) {}
JsonBody::JsonBody(const KeyValues &orderedObject) : m_json(writeOrderedJson(orderedObject)) {}

JsonBody JsonBody::fromFile(std::shared_ptr<QFile> file)
{
    // m_json stays unset, so bytes() is empty for such a body and send has to look at file()
    // first.
    JsonBody body;
    body.m_file = std::move(file);
    return body;
}

const QByteArray &JsonBody::bytes() const
{
    // The function returns a reference, so the empty case needs an object that outlives the call.
    static const QByteArray empty;
    return m_json ? *m_json : empty;
}

// All that a request needs beyond its path and query. It is shared with the coroutine in send,
// whose frame holds it until the reply is over, so files and callbacks in it stay valid across
// every suspension.
struct ApiClient::Outgoing {
    enum class Method { Get, Post, Multipart } method = Method::Get;
    JsonBody body;
    KeyValues fields;
    MultipartFiles files;
    bool raw = false;
    RawGetOptions rawOptions;
};

ApiClient::ApiClient(QUrl baseUrl, std::shared_ptr<SecureStore> secureStore, Options options, QObject *parent)
    : QObject(parent), m_baseUrl(std::move(baseUrl)), m_secureStore(std::move(secureStore)), m_options(options)
{
    // Checked once, here, because each request address is built from this base and may carry the
    // token.
    if (!isAcceptableBaseUrl(m_baseUrl))
        throw std::invalid_argument("The web service address must be https (plain http only on loopback)");
    m_network.setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
}

ApiClient::ApiClient(QUrl baseUrl, std::shared_ptr<SecureStore> secureStore, QObject *parent)
    : ApiClient(std::move(baseUrl), std::move(secureStore), Options{}, parent)
{
}

ApiClient::~ApiClient() = default;

bool ApiClient::isAcceptableBaseUrl(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    if (url.scheme() != QLatin1String("http"))
        return false;
    return isLoopbackHost(url.host());
}

bool ApiClient::isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // QHostAddress parses literal addresses and does no name lookup. A host name other than
    // localhost gives a null address and is refused, even if it would resolve to this machine.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

QUrl ApiClient::urlFor(const QString &path, const KeyValues &query) const
{
    QString base = m_baseUrl.toString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::StripTrailingSlash);
    QUrl url(base + path);
    const QString encoded = encodeQuery(query);
    if (!encoded.isEmpty()) {
        // The path may already hold a query, which is kept and extended: "/books?sort=a" with the
        // encoded parameters "page=2" ends in "?sort=a&page=2".
        const QString existing = url.query(QUrl::FullyEncoded);
        url.setQuery(existing.isEmpty() ? encoded : existing + QLatin1Char('&') + encoded);
    }
    return url;
}

// Arguments are taken by value here and in the other calls, since a coroutine may resume after the
// caller's own variables are gone.
QCoro::Task<ApiResponse> ApiClient::get(QString path, KeyValues queryParameters)
{
    auto outgoing = std::make_shared<Outgoing>();
    co_return co_await send(std::move(path), std::move(queryParameters), outgoing);
}

QCoro::Task<ApiResponse> ApiClient::post(QString path, JsonBody data, KeyValues queryParameters)
{
    auto outgoing = std::make_shared<Outgoing>();
    outgoing->method = Outgoing::Method::Post;
    outgoing->body = std::move(data);
    co_return co_await send(std::move(path), std::move(queryParameters), outgoing);
}

QCoro::Task<ApiResponse> ApiClient::postMultipart(QString path, KeyValues fields, MultipartFiles files,
                                                  KeyValues queryParameters)
{
    auto outgoing = std::make_shared<Outgoing>();
    outgoing->method = Outgoing::Method::Multipart;
    outgoing->fields = std::move(fields);
    outgoing->files = std::move(files);
    co_return co_await send(std::move(path), std::move(queryParameters), outgoing);
}

QCoro::Task<ApiResponse> ApiClient::getBytes(QString path, KeyValues queryParameters, RawGetOptions options)
{
    auto outgoing = std::make_shared<Outgoing>();
    // With raw set, the request accepts any type, the reply has no size limit, and a body with a
    // status below 500 is left undecoded.
    outgoing->raw = true;
    outgoing->rawOptions = std::move(options);
    co_return co_await send(std::move(path), std::move(queryParameters), outgoing);
}

// The single path of every request. It throws for time-outs, transport failures and statuses from
// 500 up; other statuses, such as 404, are returned for the caller to judge.
QCoro::Task<ApiResponse> ApiClient::send(QString path, KeyValues query, std::shared_ptr<Outgoing> outgoing)
{
    const std::optional<QString> token = co_await getToken();
    // A stored token that may not travel in a header is left out and the request goes without one.
    // The same flag later decides whether a 401 says anything about the token.
    const bool carriesToken = token.has_value() && isAcceptableToken(*token);

    QNetworkRequest request(urlFor(path, query));
    request.setRawHeader("Accept", outgoing->raw ? "*/*" : "application/json");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    if (carriesToken)
        request.setRawHeader("Authorization", "Bearer " + token->toUtf8());

    ReplyPtr reply;
    switch (outgoing->method) {
    case Outgoing::Method::Get:
        request.setRawHeader("Content-Type", "application/json");
        reply.reset(m_network.get(request));
        break;
    case Outgoing::Method::Post:
        request.setRawHeader("Content-Type", "application/json");
        // A null file pointer means the body is in memory, possibly empty; a POST without data
        // still goes out with its JSON content type.
        if (QFile *file = outgoing->body.file()) {
            // The file is read as the request goes out; it lives in
            // `outgoing` until the reply is over.
            file->seek(0);
            reply.reset(m_network.post(request, file));
            reportUploadProgress(*reply);
        } else {
            reply.reset(m_network.post(request, outgoing->body.bytes()));
        }
        break;
    case Outgoing::Method::Multipart: {
        std::unique_ptr<QHttpMultiPart> multipart = buildMultipart(outgoing->fields, outgoing->files);
        reply.reset(m_network.post(request, multipart.get()));
        // The upload reads from the multipart object while it runs, so the reply takes ownership
        // only after post has returned it. Deleting the reply then also closes the files.
        multipart.release()->setParent(reply.get());
        reportUploadProgress(*reply);
        break;
    }
    }

    if (outgoing->rawOptions.onProgress) {
        // The callback is copied into the connection, and the reply as context object ends the
        // reports when it is deleted.
        connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
                [report = outgoing->rawOptions.onProgress](qint64 received, qint64 total) { report(received, total); });
    }
    const std::shared_ptr<RequestCancellation> cancellation = outgoing->rawOptions.cancellation;
    // A time-out given with a raw request replaces the client's own: with 30000 set for the client
    // and 120000 for the request, 120000 applies.
    const int receiveTimeoutMs = outgoing->rawOptions.receiveTimeoutMs.value_or(m_options.receiveTimeoutMs);
    const bool sendsBody = outgoing->method == Outgoing::Method::Multipart ||
                           (outgoing->method == Outgoing::Method::Post && !outgoing->body.isEmpty());
    ReplyTimeoutWatch watch(reply.get(), m_options.connectTimeoutMs, receiveTimeoutMs, sendsBody);
    // A raw download has a sink, or is a document the reader keeps whole
    // anyway; every other body is held to the limit.
    ReplyIntake intake(*reply, outgoing->rawOptions.sink,
                       outgoing->raw ? std::nullopt : std::optional<qint64>(m_options.maxReplyBytes));
    watch.setStop([&intake] { intake.stop(ReplyEnd::Reason::TimedOut); });
    if (cancellation)
        cancellation->setAbort(intake.canceller());
    co_await intake.untilFinished();
    // The request is over, so the abort action is taken back before the intake it was made from
    // goes away.
    if (cancellation)
        cancellation->setAbort({});

    ApiResponse response = answeredReply(*reply, watch, intake.kept());
    // Answered, whatever it says: the service may have changed something
    // that pages out of sight still show.
    if (outgoing->method != Outgoing::Method::Get)
        countChangeSent();
    // Server failures are decoded even for raw requests, and the response travels inside the error
    // so that a handler can still read the status and body.
    if (response.statusCode >= 500) {
        co_await decodeBodyInPlace(response);
        // Worded before the reply moves into the error: arguments are
        // evaluated in no fixed order.
        const QString message =
            QStringLiteral("The server could not complete the request (status %1). Please try again later.")
                .arg(response.statusCode);
        throw RequestError(RequestError::Kind::BadResponse, message, std::move(response));
    }
    // A 401 to a request without a token says nothing about a token. The one actually sent is
    // passed on, because another may have been stored while the reply was under way. The caller
    // still receives the 401 response.
    if (response.statusCode == 401 && carriesToken)
        co_await refuseToken(*token);
    if (!outgoing->raw)
        co_await decodeBodyInPlace(response);
    co_return response;
}

ApiResponse answeredReply(QNetworkReply &reply, const ReplyTimeoutWatch &watch, QByteArray body)
{
    // Asked first, because a request stopped by the watch may also carry a cancel error, which
    // would otherwise hide the time-out.
    if (const auto expired = watch.expired())
        throw RequestError(*expired, QStringLiteral("The connection timed out."));
    const int errorCode = reply.error();
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Qt also reports HTTP failures as errors, for example 203 for a 404 answer; those codes pass
    // here as replies. Codes 1 to 199 mean the transport broke, so a connection lost after the
    // status line still throws rather than returning part of a body.
    if (!status.isValid() || (errorCode > 0 && errorCode < 200))
        throw transportError(reply);
    return {status.toInt(), body, reply.url()};
}

QJsonObject ApiClient::decodeJsonMap(const QVariant &body)
{
    const int type = body.metaType().id();
    // Bodies already decoded return at once; only bytes and text go through the parsing below.
    if (type == QMetaType::QJsonObject)
        return body.toJsonObject();
    if (type == QMetaType::QVariantMap)
        return QJsonObject::fromVariantMap(body.toMap());

    QByteArray utf8;
    QString text;
    if (type == QMetaType::QByteArray) {
        utf8 = body.toByteArray();
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // The decoded text serves the UTF-8 check, the empty check and the error message; the JSON
        // itself is parsed from the bytes.
        text = decoder.decode(utf8);
        if (decoder.hasError())
            throw FormatError(QStringLiteral("Invalid UTF-8 in response body"));
    } else if (type == QMetaType::QString) {
        text = body.toString();
        utf8 = text.toUtf8();
    } else {
        throw FormatError(QStringLiteral("Unsupported response body type"));
    }

    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        throw FormatError(QStringLiteral("Empty response from server"));
    // "{" is ASCII, so its first byte offset in UTF-8 is where the JSON starts.
    const qsizetype start = utf8.indexOf('{');
    // Without a brace there can be no object; the message quotes at most 80 characters, so a whole
    // HTML page does not end up in it.
    if (start < 0)
        throw FormatError(QStringLiteral("Non-JSON response: ") + trimmed.left(80));

    QJsonParseError parseError;
    // Text before the first brace is skipped: in 'Warning {"a":1}' parsing starts at byte 8. Text
    // after the object is not, so '[{"a":1}]' is cut to '{"a":1}]' and fails on the trailing
    // bracket.
    const QJsonDocument document = QJsonDocument::fromJson(utf8.sliced(start), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw FormatError(parseError.errorString());
    if (!document.isObject())
        throw FormatError(QStringLiteral("JSON root is not an object"));
    return document.object();
}

QJsonObject ApiClient::asMap(const ApiResponse &response)
{
    try {
        return decodeJsonMap(response.body);
    } catch (const FormatError &error) {
        // The reason is kept and the response attached, so callers handle one error type and can
        // still see the status.
        throw RequestError(RequestError::Kind::BadResponse, error.message(), response);
    } catch (...) {
        throw RequestError(RequestError::Kind::BadResponse, QStringLiteral("Invalid JSON response from server"),
                           response);
    }
}

} // namespace kiru

#include "moc_api_client.cpp"
