#include <QHBoxLayout>
#include <QLabel>
#include <QStandardPaths>
#include <QtTest>

#include "core/constants/app_config.h"
#include "core/theme/app_colors.h"
#include "core/widgets/images/award_cover_image.h"
#include "core/widgets/images/book_cover_image.h"
#include "core/widgets/images/image_cache.h"
#include "core/widgets/images/kiru_network_avatar.h"
#include "core/widgets/images/kiru_network_image.h"
#include "support/fake_web_service.h"
#include "widget_test_support.h"

using namespace kiru;
using namespace kiru::test;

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
        m_service.clearRequests();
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

QTEST_MAIN(ImagesTest)
#include "tst_images.moc"
