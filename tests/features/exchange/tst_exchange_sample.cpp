/*
 * Runs a sample exchange service inside the test process and drives it over loopback HTTP through
 * the app's own ExchangeRepository. The one slot starts the service, points the app at it, signs
 * in with a token the service's store issued, then lists, offers on, creates and cancels swaps.
 * These steps share one store, so their order matters: the later counts build on what earlier
 * steps added or removed. Two helpers turn a download and a repository task into values the test
 * macros can check.
 */
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

#include "core/constants/app_config.h"
#include "features/exchange/domain/repositories/exchange_repository.h"
#include "features/exchange/presentation/exchange_photos.h"
#include "sample_routes.h"
#include "support/fake_pickers.h"
#include "support/task_runner.h"
#include "support/test_container.h"
#include "support/test_main.h"

using namespace kiru;
using namespace kiru::test;

namespace {

// A timeout of 5 seconds gives an empty array. The spy may be attached after get(), because
// finished arrives through the event loop, which first runs in wait().
QByteArray downloadedSwapPicture(const QString &url)
{
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(url))));
    QSignalSpy done(reply.get(), &QNetworkReply::finished);
    if (!done.wait(5000))
        return {};
    return reply->readAll();
}

// Folds an unfinished task, a failed one and a left result into nullopt, so a missing value shows
// that the call was refused or broke, not which of these happened.
template <typename T> std::optional<T> sampleValue(QCoro::Task<Result<T>> task)
{
    const auto outcome = runTask(std::move(task));
    if (!outcome.finished || outcome.failed() || outcome.value->isLeft())
        return std::nullopt;
    return outcome.value->right();
}

} // namespace

// The sample web service's swaps, driven through the app's own repository.
class TestExchangeSample : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void twelveSwapsThreeOwnedANewOneWithItsPhotosAndACancel()
    {
        httpkit::LoopbackHttpServer server;
        sample::SampleStore store;
        sample::SampleContext context{server, store, {}};
        sample::registerExchangeRoutes(context);
        // Port 0 asks the system for a free port, so the base URL is read only after listening.
        QVERIFY(server.listen(0));
        AppConfig::overrideApiBaseUrl(server.baseUrl());

        TestContainer container(QUrl(server.baseUrl()));
        container.storeToken(store.issueToken(store.accountByEmail(sample::SampleStore::kSampleEmail)->id));
        auto swaps = container.get<ExchangeRepository>();
        const auto all = sampleValue(swaps->getExchanges());
        QVERIFY(all);
        QCOMPARE(all->size(), 12);
        const auto mine = sampleValue(swaps->getMyExchanges());
        QVERIFY(mine);
        QCOMPARE(mine->size(), 3);
        const auto own = sampleValue(swaps->getExchangeDetail(mine->first().exchangeId));
        QVERIFY(own && own->isOwner && !own->matches.isEmpty());

        // Someone else's swap takes an offer; an own one refuses it.
        int othersId = 0;
        // Keeps the last listed swap that is not in mine; othersId stays 0 if there is none.
        for (const ExchangeListItemEntity &item : *all) {
            if (std::none_of(mine->begin(), mine->end(),
                             [&item](const ExchangeListItemEntity &m) { return m.exchangeId == item.exchangeId; }))
                othersId = item.exchangeId;
        }
        QVERIFY(sampleValue(swaps->makeOffer({othersId, QStringLiteral("Tobiya")})));
        QVERIFY(!sampleValue(swaps->makeOffer({own->exchangeId, QStringLiteral("Tobiya")})));

        Fixtures fixtures;
        // The front picture goes first because the cover is later compared with it.
        ExchangePreparedPhotos photos = prepareExchangePhotos(
            {fixtures.image(QStringLiteral("front.jpg")), fixtures.image(QStringLiteral("back.png"))});
        CreateExchangeParams params;
        params.title = QStringLiteral("Rain over Gondar");
        params.category = QStringLiteral("Fiction");
        params.condition = QStringLiteral("good");
        params.locationCity = QStringLiteral("Gondar");
        params.language = QStringLiteral("English");
        params.photos = std::move(photos.photos);
        params.matches = {CreateExchangeMatchParams{QStringLiteral("Oromay")}};
        const auto created = sampleValue(swaps->createExchange(params));
        QVERIFY(created && created->exchangeId);
        const auto added = sampleValue(swaps->getExchangeDetail(*created->exchangeId));
        QVERIFY(added && added->isOwner && added->coverUrl);
        QFile front(fixtures.path(QStringLiteral("front.jpg")));
        QVERIFY(front.open(QIODevice::ReadOnly));
        // Compares bytes, so a re-encoded picture fails as well as a wrong one.
        QCOMPARE(downloadedSwapPicture(*added->coverUrl), front.readAll());
        QCOMPARE(sampleValue(swaps->getMyExchanges())->size(), 4);

        QVERIFY(sampleValue(swaps->cancelExchange(*created->exchangeId)));
        // Twelve plus the created swap less the cancelled one is 12 again.
        QCOMPARE(sampleValue(swaps->getExchanges())->size(), 12);
        QVERIFY(!sampleValue(swaps->getExchangeDetail(*created->exchangeId)));
    }
};

KIRU_TEST_MAIN(TestExchangeSample)
#include "tst_exchange_sample.moc"
