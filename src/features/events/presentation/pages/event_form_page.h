#pragma once

#include <QDateTime>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/widgets/forms/field_refusal.h"
#include "core/widgets/forms/form_dirty_tracker.h"
#include "core/widgets/forms/form_page_frame.h"
#include "features/events/domain/entities/event_entity.h"
#include "features/events/presentation/widgets/event_date_time_dialog.h"

class QPushButton;
class QVBoxLayout;

namespace kiru {

class EventsRepository;
class CoverImagePicker;
class KiruCheckboxField;
class KiruDropdown;
class KiruNetworkImage;
class KiruTextField;
class StatusBody;

// Announcing an event ("/events/create") or editing one ("/events/:id/edit",
// an id of 0 creates): the categories come from the web service, an event
// being edited is loaded first (the form cannot be sent until it has), and
// every submission goes to an administrator for approval. A save opens the
// event in place of the form.
class EventFormPage : public FormPageFrame {
    Q_OBJECT
public:
    explicit EventFormPage(std::optional<int> id, QWidget *parent = nullptr);
    ~EventFormPage() override;

    bool isEdit() const { return m_id.value_or(0) > 0; }
    bool isLoading() const { return m_loading; }
    bool isSaving() const { return m_saving; }
    bool isDirty() const override;
    bool isSending() const override { return m_saving; }
    StatusBody *statusBody() const { return m_status; }
    KiruTextField *titleField() const { return m_title; }
    KiruTextField *descriptionField() const { return m_description; }
    KiruTextField *locationField() const { return m_location; }
    KiruTextField *cityField() const { return m_city; }
    KiruTextField *priceField() const { return m_price; }
    KiruDropdown *categoryField() const { return m_categoryBox; }
    KiruCheckboxField *onlineField() const { return m_onlineBox; }
    KiruCheckboxField *freeField() const { return m_freeBox; }
    CoverImagePicker *coverPicker() const { return m_cover; }
    QPushButton *startButton() const { return m_startButton; }
    QPushButton *endButton() const { return m_endButton; }
    QStringList categories() const { return m_categories; }
    QString category() const { return m_category; }
    std::optional<QDateTime> start() const { return m_start; }
    std::optional<QDateTime> end() const { return m_end; }
    // The date-time dialog open now, if any.
    EventDateTimeDialog *dateDialog() const { return m_dateDialog; }

    // "2025-03-05 09:05:00": what the rows show and the web service gets.
    static QString formatEventDateTime(const QDateTime &dateTime);
    // The params the form sends now (no checks).
    EventFormParams params() const;
    // Checks the form and sends it; does nothing while loading or saving.
    void submit();
    // Opens the day-and-time dialog for the start or the end.
    void pickDate(bool forEnd);

private:
    QCoro::Task<> bootstrap();
    QCoro::Task<> send(EventFormParams params);
    QWidget *buildForm();
    void fillFrom(const EventEntity &event);
    void refreshRows();
    std::optional<FieldRefusal> firstFailedRule() const;

    std::optional<int> m_id;
    std::shared_ptr<EventsRepository> m_repository;
    StatusBody *m_status;
    KiruTextField *m_title = nullptr;
    KiruTextField *m_description = nullptr;
    KiruTextField *m_location = nullptr;
    KiruTextField *m_city = nullptr;
    KiruTextField *m_price = nullptr;
    KiruDropdown *m_categoryBox = nullptr;
    KiruCheckboxField *m_onlineBox = nullptr;
    KiruCheckboxField *m_freeBox = nullptr;
    CoverImagePicker *m_cover = nullptr;
    KiruNetworkImage *m_existingCover = nullptr;
    QPushButton *m_startButton = nullptr;
    QPushButton *m_endButton = nullptr;
    QPointer<EventDateTimeDialog> m_dateDialog;
    FormDirtyTracker m_dirty;

    QStringList m_categories{QStringLiteral("General")};
    QString m_category = QStringLiteral("General");
    std::optional<QDateTime> m_start;
    std::optional<QDateTime> m_end;
    bool m_isOnline = false;
    bool m_isFree = true;
    std::optional<QString> m_coverPath;
    std::optional<QString> m_existingCoverUrl;
    // The event being edited, put into the fields when they are built.
    std::optional<EventEntity> m_filled;
    bool m_loading = true;
    bool m_loaded = false;
    bool m_saving = false;
};

} // namespace kiru
