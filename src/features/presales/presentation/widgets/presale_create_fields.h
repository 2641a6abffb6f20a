#pragma once

#include <QDate>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "core/widgets/forms/field_refusal.h"
#include "core/widgets/forms/form_dirty_tracker.h"
#include "features/presales/domain/entities/presale_entities.h"
#include "features/presales/presentation/widgets/presale_date_dialog.h"

class QVBoxLayout;

namespace kiru {

class CategoryDropdown;
class CoverImagePicker;
class KiruTextField;
class ListingDropdown;

// The fields of a new presale campaign and the values beside them (category,
// language, expected date, cover); `changed` reports every edit.
class PresaleCreateFields : public QWidget {
    Q_OBJECT
public:
    explicit PresaleCreateFields(QWidget *parent = nullptr);

    // Any non-blank text, a category, a date or a cover; the language alone
    // is not.
    bool isDirty() const;
    // Checks the fields (each shows its own message), then the category and
    // the date; the first problem as a snack bar text, or none. An empty
    // text means the fields show what is wrong.
    std::optional<FieldRefusal> problem();
    CreatePresaleParams params() const;

    // Opens the date picker as seen from the view clock's "now".
    void pickDate();

    KiruTextField *titleField() const { return m_title; }
    KiruTextField *descriptionField() const { return m_description; }
    CategoryDropdown *categoryField() const { return m_categoryBox; }
    ListingDropdown *languageField() const { return m_languageBox; }
    CoverImagePicker *coverPicker() const { return m_cover; }
    KiruTextField *presalePriceField() const { return m_presalePrice; }
    KiruTextField *regularPriceField() const { return m_regularPrice; }
    KiruTextField *maxOrdersField() const { return m_maxOrders; }
    KiruTextField *dateField() const { return m_date; }
    PresaleDateDialog *dateDialog() const { return m_dateDialog; }
    std::optional<QString> category() const { return m_category; }
    QString language() const { return m_language; }
    std::optional<QDate> publicationDate() const { return m_publicationDate; }

    // The regular price rule beside the price rules: above the presale price
    // when both read as numbers.
    static std::optional<QString> regularPriceProblem(const QString &regular, const QString &presale);

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addBookSection(QVBoxLayout *column);
    void addPricingSection(QVBoxLayout *column);
    void setPublicationDate(const QDate &date);

    std::optional<QString> m_category;
    QString m_language = QStringLiteral("English");
    std::optional<QDate> m_publicationDate;
    std::optional<QString> m_coverPath;
    FormDirtyTracker m_dirty;
    KiruTextField *m_title = nullptr;
    KiruTextField *m_description = nullptr;
    CategoryDropdown *m_categoryBox = nullptr;
    ListingDropdown *m_languageBox = nullptr;
    CoverImagePicker *m_cover = nullptr;
    KiruTextField *m_presalePrice = nullptr;
    KiruTextField *m_regularPrice = nullptr;
    KiruTextField *m_maxOrders = nullptr;
    KiruTextField *m_date = nullptr;
    QWidget *m_dateIcon = nullptr;
    QPointer<PresaleDateDialog> m_dateDialog;
};

} // namespace kiru
