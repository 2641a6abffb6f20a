/*
 * Builds a search form, a result list and a row of removable chips, and keeps them in step with a
 * list of links that the caller owns. An edit, a kind change or the search button goes to
 * schedule(), whose timer starts the coroutine search(), which fills m_results for showResults().
 * add() and remove() leave m_links alone: they hand a new list to m_onChanged, and the chips
 * change once the caller passes a list back through setLinks(). m_generation ties the steps
 * together, since schedule() raises it and an answer carrying an older number is dropped.
 */
#include "features/connections/presentation/links/post_connections_picker.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/theme/app_colors.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/theme/spacing.h"
#include "core/theme/text_sizes.h"
#include "core/theme/text_style.h"
#include "core/utils/logging.h"
#include "core/widgets/flow_layout.h"
#include "core/widgets/forms/wheel_guard.h"
#include "core/widgets/kit_accessibility.h"
#include "core/widgets/plain_tool_tip.h"
#include "features/connections/data/content_connections_repository.h"

namespace kiru {

namespace {

// In pixels. A longer result list scrolls inside its view instead of pushing the chips further
// down.
constexpr int kResultsMaxHeight = 240;

// `kind` is the value handed to the repository and `label` the text the user sees. Both are read
// as Latin-1, so other characters would come out wrong.
struct SearchKind {
    const char *kind;
    const char *label;
};

// The order here is the order in the box. QComboBox selects the first item it is given, so a new
// picker searches "author" until the user picks another kind.
constexpr SearchKind kSearchKinds[] = {{"author", "Authors"},
                                       {"marketplace", "Marketplace books"},
                                       {"author_catalog", "Books from authors"},
                                       {"pdf", "PDF books"},
                                       {"audio", "Audio books"}};

// The label is made without a parent and gets one from the layout it is added to, so a label that
// is never added would leak.
QLabel *pickerLabel(const QString &text, const TextStyle &style, const QString &objectName)
{
    auto *label = new QLabel(text);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    applyTextStyle(label, style);
    return label;
}

// Compares by key() alone: two links with the same key count as one, even if their labels differ.
bool hasKey(const QList<ContentLink> &links, const QString &key)
{
    return std::any_of(links.cbegin(), links.cend(), [&key](const ContentLink &link) { return link.key() == key; });
}

} // namespace

// The controls are created without a parent and become children of the picker as they are added to
// `column`. Both `onChanged` and `repository` may be empty: without a callback a choice changes
// nothing, and without a repository the first search fetches the app's own. The initial links are
// taken as given, since duplicates and the limit are checked only in add().
PostConnectionsPicker::PostConnectionsPicker(QList<ContentLink> links,
                                             std::function<void(const QList<ContentLink> &)> onChanged,
                                             std::shared_ptr<ContentConnectionsRepository> repository, QWidget *parent)
    : QWidget(parent), m_onChanged(std::move(onChanged)), m_repository(std::move(repository)),
      m_links(std::move(links)), m_kind(new LabelledComboBox), m_query(new QLineEdit), m_search(new QToolButton),
      m_status(pickerLabel(QString(), bodyStyle(TextSize::kSmall, QFont::Normal, AppColors::color(AppColors::kGrey)),
                           QStringLiteral("connectionsStatus"))),
      m_resultsView(new QScrollArea), m_chips(new QWidget)
{
    setObjectName(QStringLiteral("postConnectionsPicker"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::kSm);
    column->addWidget(pickerLabel(QStringLiteral("What is this post about? (optional)"),
                                  bodyStyle(TextSize::kBody, QFont::Bold, AppColors::color(AppColors::kInk)),
                                  QStringLiteral("connectionsHeading")));
    column->addWidget(pickerLabel(QStringLiteral("Link authors, books, or both. Up to 20 selections."),
                                  bodyStyle(TextSize::kSmall, QFont::Normal, AppColors::color(AppColors::kSlate)),
                                  QStringLiteral("connectionsHelp")));

    auto *kindLabel = pickerLabel(QStringLiteral("Search in"),
                                  bodyStyle(TextSize::kSmall, QFont::DemiBold, AppColors::color(AppColors::kSlate)),
                                  QStringLiteral("connectionsKindLabel"));
    kindLabel->setBuddy(m_kind);
    column->addWidget(kindLabel);
    m_kind->setObjectName(QStringLiteral("connectionsKind"));
    m_kind->setAccessibleName(QStringLiteral("Search in"));
    acceptWheelOnlyWithFocus(m_kind);
    // The kind travels as item data, where kind() reads it back, so a label can be reworded
    // without touching the search.
    for (const SearchKind &kind : kSearchKinds)
        m_kind->addItem(QString::fromLatin1(kind.label), QString::fromLatin1(kind.kind));
    // activated comes from the user only, and also when the current entry is picked again. Setting
    // the index from code starts no search.
    connect(m_kind, &QComboBox::activated, this, [this] { schedule(); });
    column->addWidget(m_kind);

    auto *queryLabel = pickerLabel(QStringLiteral("Author or book name"),
                                   bodyStyle(TextSize::kSmall, QFont::DemiBold, AppColors::color(AppColors::kSlate)),
                                   QStringLiteral("connectionsQueryLabel"));
    queryLabel->setBuddy(m_query);
    column->addWidget(queryLabel);
    auto *queryRow = new QHBoxLayout;
    queryRow->setSpacing(Spacing::kXs);
    m_query->setObjectName(QStringLiteral("connectionsQuery"));
    m_query->setAccessibleName(QStringLiteral("Author or book name"));
    // textEdited is not emitted by setText(), so code that fills the field must call schedule()
    // itself.
    connect(m_query, &QLineEdit::textEdited, this, [this] { schedule(); });
    queryRow->addWidget(m_query, 1);
    m_search->setObjectName(QStringLiteral("connectionsSearch"));
    m_search->setToolTip(QStringLiteral("Search again"));
    m_search->setAccessibleName(QStringLiteral("Search again"));
    m_search->setIcon(AppIcons::glyphIcon(Glyph::kSearch, 16, AppColors::color(AppColors::kNavy)));
    m_search->setAutoRaise(true);
    m_search->setCursor(Qt::PointingHandCursor);
    connect(m_search, &QToolButton::clicked, this, [this] { schedule(); });
    queryRow->addWidget(m_search);
    column->addLayout(queryRow);

    m_status->hide();
    column->addWidget(m_status);
    m_resultsView->setObjectName(QStringLiteral("connectionsResults"));
    m_resultsView->setWidgetResizable(true);
    m_resultsView->setMaximumHeight(kResultsMaxHeight);
    m_resultsView->setFrameShape(QFrame::StyledPanel);
    m_resultsView->hide();
    column->addWidget(m_resultsView);
    m_chips->setObjectName(QStringLiteral("connectionsChosen"));
    new FlowLayout(m_chips, 8, 8);
    m_chips->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_chips);

    // Each schedule() restarts the wait, so five letters typed less than 300 ms apart lead to one
    // search.
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(kDebounceMs);
    // Kind and text are read when the timer fires, not when it was started, so the search uses the
    // latest input. Blank text sends no request.
    connect(&m_debounce, &QTimer::timeout, this, [this] {
        const QString text = m_query->text().trimmed();
        if (!text.isEmpty())
            search(m_generation, kind(), text);
    });
    showChips();
}

QString PostConnectionsPicker::kind() const
{
    return m_kind->currentData().toString();
}

QString PostConnectionsPicker::status() const
{
    return m_status->text();
}

// An equal list returns early and keeps the existing widgets. Otherwise the results are redrawn
// too, because each row marks whether its link is in m_links. m_onChanged is not called here,
// which ends the round trip that add() or remove() began.
void PostConnectionsPicker::setLinks(const QList<ContentLink> &links)
{
    if (links == m_links)
        return;
    m_links = links;
    showChips();
    showResults();
}

// Chips and rows are rebuilt because their remove buttons and enabled state are decided while they
// are made. A search already waiting or running is not cancelled, and its results then appear as
// disabled rows.
void PostConnectionsPicker::setPickerEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    m_kind->setEnabled(enabled);
    m_query->setEnabled(enabled);
    m_search->setEnabled(enabled);
    showChips();
    showResults();
}

