#pragma once

#include <memory>
#include <optional>

#include "core/widgets/forms/account_page_scaffold.h"
#include "features/audio/presentation/states/audio_form_bloc.h"

namespace kiru {

class AudioFormFields;
class ConfirmPopScope;
class FormSubmitBar;

// "/audio/create": submits a new audio book for review (the recording is
// added by the service's staff). A submission closes the form with true and
// opens the new audio book; a refusal keeps every entry. Leaving with
// changes, or while submitting, asks first.
class AudioFormPage : public AccountPageScaffold {
    Q_OBJECT
public:
    explicit AudioFormPage(QWidget *parent = nullptr);
    ~AudioFormPage() override;

    AudioFormBloc &bloc() const { return *m_bloc; }
    ConfirmPopScope *guard() const { return m_guard; }
    FormSubmitBar *submitBar() const { return m_submitBar; }
    AudioFormFields *fields() const { return m_fields; }
    bool isDirty() const;
    void submit();

private:
    void follow();
    void refreshGuard();

    std::shared_ptr<AudioFormBloc> m_bloc;
    ConfirmPopScope *m_guard;
    AudioFormFields *m_fields;
    FormSubmitBar *m_submitBar;
    std::optional<QString> m_seenError;
    bool m_successHandled = false;
};

} // namespace kiru
