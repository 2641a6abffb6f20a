/*
 * Offers two sources for an ID card, a gallery picture or a PDF, and reports the choice as a
 * string. A click on a row emits chosen() with kImage or kPdf, and showIdCardSourceSheet() has the
 * sheet opened and that value passed to its callback. No file is picked here; that is left to the
 * receiver.
 */
#include "features/author_registration/presentation/widgets/id_card_source_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/app_theme.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/forms/tile_button.h"
#include "core/widgets/modal_bottom_sheet.h"

namespace kiru {

namespace {

// Builds one choice as a button holding an icon and a label. The text sits in a child label, so
// the row is given it again as its accessible name.
TileButton *idCardSourceRow(const QString &objectName, char16_t glyph, const QString &text, QWidget *parent)
{
    auto *row = new TileButton(parent);
    row->setObjectName(objectName);
    row->setAccessibleName(text);
    row->setCursor(Qt::PointingHandCursor);
    row->setFrame(AppColors::color(AppColors::kHairline), 1, Qt::white);
    row->setArrowKeysMoveFocus(true);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(Spacing::kLg, Spacing::kMd, Spacing::kLg, Spacing::kMd);
    line->setSpacing(Spacing::kMd);
    auto *icon = new QLabel(row);
    icon->setPixmap(AppIcons::glyphPixmap(glyph, 20, AppColors::color(AppColors::kNavy)));
    line->addWidget(icon);
    auto *label = new QLabel(text, row);
    label->setTextFormat(Qt::PlainText);
    applyTextStyle(label, bodyStyle(TextSize::kEmphasis, QFont::DemiBold, AppColors::color(AppColors::kInk)));
    // The stretch gives the label all the remaining width and keeps the icon at the left.
    line->addWidget(label, 1);
    return row;
}

} // namespace

IdCardSourceSheet::IdCardSourceSheet(QWidget *parent) : SheetPanel(parent)
{
    setObjectName(QStringLiteral("idCardSourceSheet"));
    setAccessibleName(QStringLiteral("Upload ID card"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::kXl, Spacing::kXl, Spacing::kXl, Spacing::kXl);
    column->setSpacing(Spacing::kMd);
    auto *heading = new QLabel(QStringLiteral("Upload ID card"), this);
    heading->setTextFormat(Qt::PlainText);
    applyTextStyle(heading, AppTheme::light().style(TextRole::titleLarge));
    column->addWidget(heading);
    TileButton *image =
        idCardSourceRow(QStringLiteral("idCardFromImage"), Glyph::kPicture, QStringLiteral("Photo from gallery"), this);
    TileButton *pdf =
        idCardSourceRow(QStringLiteral("idCardFromPdf"), Glyph::kFilePdf, QStringLiteral("PDF document"), this);
    column->addWidget(image);
    column->addWidget(pdf);
    // The receiver compares against these same constants, so a new source needs a constant, a row
    // and a branch where the result is handled.
    connect(image, &TileButton::clicked, this, [this] { Q_EMIT chosen(QString::fromLatin1(kImage)); });
    connect(pdf, &TileButton::clicked, this, [this] { Q_EMIT chosen(QString::fromLatin1(kPdf)); });
}

// Returns without the answer, which reaches done later. The callback takes an optional and must
// cope with an empty one, and it must guard whatever it captures, since that may be gone by then.
void showIdCardSourceSheet(QWidget *context, std::function<void(std::optional<QString>)> done)
{
    openSheetForResult(context, new IdCardSourceSheet, &IdCardSourceSheet::chosen, std::move(done));
}

} // namespace kiru

#include "moc_id_card_source_sheet.cpp"
