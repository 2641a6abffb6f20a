/*
 * Edits the signed-in user's profile, filling the form from the auth bloc's record and sending
 * changes through the edit bloc. The constructor builds the cards, fills them and then follows the
 * auth state, so a record that arrives late can still fill an untouched form. A picked photo is
 * held as a local path beside the text fields and counts as an unsaved change until a save
 * succeeds. After a save the page asks the auth bloc for a new check, and the resulting record
 * flows back through followRecord() to the avatar.
 */
#include "features/profile/presentation/pages/edit_profile_page.h"

#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/di/service_locator.h"
#include "core/di/service_locator_scope.h"
#include "core/platform/image_picker.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/widgets/forms/confirm_pop_scope.h"
#include "core/widgets/forms/form_section_card.h"
#include "core/widgets/forms/form_validators.h"
#include "core/widgets/forms/kiru_text_field.h"
#include "core/widgets/snack_bar.h"
#include "features/auth/presentation/states/auth_bloc.h"
#include "features/profile/presentation/widgets/profile_photo_button.h"

namespace kiru {

namespace {

// Gives null when the state holds no user. The returned pointer shares ownership, so the record
// stays valid for the caller even if the auth state is replaced in the meantime.
std::shared_ptr<const UserEntity> signedInUser(const AuthBloc &auth)
{
    return auth.state().user;
}

} // namespace

// The cards create the fields that fill() reads and writes, so they come first. The auth signal is
// connected last, so followRecord() cannot meet a half-built page.
EditProfilePage::EditProfilePage(QWidget *parent)
    : AccountFormPage(QStringLiteral("Edit profile"),
                      {QStringLiteral("Save profile"), Glyph::kSave, QStringLiteral("Saving…")},
                      appServices().get<EditProfileBloc>(), parent),
      m_bloc(std::static_pointer_cast<EditProfileBloc>(holder())), m_auth(appServices().get<AuthBloc>()),
      m_picker(appServices().get<ImagePicker>())
{
    setObjectName(QStringLiteral("editProfilePage"));
    column()->addWidget(photoCard());
    column()->addWidget(aboutCard());
    column()->addWidget(contactCard());
    column()->addStretch();
    fill();
    // The avatar follows the signed-in record, which a save reloads.
    connect(m_auth.get(), &StateHolder::stateChanged, this, &EditProfilePage::followRecord);
}

// The picture and the text button both lead to pickPhoto(), whose m_picking flag keeps the two
// from opening the picker twice.
QWidget *EditProfilePage::photoCard()
{
    m_photo = new ProfilePhotoButton;
    connect(m_photo, &QAbstractButton::clicked, this, [this] { pickPhoto(); });
    m_choosePhoto = new QPushButton(QStringLiteral("Choose photo"));
    m_choosePhoto->setObjectName(QStringLiteral("choosePhotoButton"));
    m_choosePhoto->setProperty("kiruVariant", QStringLiteral("text"));
    m_choosePhoto->setCursor(Qt::PointingHandCursor);
    m_choosePhoto->setIcon(AppIcons::glyphIcon(Glyph::kPicture, 16, AppColors::color(AppColors::kNavy)));
    connect(m_choosePhoto, &QPushButton::clicked, this, [this] { pickPhoto(); });

    auto *box = new QWidget;
    auto *centred = new QVBoxLayout(box);
    centred->setContentsMargins(0, Spacing::kXs, 0, 0);
    centred->setSpacing(6);
    centred->addWidget(m_photo, 0, Qt::AlignHCenter);
    centred->addWidget(m_choosePhoto, 0, Qt::AlignHCenter);
    return new FormSectionCard(QStringLiteral("Profile photo"), QStringLiteral("JPG, PNG, GIF, or WebP — max 2MB."),
                               Glyph::kCamera, {box});
}

QWidget *EditProfilePage::aboutCard()
{
    m_name = new KiruTextField({.label = QStringLiteral("Full name"),
                                .icon = Glyph::kUser,
                                .required = true,
                                .textCapitalization = TextCapitalization::words});
    m_name->setObjectName(QStringLiteral("fullNameField"));
    m_bio = new KiruTextField({.label = QStringLiteral("Bio"),
                               .hint = QStringLiteral("What you read, what you collect…"),
                               .maxLines = 4,
                               .textCapitalization = TextCapitalization::sentences});
    m_bio->setObjectName(QStringLiteral("bioField"));
    // The flag is never cleared, so once the user has typed here, later saves from this page send
    // the bio as well, and emptying the field sends an empty bio.
    connect(m_bio, &KiruTextField::textEdited, this, [this] { m_bioTyped = true; });
    return new FormSectionCard(QStringLiteral("About you"),
                               QStringLiteral("Shown on your public profile and to people you deal with."),
                               Glyph::kUser, {m_name, m_bio});
}

QWidget *EditProfilePage::contactCard()
{
    m_phone = new KiruTextField({.label = QStringLiteral("Phone"),
                                 .helper = QStringLiteral("Ethiopian mobile — 09XXXXXXXX or 07XXXXXXXX"),
                                 .icon = Glyph::kPhone,
                                 .keyboardType = KeyboardType::phone,
                                 .validator = [](const QString &text) { return FormValidators::phone(text, false); }});
    m_phone->setObjectName(QStringLiteral("phoneField"));
    m_city = new KiruTextField({.label = QStringLiteral("City"), .icon = Glyph::kBuilding});
    m_city->setObjectName(QStringLiteral("cityField"));
    m_address = new KiruTextField(
        {.label = QStringLiteral("Address"), .helper = QStringLiteral("Optional."), .icon = Glyph::kMap});
    m_address->setObjectName(QStringLiteral("addressField"));
    return new FormSectionCard(QStringLiteral("Contact & location"),
                               QStringLiteral("Helps buyers and sellers reach you and judge distance."),
                               Glyph::kMapMarker, {m_phone, m_city, m_address});
}

void EditProfilePage::fill()
{
    // City and address start from the record too: every save sends all the
    // fields, and an empty one would clear what is stored.
    if (const std::shared_ptr<const UserEntity> user = signedInUser(*m_auth))
        fillFrom(*user);
    // The snapshot follows the filling, so the record's values count as unchanged. The signals are
    // connected after that, which keeps the filling itself from running refreshGuard. Without a
    // record the snapshot holds the empty fields.
    m_dirty = FormDirtyTracker({m_name, m_city, m_address, m_bio, m_phone});
    m_dirty.snapshot();
    for (KiruTextField *field : {m_name, m_city, m_address, m_bio, m_phone})
        connect(field, &KiruTextField::textChanged, this, &EditProfilePage::refreshGuard);
    renderPhoto();
    refreshGuard();
}

// Values the record lacks become empty text. The record's area is what the address field shows and
// what save() sends back as the address. The bio is left alone, since there is no stored text to
// put in it.
void EditProfilePage::fillFrom(const UserEntity &user)
{
    m_filled = true;
    m_name->setText(user.fullName);
    m_phone->setText(user.phone.value_or(QString()));
    m_city->setText(user.city.value_or(QString()));
    m_address->setText(user.area.value_or(QString()));
    m_startPhoto = user.profileImage.value_or(QString());
}

void EditProfilePage::followRecord()
{
    // Opened at start, the page is built while the session check runs,
    // before the record has arrived: it starts from the record once it
    // does, unless the user has typed meanwhile.
    const std::shared_ptr<const UserEntity> user = signedInUser(*m_auth);
    // The form is filled from a record once at most. After that m_filled blocks it, so the reload
    // after a save changes the avatar and leaves the fields as they are. A photo picked before the
    // record came also holds the filling back, because isDirty() counts it.
    if (user && !m_filled && !isDirty() && !isSaving()) {
        fillFrom(*user);
        // Setting the texts has already run refreshGuard against the old, empty snapshot. The new
        // snapshot makes the filled form the unchanged state, and the call after it passes that
        // on.
        m_dirty.snapshot();
        refreshGuard();
    }
    renderPhoto();
}

// Passes both the picked file and the stored address to the photo button. The address comes from
// the current record, or from m_startPhoto, the picture the form was filled with, when the record
// is missing or has no image.
void EditProfilePage::renderPhoto()
{
    const std::shared_ptr<const UserEntity> user = signedInUser(*m_auth);
    QString address = user ? user->profileImage.value_or(QString()) : QString();
    if (address.isEmpty())
        address = m_startPhoto;
    m_photo->show(m_pickedPhoto.value_or(QString()), address, user ? user->fullName : QString());
    m_choosePhoto->setText(m_pickedPhoto ? QStringLiteral("Change selected photo") : QStringLiteral("Choose photo"));
}

// The tracker knows just the text fields, so a picked photo has to be counted separately;
// otherwise choosing a photo alone would not register as a change.
bool EditProfilePage::isDirty() const
{
    return m_dirty.isDirty() || m_pickedPhoto.has_value();
}

QCoro::Task<> EditProfilePage::pickPhoto()
{
    if (isSaving() || m_picking)
        co_return;
    const QPointer<EditProfilePage> self(this);
    // The copy keeps the picker alive while the coroutine waits, and the QPointer above tells
    // afterwards whether the page still exists.
    const std::shared_ptr<ImagePicker> picker = m_picker;
    m_picking = true;
    ImagePickOptions options;
    options.quality = 85;
    options.maxWidth = 1600;
    const std::optional<QString> picked = co_await picker->pickImage(options);
    if (!self)
        co_return;
    // Reset before the result is examined, so a cancelled choice does not block the next one.
    m_picking = false;
    if (!picked)
        co_return;
    // The limit is 2 × 1024 × 1024 = 2097152 bytes; a file of exactly that size passes and one
    // byte more is refused. A refused file leaves an earlier picked photo in place.
    if (QFileInfo(*picked).size() > kMaxPhotoBytes) {
        showSnackBar(this, QStringLiteral("Photo must be under 2MB"), 4000);
        co_return;
    }
    m_pickedPhoto = *picked;
    renderPhoto();
    refreshGuard();
}

void EditProfilePage::save()
{
    if (!validateFields())
        return;
    // Texts are sent without surrounding white space. The bio is left unset unless it was typed
    // in, so that a stored bio this page never showed is not overwritten with an empty one. The
    // photo path is empty when no new photo was picked.
    UpdateProfileParams params;
    params.fullName = m_name->text().trimmed();
    params.city = m_city->text().trimmed();
    params.address = m_address->text().trimmed();
    if (m_bioTyped)
        params.bio = m_bio->text().trimmed();
    params.phone = m_phone->text().trimmed();
    params.photoPath = m_pickedPhoto;
    m_bloc->add(EditProfileSubmitRequested{params});
}

// The photo path is dropped so that the next save does not send the same file again, and the
// snapshot makes the saved texts the new unchanged state. The auth check then fetches the record
// the avatar is drawn from.
void EditProfilePage::onSaved(const SubmitFormState &state)
{
    showSnackBar(this, state.successMessage.value_or(QStringLiteral("Saved")));
    m_pickedPhoto.reset();
    m_dirty.snapshot();
    renderPhoto();
    m_auth->add(AuthCheckRequested{});
}

} // namespace kiru

#include "moc_edit_profile_page.cpp"