// The generation rises at once, not when the timer fires, so an answer that lands during the wait
// is already out of date. With search 4 running, an edit makes the number 5, and the answer to 4
// is dropped. The old results go at the same time, so no row for the previous text can be picked.
void PostConnectionsPicker::schedule()
{
    if (!m_enabled)
        return;
    m_debounce.stop();
    ++m_generation;
    m_results.clear();
    showResults();
    showStatus(m_query->text().trimmed().isEmpty() ? QString() : QStringLiteral("Searching…"));
    m_debounce.start();
}

// `kind` and `text` are taken by value because the coroutine outlives the call that started it,
// and references could dangle after the first suspension.
QCoro::Task<> PostConnectionsPicker::search(int generation, QString kind, QString text)
{
    // The picker can be destroyed while the search is suspended; the QPointer then turns null.
    QPointer<PostConnectionsPicker> self(this);
    if (!m_repository)
        m_repository = ContentConnectionsRepository::forApp();
    // Kept alive by this search, whatever the picker does meanwhile.
    const std::shared_ptr<ContentConnectionsRepository> repository = m_repository;
    // Empty means the search failed, while an empty list inside means that it ran and matched
    // nothing. The two get different messages below.
    std::optional<QList<ContentLink>> found;
    // Nobody awaits this task, so an exception is logged here and turned into a status instead of
    // being passed on.
    try {
        found = co_await repository->search(std::move(kind), std::move(text));
    } catch (...) {
        logSwallowed(lcUi, "could not search the content connections");
    }
    // `self` must be tested first and before any member is used after the suspension: m_generation
    // belongs to a picker that may be gone.
    if (!self || generation != m_generation)
        co_return;
    if (!found) {
        m_results.clear();
        showStatus(QStringLiteral("Search unavailable. Try again."));
    } else {
        m_results = *found;
        showStatus(m_results.isEmpty() ? QStringLiteral("No matches found.")
                                       : QStringLiteral("Select an author or book below."));
    }
    showResults();
}

