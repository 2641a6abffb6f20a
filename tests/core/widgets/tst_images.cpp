#include <QBuffer>
#include <QHBoxLayout>
#include <QLabel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "core/constants/app_config.h"
#include "core/theme/app_colors.h"
#include "core/widgets/catalog/catalog_book_card.h"
#include "core/widgets/images/award_cover_image.h"
#include "core/widgets/images/book_cover_image.h"
#include "core/widgets/images/image_cache.h"
#include "core/widgets/images/kiru_network_avatar.h"
#include "core/widgets/images/kiru_network_image.h"
#include "support/fake_web_service.h"
#include "support/test_main.h"
#include "widget_test_support.h"

using namespace kiru;
using namespace kiru::test;

Q_DECLARE_METATYPE(ImageFit)

class ImagesTest : public QObject {
    Q_OBJECT

    FakeWebService m_service;
    QByteArray m_png = pngBytes(QColor(0x33, 0x66, 0x99));

    void servePictures()
    {
        const QByteArray png = m_png;
        m_service.on(QStringLiteral("/protected_uploads.php"), [png](const HttpRequest &request) {
            if (request.queryValue(QStringLiteral("file")).startsWith(QLatin1String("missing")))
                return HttpReply::text("no such file", 404);
            return HttpReply::text(png, 200, "image/png");
        });
        // "/sized/600x400/name.jpg": a photo of that size.
        m_service.onPrefix(QStringLiteral("/sized/"), [](const HttpRequest &request) {
            const QStringList size = request.path.section(QLatin1Char('/'), 2, 2).split(QLatin1Char('x'));
            QImage photo(size.value(0).toInt(), size.value(1).toInt(), QImage::Format_RGB32);
            photo.fill(QColor(0x88, 0x44, 0x22));
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            photo.save(&buffer, "JPG", 80);
            return HttpReply::text(bytes, 200, "image/jpeg");
        });
        // "/slow/name.png": answered late, so views can change while it is
        // on its way.
        m_service.onPrefix(QStringLiteral("/slow/"), [png](const HttpRequest &) {
            HttpReply reply = HttpReply::text(png, 200, "image/png");
            reply.delayMs = 700;
            return reply;
        });
        m_service.onPrefix(QStringLiteral("/covers/"), [png](const HttpRequest &request) {
            if (request.path.contains(QLatin1String("broken")))
                return HttpReply::text("not a picture", 200, "image/png");
            return HttpReply::text(png, 200, "image/png");
        });
    }

