#pragma once

#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "core/widgets/forms/account_form_page.h"
#include "core/widgets/forms/form_dirty_tracker.h"
#include "features/profile/presentation/states/account_settings_blocs.h"

class QPushButton;

namespace kiru {

class AuthBloc;
struct UserEntity;
class ImagePicker;
class KiruTextField;
class ProfilePhotoButton;

// "/profile/edit": the signed-in user's photo, name, bio, phone, city and
// address. The fields start from the user record, so a save keeps what the
// user did not change; the bio, which the record does not carry, is sent
// only once the user has typed in it.
class EditProfilePage : public AccountFormPage {
    Q_OBJECT
public:
    static constexpr qint64 kMaxPhotoBytes = qint64{2} * 1024 * 1024;

    explicit EditProfilePage(QWidget *parent = nullptr);

    KiruTextField *nameField() const { return m_name; }
    KiruTextField *bioField() const { return m_bio; }
    KiruTextField *phoneField() const { return m_phone; }
    KiruTextField *cityField() const { return m_city; }
    KiruTextField *addressField() const { return m_address; }
    ProfilePhotoButton *photoButton() const { return m_photo; }
    QPushButton *choosePhotoButton() const { return m_choosePhoto; }
    std::optional<QString> pickedPhoto() const { return m_pickedPhoto; }

protected:
    bool isDirty() const override;
    void save() override;
    void onSaved(const SubmitFormState &state) override;

private:
    QWidget *photoCard();
    QWidget *aboutCard();
    QWidget *contactCard();
    void fill();
    void fillFrom(const UserEntity &user);
    void followRecord();
    void renderPhoto();
    QCoro::Task<> pickPhoto();

    std::shared_ptr<EditProfileBloc> m_bloc;
    std::shared_ptr<AuthBloc> m_auth;
    std::shared_ptr<ImagePicker> m_picker;
    KiruTextField *m_name = nullptr;
    KiruTextField *m_bio = nullptr;
    KiruTextField *m_phone = nullptr;
    KiruTextField *m_city = nullptr;
    KiruTextField *m_address = nullptr;
    ProfilePhotoButton *m_photo = nullptr;
    QPushButton *m_choosePhoto = nullptr;
    FormDirtyTracker m_dirty;
    std::optional<QString> m_pickedPhoto;
    QString m_startPhoto;
    bool m_bioTyped = false;
    // Whether the fields started from a record.
    bool m_filled = false;
    bool m_picking = false;
};

} // namespace kiru