// A link already chosen is ignored without a message, even when the list is full. With 19 links
// the new one is accepted; with 20 it is refused with a status. The new link goes to the end of a
// copy.
void PostConnectionsPicker::add(const ContentLink &link)
{
    if (!m_enabled || hasKey(m_links, link.key()))
        return;
    if (m_links.size() >= kMaxLinks) {
        showStatus(QStringLiteral("Choose at most 20 authors and books."));
        return;
    }
    if (m_onChanged)
        m_onChanged(m_links + QList<ContentLink>{link});
}

// Filters a copy by key, so every link sharing the key goes. An unknown key still reports a list,
// equal to the current one, which setLinks() ignores if it comes back.
void PostConnectionsPicker::remove(const ContentLink &link)
{
    if (!m_enabled)
        return;
    QList<ContentLink> kept = m_links;
    const QString key = link.key();
    kept.removeIf([&key](const ContentLink &chosen) { return chosen.key() == key; });
    if (m_onChanged)
        m_onChanged(kept);
}

// An empty text hides the label, so that it takes no room in the column.
void PostConnectionsPicker::showStatus(const QString &text)
{
    m_status->setText(text);
    m_status->setVisible(!text.isEmpty());
}

// Rebuilds the rows from m_results, m_links and m_enabled, so callers must update these first.
void PostConnectionsPicker::showResults()
{
    m_resultsView->setVisible(!m_results.isEmpty());
    if (m_results.isEmpty()) {
        // takeWidget() gives up ownership, so the old list has to be deleted here. With no list it
        // returns null, and the delete does nothing.
        delete m_resultsView->takeWidget();
        return;
    }
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (const ContentLink &result : std::as_const(m_results)) {
        // A chosen row gets a check mark and a plain cursor but stays enabled; add() is what
        // ignores a click on it.
        const bool chosen = hasKey(m_links, result.key());
        auto *row = new QPushButton(list);
        row->setObjectName(QStringLiteral("connectionsResult"));
        row->setFlat(true);
        row->setProperty("chosen", chosen);
        row->setCursor(m_enabled && !chosen ? Qt::PointingHandCursor : Qt::ArrowCursor);
        row->setStyleSheet(QStringLiteral("QPushButton#connectionsResult { text-align: left; border: none; "
                                          "padding: 6px 8px; }"));
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(Spacing::kSm, Spacing::kXs, Spacing::kSm, Spacing::kXs);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(0);
        texts->addWidget(pickerLabel(result.label,
                                     bodyStyle(TextSize::kBody, QFont::DemiBold, AppColors::color(AppColors::kInk)),
                                     QStringLiteral("connectionsResultLabel")));
        // Joining only the filled parts avoids a stray separator: an author without a format shows
        // the author alone.
        QStringList captions;
        for (const QString &caption : {result.authorName, result.format}) {
            if (!caption.isEmpty())
                captions.append(caption);
        }
        if (!captions.isEmpty())
            texts->addWidget(
                pickerLabel(captions.join(QStringLiteral(" · ")),
                            bodyStyle(TextSize::kCaption, QFont::Normal, AppColors::color(AppColors::kGrey)),
                            QStringLiteral("connectionsResultCaption")));
        line->addLayout(texts, 1);
        auto *mark = new QLabel;
        mark->setObjectName(chosen ? QStringLiteral("connectionsResultChosen")
                                   : QStringLiteral("connectionsResultAdd"));
        mark->setPixmap(AppIcons::glyphPixmap(chosen ? Glyph::kCheck : Glyph::kPlus, 14,
                                              AppColors::color(chosen ? AppColors::kSuccessGreen : AppColors::kNavy)));
        line->addWidget(mark);
        // Lets clicks on the texts and the mark reach the button beneath. This has to come after
        // the layouts are joined, since only then are the labels children of the row.
        for (QLabel *label : row->findChildren<QLabel *>())
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The button has no text of its own for a screen reader to announce.
        row->setAccessibleName(result.label);
        // QPushButton takes its size hint from its own text and icon, not from a layout inside it,
        // so without this the labels could be cut off.
        row->setMinimumHeight(row->layout()->sizeHint().height());
        row->setEnabled(m_enabled);
        // The lambda needs its own copy, as `result` refers into m_results, which the next
        // schedule() clears.
        const ContentLink link = result;
        connect(row, &QPushButton::clicked, this, [this, link] { add(link); });
        rows->addWidget(row);
    }
    rows->addStretch();
    // setWidget() deletes the previous list itself.
    m_resultsView->setWidget(list);
}