    int requestsTo(const QString &path) const { return m_service.requestCount(path); }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).removeRecursively();
        installTheme();
        AppConfig::overrideApiBaseUrl(m_service.baseUrl());
        servePictures();
    }

    void init()
    {
        ImageCache::instance().clearMemory();
        ImageCache::instance().setMemoryBudget(ImageCache::kDefaultMemoryBudget);
        m_service.clearRequests();
    }

    // The size a picture decodes at, straight from the cache.
    QSize decodedFor(const QString &url, QSize box, ImageFit fit)
    {
        QObject context;
        QImage decoded;
        bool done = false;
        ImageCache::instance().load(url, box, fit, &context, [&](const QImage &image) {
            decoded = image;
            done = true;
        });
        if (!QTest::qWaitFor([&] { return done; }))
            return QSize(-1, -1);
        return decoded.size();
    }

    // One protected upload reached through two addresses is fetched once and
    // shown by both views.
    void addressesWithOneKeyShareOneDownload()
    {
        KiruNetworkImage first;
        KiruNetworkImage second;
        first.setUrl(QStringLiteral("uploads/books/one.png"));
        second.setUrl(m_service.baseUrl() + QStringLiteral("/protected_uploads.php?file=books%2Fone.png&_kb=123"));
        QTRY_COMPARE(first.status(), RemoteImage::Status::loaded);
        QTRY_COMPARE(second.status(), RemoteImage::Status::loaded);
        QCOMPARE(requestsTo(QStringLiteral("/protected_uploads.php")), 1);
        QVERIFY(m_service.last(QStringLiteral("/protected_uploads.php")).bearerToken().isEmpty());
    }

    // After the memory is cleared the picture comes from the disk cache.
    void diskCacheServesAKnownKey()
    {
        KiruNetworkImage view;
        view.setUrl(QStringLiteral("/covers/disk.png"));
        QTRY_COMPARE(view.status(), RemoteImage::Status::loaded);
        ImageCache::instance().clearMemory();
        KiruNetworkImage again;
        again.setUrl(QStringLiteral("/covers/disk.png"));
        QTRY_COMPARE(again.status(), RemoteImage::Status::loaded);
        QCOMPARE(requestsTo(QStringLiteral("/covers/disk.png")), 1);
    }

    // What a cache keeps on disk outlives it (its last writes are waited
    // for), and only pictures that decode are kept.
    void diskKeepsWhatDecodesForTheNextRun_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("requestsNextRun");
        QTest::newRow("a picture") << QStringLiteral("/covers/next-run.png") << 0;
        QTest::newRow("bytes that are no picture") << QStringLiteral("/covers/broken-next-run.png") << 1;
    }

    void diskKeepsWhatDecodesForTheNextRun()
    {
        QFETCH(QString, path);
        QFETCH(int, requestsNextRun);
        QTemporaryDir folder;
        const QString url = m_service.baseUrl() + path;
        const auto loadOnce = [&url](ImageCache &cache) {
            QObject context;
            bool done = false;
            cache.load(url, QSize(), ImageFit::cover, &context, [&done](const QImage &) { done = true; });
            return QTest::qWaitFor([&done] { return done; });
        };
        {
            ImageCache run(folder.path());
            QVERIFY(loadOnce(run));
        }
        m_service.clearRequests();
        ImageCache nextRun(folder.path());
        QVERIFY(loadOnce(nextRun));
        QCOMPARE(requestsTo(path), requestsNextRun);
    }

    void blankPathsShowTheirPlaceholdersWithoutARequest()
    {
        KiruNetworkImage image;
        image.setUrl(QStringLiteral("   "));
        QVERIFY(image.showsFallback());

        KiruNetworkAvatar avatar(20);
        auto *initial = new QLabel(QStringLiteral("A"));
        avatar.setChild(initial);
        avatar.setUrl(QString());
        QVERIFY(avatar.showsChild());

        BookCoverImage cover;
        cover.setUrl(QStringLiteral(" "));
        QVERIFY(cover.showsPlaceholder());

        AwardCoverImage award;
        award.setUrl(QStringLiteral("    "));
        QVERIFY(award.showsTrophy());

        // Blank addresses fetch nothing: a short moment for a wrong request.
        QTest::qWait(50);
        QCOMPARE(m_service.requests().size(), 0);
    }

    void failedLoadsShowTheFallback()
    {
        KiruNetworkImage missing;
        missing.setUrl(QStringLiteral("uploads/missing/x.png"));
        auto *fallback = new QLabel(QStringLiteral("no picture"));
        missing.setFallback(fallback);
        QTRY_COMPARE(missing.status(), RemoteImage::Status::failed);
        QVERIFY(missing.showsFallback());
        QVERIFY(!fallback->isHidden());

        BookCoverImage broken;
        broken.setUrl(QStringLiteral("/covers/broken.png"));
        QTRY_COMPARE(broken.status(), RemoteImage::Status::failed);
        QVERIFY(broken.showsPlaceholder());

        // An avatar whose picture fails stays a plain circle without its child.
        KiruNetworkAvatar avatar(20);
        avatar.setChild(new QLabel(QStringLiteral("B")));
        avatar.setUrl(QStringLiteral("uploads/missing/face.png"));
        QTRY_COMPARE(avatar.status(), RemoteImage::Status::failed);
        QVERIFY(!avatar.showsChild());
    }

    void decodedSizeFollowsTheAskedSize_data()
    {
        QTest::addColumn<QString>("photo");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<ImageFit>("fit");
        QTest::addColumn<QSize>("decoded");
        QTest::newRow("cover fills the box")
            << "600x400/a.jpg" << QSize(150, 150) << ImageFit::cover << QSize(225, 150);
        QTest::newRow("contain fits in it")
            << "600x400/a.jpg" << QSize(150, 150) << ImageFit::contain << QSize(150, 100);
        QTest::newRow("fill takes the box") << "600x400/a.jpg" << QSize(150, 150) << ImageFit::fill << QSize(150, 150);
        QTest::newRow("portrait cover") << "1200x1680/b.jpg" << QSize(200, 280) << ImageFit::cover << QSize(200, 280);
        QTest::newRow("never enlarged") << "600x400/a.jpg" << QSize(1200, 900) << ImageFit::cover << QSize(600, 400);
        QTest::newRow("no box: its own size") << "600x400/a.jpg" << QSize() << ImageFit::cover << QSize(600, 400);
        QTest::newRow("no box: at most the cap") << "2400x1200/c.jpg" << QSize() << ImageFit::cover
                                                 << QSize(ImageCache::kMaxDecodedSide, ImageCache::kMaxDecodedSide / 2);
    }

    void decodedSizeFollowsTheAskedSize()
    {
        QFETCH(QString, photo);
        QFETCH(QSize, box);
        QFETCH(ImageFit, fit);
        QFETCH(QSize, decoded);
        QCOMPARE(decodedFor(m_service.baseUrl() + QStringLiteral("/sized/") + photo, box, fit), decoded);
    }

    // Views showing one photo at two sizes share one download, each holds
    // the photo at its own size, and a view that grows gets it again at the
    // new size without losing the one it shows meanwhile.
    void twoSizesOfOneAddressMakeOneDownload()
    {
        const QString path = QStringLiteral("/sized/1200x1680/two.jpg");
        BookCoverImage small;
        small.setCoverWidth(100);
        CatalogBookCard card;
        card.resize(180, card.naturalHeight(180));
        small.setUrl(path);
        CatalogCardData data;
        data.title = QStringLiteral("Two sizes");
        data.imageUrl = path;
        card.setData(data);
        QTRY_COMPARE(small.status(), RemoteImage::Status::loaded);
        QTRY_COMPARE(card.status(), RemoteImage::Status::loaded);
        QCOMPARE(small.imageSize(), QSize(100, 140));
        QCOMPARE(card.requestedBox(), QSize(180, 252)); // the cover, not the whole card
        QCOMPARE(card.imageSize(), QSize(180, 252));
        QCOMPARE(requestsTo(path), 1);

        QVERIFY(showAt(&small, small.size()));
        small.setCoverWidth(200);
        QCOMPARE(small.status(), RemoteImage::Status::loaded);
        QTRY_COMPARE(small.imageSize(), QSize(200, 280));
        QCOMPARE(requestsTo(path), 1);
    }

    // What the views do while a picture is on its way never starts a second
    // download of it: a view resized asks again at the new size, a list
    // rebuilt puts new views in place of the old ones. Only a picture that
    // nobody asks for any more is cancelled.
    void viewsChangingInFlightShareTheDownload_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("resized") << QStringLiteral("resized");
        QTest::newRow("rebuilt") << QStringLiteral("rebuilt");
        QTest::newRow("given up") << QStringLiteral("given up");
    }

    void viewsChangingInFlightShareTheDownload()
    {
        QFETCH(QString, change);
        const QString path = QStringLiteral("/slow/") + change.left(5) + QStringLiteral(".png");
        auto view = std::make_unique<KiruNetworkImage>();
        view->resize(120, 160);
        view->setUrl(path);
        QTRY_COMPARE(requestsTo(path), 1);
        QCOMPARE(view->status(), RemoteImage::Status::loading);

        if (change == QLatin1String("resized")) {
            QVERIFY(showAt(view.get(), QSize(240, 320)));
            QCOMPARE(view->requestedBox(), QSize(240, 320));
        } else {
            view.reset();
            if (change == QLatin1String("given up")) {
                QTRY_COMPARE(ImageCache::instance().pendingCount(), 0);
                QCOMPARE(requestsTo(path), 1);
                return;
            }
            view = std::make_unique<KiruNetworkImage>();
            view->resize(120, 160);
            view->setUrl(path);
        }
        QTRY_COMPARE(view->status(), RemoteImage::Status::loaded);
        QCOMPARE(requestsTo(path), 1);
        QCOMPARE(ImageCache::instance().pendingCount(), 0);
    }

    // Views given up while their pictures' connections fail (a closed port)
    // end each download once: no reply is failed a second time (the test
    // support fails the test on Qt's warning) and none is left pending.
    void downloadsGivenUpAsTheirConnectionsFailEndOnce_data()
    {
        QTest::addColumn<int>("givenUpAfterMs");
        QTest::newRow("at once") << 0;
        QTest::newRow("as the failures arrive") << 5;
        QTest::newRow("after the failures") << 50;
    }

    void downloadsGivenUpAsTheirConnectionsFailEndOnce()
    {
        QFETCH(int, givenUpAfterMs);
        const QString closed = closedPortUrl().toString();
        for (int round = 0; round < 5; ++round) {
            std::vector<std::unique_ptr<KiruNetworkImage>> views;
            for (int i = 0; i < 30; ++i) {
                views.push_back(std::make_unique<KiruNetworkImage>());
                views.back()->setUrl(
                    QStringLiteral("%1/given-up-%2-%3-%4.jpg").arg(closed).arg(givenUpAfterMs).arg(round).arg(i));
            }
            QTest::qWait(givenUpAfterMs);
            views.clear();
            QTRY_COMPARE(ImageCache::instance().pendingCount(), 0);
        }
        QTest::qWait(100);
    }

    // Over the budget, the pictures no view holds go; those on screen are
    // counted and stay.
    void memoryBudgetEvictsWhatNoViewShows()
    {
        const QSize frame = BookCoverImage::frameFor(100);
        const qint64 picture = qint64(frame.width()) * frame.height() * 4;
        ImageCache::instance().setMemoryBudget(2 * picture);
        const auto cover = [frame](const QString &name) {
            auto *view = new BookCoverImage;
            view->setCoverWidth(100);
            view->resize(frame); // sized: asks at once
            view->setUrl(QStringLiteral("/sized/500x700/") + name);
            return std::unique_ptr<BookCoverImage>(view);
        };
        auto first = cover(QStringLiteral("first.jpg"));
        auto second = cover(QStringLiteral("second.jpg"));
        auto third = cover(QStringLiteral("third.jpg"));
        for (const auto *view : {first.get(), second.get(), third.get()})
            QTRY_COMPARE(view->status(), RemoteImage::Status::loaded);
        QCOMPARE(ImageCache::instance().memoryBytes(), 3 * picture); // over budget, all on screen

        first.reset();
        auto fourth = cover(QStringLiteral("fourth.jpg"));
        QTRY_COMPARE(fourth->status(), RemoteImage::Status::loaded);
        QCOMPARE(ImageCache::instance().memoryBytes(), 3 * picture);

        // What a view holds comes back from memory at once; the evicted one
        // is decoded again from the disk, not downloaded again.
        auto secondAgain = cover(QStringLiteral("second.jpg"));
        QCOMPARE(secondAgain->status(), RemoteImage::Status::loaded);
        auto firstAgain = cover(QStringLiteral("first.jpg"));
        QCOMPARE(firstAgain->status(), RemoteImage::Status::loading);
        QTRY_COMPARE(firstAgain->status(), RemoteImage::Status::loaded);
        QCOMPARE(requestsTo(QStringLiteral("/sized/500x700/first.jpg")), 1);
    }

    void coverFrames()
    {
        BookCoverImage fixed;
        fixed.setCoverWidth(100);
        QCOMPARE(fixed.sizeHint(), QSize(100, 140));
        QCOMPARE(fixed.minimumSize(), QSize(100, 140));

        // Tight constraints: the cover takes exactly the box it is given.
        QWidget box;
        auto *cover = new BookCoverImage(&box);
        box.resize(50, 70);
        cover->setGeometry(box.rect());
        QCOMPARE(cover->size(), QSize(50, 70));
        QCOMPARE(cover->heightForWidth(50), 70);

        // Nothing bounds it: 0.55 of the window's width.
        QWidget window;
        auto *row = new QHBoxLayout(&window);
        auto *free = new BookCoverImage;
        row->addWidget(free);
        row->addStretch();
        window.resize(1000, 900);
        QCOMPARE(free->sizeHint(), QSize(550, 770));
    }

    void loadedCoverIsDrawn()
    {
        BookCoverImage cover;
        cover.setCoverWidth(100);
        cover.setUrl(QStringLiteral("/covers/drawn.png"));
        QVERIFY(showAt(&cover, QSize(100, 140)));
        QTRY_COMPARE(cover.status(), RemoteImage::Status::loaded);
        QTRY_COMPARE(pixelAt(&cover, QPoint(50, 70)), QColor(0x33, 0x66, 0x99));
    }
};

KIRU_TEST_MAIN(ImagesTest)
#include "tst_images.moc"
