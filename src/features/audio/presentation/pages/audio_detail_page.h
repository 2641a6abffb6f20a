#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include "features/audio/domain/entities/audio_entities.h"

class QShowEvent;

namespace kiru {

class AudioDetailBloc;
class KiruAppBar;
class StatusBody;

// One audio book ("/audio/<id>"): cover, title, author, narrator, duration,
// description, "Listen", which opens the player for the id of the path, and
// the related content of that id.
// The id is not checked: 0 (a path without a number) gets the service's
// refusal. F5 loads it again.
class AudioDetailPage : public QWidget {
    Q_OBJECT
public:
    explicit AudioDetailPage(int id, QWidget *parent = nullptr);
    ~AudioDetailPage() override;

    int id() const { return m_id; }
    AudioDetailBloc &bloc() const { return *m_bloc; }
    StatusBody *statusBody() const { return m_status; }
    // The loaded content on show, else null.
    QWidget *content() const;
    void reload();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void render();
    QWidget *buildContent(const AudioBookDetailEntity &item);

    int m_id;
    std::shared_ptr<AudioDetailBloc> m_bloc;
    KiruAppBar *m_appBar;
    StatusBody *m_status;
    QPointer<QWidget> m_content;
    std::optional<AudioBookDetailEntity> m_shown;
    int m_toldRefreshFailures = 0;
};

} // namespace kiru
