#pragma once

#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <QtTest>

#include "catalog_app_fixture.h"
#include "core/widgets/feedback/empty_view.h"
#include "core/widgets/feedback/status_body.h"

namespace kiru::test {

// The catalogue's app fixture with the release and the requests of an action.
struct StorefrontFixture : CatalogAppFixture {
    using CatalogAppFixture::CatalogAppFixture;

    void release(const QJsonObject &item)
    {
        answers.insert(QStringLiteral("new_released"), [item](const HttpRequest &) {
            return HttpReply::json({{"success", true}, {"item", item}});
        });
    }

    QList<HttpRequest> requestsOf(const QString &action) const
    {
        QList<HttpRequest> found;
        for (const HttpRequest &request : service.requests()) {
            if (request.queryValue(QStringLiteral("action")) == action)
                found.append(request);
        }
        return found;
    }

    // The search texts the directory asked for, in order ("" for none).
    QStringList searches() const
    {
        QStringList texts;
        for (const HttpRequest &request : requestsOf(QStringLiteral("authors")))
            texts.append(request.queryValue(QStringLiteral("search")));
        return texts;
    }
};

// The text of the empty view on show, or a marker when none is.
inline QString emptyText(StatusBody *body)
{
    if (body->status() != BodyStatus::empty)
        return QStringLiteral("<not empty>");
    auto *empty = qobject_cast<EmptyView *>(body->view());
    return empty ? empty->message() : QStringLiteral("<no empty view>");
}

inline void press(QWidget *button)
{
    QTRY_VERIFY(button && button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace kiru::test
