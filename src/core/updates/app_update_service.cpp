/*
 * Works out the update policy that applies to the installed build from three sources: the web
 * service, the policy stored by an earlier check and, on Android, the build number found in the
 * store. check() starts the requests, reads the stored policy, merges the answers and saves the
 * outcome for the next run. Policies from the network, the settings and the store merge all pass
 * through decode(), so they obey the same rules. A source that fails counts as empty, and check()
 * throws when no policy is left. The object must be owned by a shared_ptr, because its coroutines
 * hold on to it while they wait.
 */
#include "core/updates/app_update_service.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "core/constants/app_config.h"
#include "core/network/app_exception.h"
#include "core/network/reply_intake.h"
#include "core/network/reply_ptr.h"
#include "core/network/reply_timeout_watch.h"
#include "core/utils/json_parse.h"
#include "core/utils/logging.h"
#include "core/utils/time_limit.h"

namespace kiru {

namespace {

// An integer written as a JSON number or as text ("12"); nothing otherwise.
std::optional<int> integerOf(const QJsonValue &value)
{
    bool ok = false;
    // toInt() clears ok for empty text, stray characters and numbers beyond the int range.
    const int number = asText(value).trimmed().toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

int installedBuild(const PackageInfo &installed)
{
    bool ok = false;
    const int build = installed.buildNumber.trimmed().toInt(&ok);
    // An unreadable build number counts as 0. decode() accepts only latest builds above 0, so such
    // an installation is treated as outdated.
    return ok ? build : 0;
}

bool isHttpsWithHost(const QUrl &url)
{
    // QUrl keeps the scheme in lower case, so a plain comparison is enough.
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

QJsonObject policyObject(const AppUpdateInfo &info)
{
    return QJsonDocument::fromJson(info.policyJson()).object();
}

} // namespace

AppUpdateService::AppUpdateService(Options options) : m_options(std::move(options))
{
    // A redirect to another scheme, host or port makes the request fail, so the policy comes from
    // the configured origin.
    m_network.setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
}

QString AppUpdateService::policyKey() const
{
    // The key "android" gives "mandatory_android_update_policy", so each platform keeps its own
    // stored policy.
    return QStringLiteral("mandatory_") + m_options.platformKey + QStringLiteral("_update_policy");
}

AppUpdateInfo AppUpdateService::decode(const QJsonObject &policy, const PackageInfo &installed,
                                       const QString &platformKey)
{
    const std::optional<int> latestBuild = integerOf(policy.value(QStringLiteral("latest_build")));
    // The latest build is the one number without a default: missing, unreadable, zero or negative
    // values reject the whole policy.
    if (!latestBuild || *latestBuild <= 0)
        throw FormatError(QString::fromLatin1(kInvalidResponseMessage));

    const QUrl storeUrl(asText(policy.value(QStringLiteral("store_url"))), QUrl::StrictMode);
    // Windows has no fallback address, so the policy must bring its own; other platforms fall back
    // to the Play Store address below.
    if (platformKey == QLatin1String("windows") && !isHttpsWithHost(storeUrl))
        throw FormatError(QString::fromLatin1(kWindowsUrlRequiredMessage));

    AppUpdateInfo info;
    info.latestVersion = asText(policy.value(QStringLiteral("latest_version")));
    info.latestBuild = *latestBuild;
    info.minVersion = asTextOrNull(policy.value(QStringLiteral("min_version"))).value_or(QStringLiteral("1.0.0"));
    info.minBuild = integerOf(policy.value(QStringLiteral("min_build"))).value_or(1);
    info.storeUrl = isHttpsWithHost(storeUrl) ? storeUrl.toString() : QString::fromLatin1(AppConfig::kPlayStoreUrl);
    info.message = asTextOrNull(policy.value(QStringLiteral("message")))
                       .value_or(QString::fromLatin1(AppUpdateInfo::kDefaultMessage));
    info.currentVersion = installed.version;
    // The installed build is read anew and never taken from the policy, so a stored policy stops
    // blocking once a new enough build is installed.
    info.currentBuild = installedBuild(installed);
    return info;
}

QCoro::Task<AppUpdateInfo> AppUpdateService::check()
{
    auto self = shared_from_this();
    const PackageInfo installed = m_options.installed();

    // A QCoro task runs as soon as it is created, so the request is already under way while the
    // stored policy is read.
    QCoro::Task<std::optional<AppUpdateInfo>> remoteTask = remote(installed);
    const bool asksStore = m_options.platformKey == QLatin1String("android") && m_options.storeBuild;
    std::optional<QCoro::Task<std::optional<int>>> storeTask;
    if (asksStore)
        storeTask.emplace(lookUpStoreBuild());

    std::optional<AppUpdateInfo> cached;
    try {
        cached = co_await withTimeLimit(loadCached(), m_options.cacheLimit);
    } catch (...) {
        logSwallowed(lcUpdates, "could not read the stored update policy");
    }
    std::optional<AppUpdateInfo> result = co_await std::move(remoteTask);
    std::optional<int> storeBuild;
    if (storeTask)
        storeBuild = co_await std::move(*storeTask);

    // A required build that was once announced stays required until it is
    // installed, even when the web service cannot be reached or lowers it.
    if (cached && cached->updateAvailable() && (!result || result->targetBuild() < cached->targetBuild()))
        result = cached;
    // This comes after the choice between stored and remote, so the store can only raise the
    // latest build: with 12 chosen, a store build of 13 makes it 13, and 12 or less changes
    // nothing.
    if (storeBuild)
        result = withStoreBuild(result, *storeBuild, installed);
    // Also reached when the only answer was a store build no newer than the installed one.
    if (!result)
        throw AppException(QString::fromLatin1(kCheckFailedMessage));

    // The merged outcome is kept, not the raw answer, so the next check compares against the
    // highest demand seen.
    store(*result);
    co_return AppUpdateInfo(*result);
}

QCoro::Task<std::optional<AppUpdateInfo>> AppUpdateService::loadCached()
{
    if (!m_options.store)
        co_return std::nullopt;
    const QVariant stored = m_options.store->value(policyKey());
    if (!stored.isValid() || stored.isNull())
        co_return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(stored.toString().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        co_return std::nullopt;
    try {
        // decode() throws on a stored policy that breaks its rules; it then counts as none.
        co_return decode(document.object(), m_options.installed(), m_options.platformKey);
    } catch (...) {
        logSwallowed(lcUpdates, "the stored update policy is unreadable");
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<AppUpdateInfo>> AppUpdateService::remote(PackageInfo installed)
{
    auto self = shared_from_this();
    try {
        co_return co_await withTimeLimit(fetchRemote(installed), m_options.requestLimit);
    } catch (...) {
        logSwallowed(lcUpdates, "could not fetch the update policy");
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<AppUpdateInfo>> AppUpdateService::fetchRemote(PackageInfo installed)
{
    auto self = shared_from_this();
    // The query and fragment go first, because the path is appended as text and would otherwise
    // land behind them.
    QUrl url(m_options.baseUrl.toString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::StripTrailingSlash) +
             QString::fromLatin1(kVersionPath));
    // The time stamp keeps caches on the way from answering with an old policy.
    url.setQuery(QStringLiteral("_=") + QString::number(QDateTime::currentMSecsSinceEpoch()));

    QNetworkRequest request(url);
    request.setRawHeader("Accept", "application/json");
    request.setRawHeader("Cache-Control", "no-cache");
    ReplyPtr reply(m_network.get(request));
    ReplyTimeoutWatch watch(reply.get(), static_cast<int>(m_options.connectTimeout.count()),
                            static_cast<int>(m_options.receiveTimeout.count()));
    ReplyIntake intake(*reply, {}, ReplyIntake::kDefaultMaxBytes);
    watch.setStop([&intake] { intake.stop(ReplyEnd::Reason::TimedOut); });
    co_await intake.untilFinished();

    // Without an HTTP answer the attribute is empty and converts to 0, which the range check
    // refuses.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (watch.expired() || status < 200 || status > 299)
        co_return std::nullopt;
    const QByteArray bytes = intake.kept();
    const JsonBodyDecoding decoded = co_await decodeJsonBody(bytes);
    if (!decoded.object)
        co_return std::nullopt;
    const QJsonObject &body = *decoded.object;
    const QJsonValue success = body.value(QStringLiteral("success"));
    const QJsonValue policy = body.value(m_options.platformKey);
    // Only a JSON true counts as success; the text "true" or the number 1 does not.
    if (!success.isBool() || !success.toBool() || !policy.isObject())
        co_return std::nullopt;
    // A policy that decode() rejects throws from here, and remote() logs it and answers with
    // nothing.
    co_return decode(policy.toObject(), installed, m_options.platformKey);
}

QCoro::Task<std::optional<int>> AppUpdateService::lookUpStoreBuild()
{
    auto self = shared_from_this();
    try {
        // storeBuild must be set, which check() makes sure of before calling.
        co_return co_await withTimeLimit(m_options.storeBuild(), m_options.storeBuildLimit);
    } catch (...) {
        logSwallowed(lcUpdates, "could not look up the store's build");
        co_return std::nullopt;
    }
}

std::optional<AppUpdateInfo> AppUpdateService::withStoreBuild(const std::optional<AppUpdateInfo> &result,
                                                              int storeBuild, const PackageInfo &installed) const
{
    // Nothing changes unless the store is ahead of both the installed build and the policy:
    // installed 11, policy 10 and store 12 go on, while a policy of 12 returns as it is.
    if (installedBuild(installed) >= storeBuild || (result && result->latestBuild >= storeBuild))
        return result;
    // Without a policy an empty object is the start, and decode() fills in the default message,
    // minimum and address.
    QJsonObject policy = result ? policyObject(*result) : QJsonObject();
    policy.insert(QStringLiteral("latest_build"), storeBuild);
    // The lookup gives only a build number, so the old version name, which belongs to another
    // build, is cleared.
    policy.insert(QStringLiteral("latest_version"), QString());
    try {
        return decode(policy, installed, m_options.platformKey);
    } catch (...) {
        logSwallowed(lcUpdates, "could not merge the store's build into the policy");
        return result;
    }
}

void AppUpdateService::store(const AppUpdateInfo &info)
{
    if (!m_options.store)
        return;
    // Every start asks, and the answer is mostly the one kept: writing it
    // again would flush the settings file to disk on the way to the page.
    const QString policy = QString::fromUtf8(info.policyJson());
    // Comparing text works because policyJson() writes its members in a fixed order.
    if (m_options.store->value(policyKey()).toString() == policy)
        return;
    // A policy that cannot be kept is still the answer of this check.
    m_options.store->setValue(policyKey(), policy);
    // Writes the settings out now, so the policy is kept even if the app closes soon after.
    m_options.store->sync();
}

} // namespace kiru
