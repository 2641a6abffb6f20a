#pragma once

#include <QString>
#include <QWidget>
#include <qcoro/qcorotask.h>

namespace kiru {

// What the reader's address shows for "?download=1" on a free PDF: an app
// bar with the title and a spinner while the download dialog runs; once the
// dialog is closed the page goes back where the user came from.
class PdfFreeDownloadView : public QWidget {
    Q_OBJECT
public:
    PdfFreeDownloadView(int id, const QString &title, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QCoro::Task<> run();

    int m_id;
    QString m_title;
    bool m_started = false;
};

} // namespace kiru
