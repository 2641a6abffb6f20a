/*
 * Shows an application's state as a single centred card in a scrolling column. The constructor
 * does all the work: it asks the registration once whether it is approved and picks icon, title,
 * text and the catalogue button from that answer. Nothing is updated later, so a changed
 * application needs a new view. The accessors then read from the labels built here.
 */
#include "features/author_registration/presentation/widgets/author_registration_status_view.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/forms/account_page_scaffold.h"
#include "core/widgets/forms/form_frames.h"

namespace kiru {

namespace {

// Makes one centred, wrapping line of the card. Plain text is forced because the submitted date
// comes from the application's data, and markup in it should be shown literally.
QLabel *statusCardText(const QString &text, const TextStyle &style, const QString &objectName, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter);
    applyTextStyle(label, style);
    return label;
}

} // namespace

// The registration is read during construction and not kept, so it need not outlive the view.
AuthorRegistrationStatusView::AuthorRegistrationStatusView(const AuthorRegistrationEntity &registration,
                                                           QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("authorRegistrationStatus"));
    // The one switch for the whole card. Anything isApproved() denies gets the "under review"
    // wording, so the caller must decide beforehand which applications belong here.
    const bool approved = registration.isApproved();

    // The content column is built first because the card takes list.content as its parent; the
    // card joins list.column at the end.
    ScrollColumn list = makeScrollColumn(QMargins(Spacing::kLg, Spacing::k2xl, Spacing::kLg, Spacing::k2xl), 560);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(list.scroll);

    QFrame *card = borderedBox(list.content, QStringLiteral("authorRegistrationStatusCard"), 16);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(Spacing::k2xl, Spacing::k2xl, Spacing::k2xl, Spacing::k2xl);
    column->setSpacing(Spacing::kMd);

    auto *mark = new QLabel(card);
    mark->setObjectName(QStringLiteral("authorRegistrationStatusMark"));
    mark->setAlignment(Qt::AlignHCenter);
    mark->setPixmap(approved
                        ? AppIcons::glyphPixmap(Glyph::kCheckCircle, 56, AppColors::color(AppColors::kSuccessGreen))
                        : AppIcons::glyphPixmap(Glyph::kHourglassHalf, 48, AppColors::color(AppColors::kAmber)));
    column->addWidget(mark);

    m_title = statusCardText(approved ? QStringLiteral("You are an approved author")
                                      : QStringLiteral("Application under review"),
                             playfairTitle(22), QStringLiteral("authorRegistrationStatusTitle"), card);
    column->addWidget(m_title);
    m_text = statusCardText(
        approved ? QStringLiteral("Congratulations! Your author registration was approved. You can manage your "
                                  "catalog and run presales.")
                 : QStringLiteral("Your application is being reviewed. You will be notified once it is processed."),
        bodyStyle(TextSize::kBody, QFont::Normal, AppColors::color(AppColors::kSlate)),
        QStringLiteral("authorRegistrationStatusText"), card);
    column->addWidget(m_text);
    // An empty date leaves m_submitted null, so users of submittedLabel() must test it. A date
    // that is present is shown exactly as it was received, without parsing or formatting.
    if (!registration.createdAt.isEmpty()) {
        m_submitted = statusCardText(QStringLiteral("Submitted: ") + registration.createdAt,
                                     bodyStyle(TextSize::kCaption, QFont::Normal, AppColors::color(AppColors::kGrey)),
                                     QStringLiteral("authorRegistrationSubmitted"), card);
        column->addWidget(m_submitted);
    }
    // Created for approved authors alone; otherwise m_catalog stays null and catalogButton()
    // returns that.
    if (approved) {
        column->addSpacing(Spacing::kSm);
        m_catalog = new QPushButton(QStringLiteral("Manage my catalog"), card);
        m_catalog->setObjectName(QStringLiteral("authorRegistrationManageCatalog"));
        m_catalog->setProperty("kiruVariant", QStringLiteral("primary"));
        m_catalog->setCursor(Qt::PointingHandCursor);
        m_catalog->setIcon(AppIcons::glyphIcon(Glyph::kBook, 16, Qt::white));
        m_catalog->setIconSize(QSize(16, 16));
        // The view is both the connection's context and the widget navigation starts from, so the
        // click has no effect once the view is destroyed.
        connect(m_catalog, &QPushButton::clicked, this, [this] { appPush(this, QStringLiteral("/author/books")); });
        column->addWidget(m_catalog, 0, Qt::AlignHCenter);
    }
    list.column->addWidget(card);
    // Takes up the spare height below, so the card keeps its own height at the top.
    list.column->addStretch();
}

// Reads the label itself, which the constructor creates in both cases, so it is not null here.
QString AuthorRegistrationStatusView::title() const
{
    return m_title->text();
}

QString AuthorRegistrationStatusView::text() const
{
    return m_text->text();
}

} // namespace kiru

#include "moc_author_registration_status_view.cpp"
