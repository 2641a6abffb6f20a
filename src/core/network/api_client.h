#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/network/api_response.h"
#include "core/network/reply_intake.h"
#include "core/network/request_cancellation.h"
#include "core/network/request_error.h"

class QFile;
class QNetworkReply;

namespace kiru {

class SecureStore;

// The body of a POST: nothing, a JSON object or array, an object whose keys
// keep the order given (see writeOrderedJson), or JSON already written into
// a file.
class JsonBody {
public:
    JsonBody() = default;
    JsonBody(const QJsonObject &object);
    JsonBody(const QJsonArray &array);
    JsonBody(const KeyValues &orderedObject);
    // A large body (photos) is written once into a file and sent from there,
    // a piece at a time, so it is never held in memory whole. The file stays
    // open until the request is over; it is sent from its start.
    static JsonBody fromFile(std::shared_ptr<QFile> file);

    bool isEmpty() const { return !m_json.has_value() && !m_file; }
    // Empty for a body in a file.
    const QByteArray &bytes() const;
    QFile *file() const { return m_file.get(); }

private:
    std::optional<QByteArray> m_json;
    std::shared_ptr<QFile> m_file;
};

// The files of a multipart request, beside its text fields.
struct MultipartFiles {
    QString fileField;          // name of the main file part, e.g. "image"
    QString filePath;           // local path of the main file; empty for none
    QString filename;           // overrides the main file's name when not empty
    KeyValues extraFiles;       // part name -> local path, in order
    QStringList multiFilePaths; // each sent as "images[]"
};

// What a raw GET may add: a receive progress report (bytes received, total
// bytes; the total is below 1 when the reply announces no length), a
// receive time-out of its own, and a sink for the body of a successful (2xx)
// reply. With a sink the body is handed over chunk by chunk as it arrives and
// never kept, so a file of any size streams to disk; the sink returns false to
// stop the download (the request then fails as cancelled). The body of any
// other status is kept as usual, so its reason can be read.
struct RawGetOptions {
    std::function<void(qint64 received, qint64 total)> onProgress;
    std::optional<int> receiveTimeoutMs;
    std::function<bool(const QByteArray &chunk)> sink;
    // Stops the request when cancelled.
    std::shared_ptr<RequestCancellation> cancellation;
};

// The one client through which every feature reaches the web service. Owns the
// bearer token (kept in the secure store), adds it to every request, decodes
// reply bodies into JSON objects where it can and reports a refused token.
class ApiClient : public QObject {
    Q_OBJECT
public:
    struct Options {
        int connectTimeoutMs = 20'000;
        int receiveTimeoutMs = 30'000;
        // The largest reply body read into memory (raw downloads into a sink
        // excepted).
        qint64 maxReplyBytes = ReplyIntake::kDefaultMaxBytes;
    };

    static constexpr const char *kReplyTooLargeText = ReplyIntake::kTooLargeText;

    static constexpr const char *kTokenKey = "ivk_trhlmv_buovy";

    // `baseUrl` must be an https origin, or http on a loopback host; anything
    // else throws std::invalid_argument.
    ApiClient(QUrl baseUrl, std::shared_ptr<SecureStore> secureStore, Options options, QObject *parent = nullptr);
    ApiClient(QUrl baseUrl, std::shared_ptr<SecureStore> secureStore, QObject *parent = nullptr);
    ~ApiClient() override;

    const QUrl &baseUrl() const { return m_baseUrl; }

    QCoro::Task<ApiResponse> get(QString path, KeyValues queryParameters = {});
    QCoro::Task<ApiResponse> post(QString path, JsonBody data = {}, KeyValues queryParameters = {});
    QCoro::Task<ApiResponse> postMultipart(QString path, KeyValues fields, MultipartFiles files = {},
                                           KeyValues queryParameters = {});
    // A GET whose reply body stays the raw bytes (a QByteArray, never
    // decoded). Every rule of the other calls holds: the token, same-origin
    // redirects, the 401 handling and statuses below 500 as replies.
    QCoro::Task<ApiResponse> getBytes(QString path, KeyValues queryParameters, RawGetOptions options = {});

    // The reply body as a JSON object; throws RequestError(BadResponse) when
    // it is none.
    static QJsonObject asMap(const ApiResponse &response);
    // A body value (QJsonObject, QVariantMap, QByteArray or QString) as a JSON
    // object; throws FormatError with the user-facing reason.
    static QJsonObject decodeJsonMap(const QVariant &body);

    QCoro::Task<std::optional<QString>> getToken();
    // Throws AppException, storing nothing, when the token is not one that
    // may travel in a header (see isAcceptableToken).
    QCoro::Task<> saveToken(QString token);
    QCoro::Task<> clearToken();

    // A bearer token goes into a request header as it is: only visible ASCII
    // without blanks is accepted, so no value can add a header or a line.
    static bool isAcceptableToken(const QString &token);

    // Called after a token the web service refused has been cleared.
    void setOnUnauthorized(std::function<void()> callback) { m_onUnauthorized = std::move(callback); }

    static bool isAcceptableBaseUrl(const QUrl &url);
    // "localhost" or a loopback address (127.0.0.0/8, ::1).
    static bool isLoopbackHost(const QString &host);

Q_SIGNALS:
    void tokenReadFinished();

private:
    struct Outgoing;
    QCoro::Task<ApiResponse> send(QString path, KeyValues query, std::shared_ptr<Outgoing> outgoing);
    QUrl urlFor(const QString &path, const KeyValues &query) const;
    // Clears the token and reports it, unless a newer one was stored since
    // `refused` went out.
    QCoro::Task<> refuseToken(QString refused);

    QUrl m_baseUrl;
    std::shared_ptr<SecureStore> m_secureStore;
    Options m_options;
    QNetworkAccessManager m_network;
    std::optional<QString> m_token;
    bool m_tokenLoaded = false;
    bool m_tokenReading = false;
    std::function<void()> m_onUnauthorized;
};

} // namespace kiru