void PostConnectionsPicker::showChips()
{
    QLayout *flow = m_chips->layout();
    // takeAt() hands over the item, and an item does not own its widget, so both are deleted, the
    // widget first while the item can still name it.
    while (QLayoutItem *item = flow->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const ContentLink &link : std::as_const(m_links)) {
        auto *chip = new QFrame(m_chips);
        chip->setObjectName(QStringLiteral("connectionsChip"));
        chip->setStyleSheet(QStringLiteral("QFrame#connectionsChip { background: %1; border: 1px solid %2; "
                                           "border-radius: 14px; }")
                                .arg(AppColors::color(AppColors::kPageBackground).name(),
                                     AppColors::color(AppColors::kHairline).name()));
        auto *line = new QHBoxLayout(chip);
        // The right margin is narrow when a remove button ends the chip and wide when the text
        // does.
        line->setContentsMargins(Spacing::kMd, Spacing::k2xs, m_enabled ? Spacing::k2xs : Spacing::kMd, Spacing::k2xs);
        line->setSpacing(Spacing::k2xs);
        auto *label = new QLabel(link.label, chip);
        label->setTextFormat(Qt::PlainText);
        applyTextStyle(label, bodyStyle(TextSize::kSmall, QFont::Normal, AppColors::color(AppColors::kInk)));
        line->addWidget(label);
        if (m_enabled) {
            auto *removeButton = new QToolButton(chip);
            removeButton->setObjectName(QStringLiteral("connectionsChipRemove"));
            removeButton->setAutoRaise(true);
            removeButton->setIcon(AppIcons::glyphIcon(Glyph::kClose, 12, AppColors::color(AppColors::kGrey)));
            setPlainToolTip(removeButton, QStringLiteral("Remove ") + link.label);
            removeButton->setAccessibleName(QStringLiteral("Remove ") + link.label);
            removeButton->setCursor(Qt::PointingHandCursor);
            // Copied for the same reason as in the result rows: setLinks() replaces the list that
            // `link` refers into.
            const ContentLink removed = link;
            connect(removeButton, &QToolButton::clicked, this, [this, removed] { remove(removed); });
            line->addWidget(removeButton);
        }
        flow->addWidget(chip);
        // A widget created under a visible parent starts hidden. Before the picker is on screen,
        // the chips appear together with it.
        if (isVisible())
            chip->show();
    }
    m_chips->setVisible(!m_links.isEmpty());
}

} // namespace kiru

#include "moc_post_connections_picker.cpp"
