/*
 * Builds the cards for categories, authors, posts, events and reviews. Each card is a
 * HomeCardButton that reads its entity once, in the constructor, and opens a route when clicked.
 * The child widgets let the mouse through, so a click anywhere on a card belongs to the card. The
 * category tile paints its content itself, while the others arrange child widgets in layouts. The
 * card classes stay private to this file; callers get them as plain widgets from the functions at
 * the end.
 */
#include "features/home/presentation/widgets/home_section_cards.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

#include "core/theme/app_colors.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_icons.h"
#include "core/theme/icon_glyphs.h"
#include "core/utils/value_text.h"
#include "core/widgets/app_navigation.h"
#include "core/widgets/brand/verified_name.h"
#include "core/widgets/events/event_countdown.h"
#include "core/widgets/images/kiru_network_avatar.h"
#include "core/widgets/images/kiru_network_image.h"
#include "features/home/presentation/widgets/home_section_parts.h"
#include "features/home/presentation/widgets/home_sections.h"

namespace kiru {

namespace {

// The attribute also covers the widget's own children, so it is enough to mark the outermost one.
void homeTransparentForClicks(QWidget *widget)
{
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Makes a label that shows its text literally: PlainText keeps markup in feed text from being
// interpreted. With more than one line it wraps and its height is capped. Two lines with an
// advance of 18.2 give ceil(36.4) + 2 = 39 pixels; text beyond that is cut without an ellipsis,
// and the top alignment keeps the beginning in sight.
QLabel *homeLabel(const QString &text, const TextStyle &style, QWidget *parent, int lines = 1)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    applyTextStyle(label, style);
    homeTransparentForClicks(label);
    if (lines > 1) {
        label->setWordWrap(true);
        label->setMaximumHeight(int(std::ceil(style.lineAdvance() * lines)) + 2);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    label->setText(text);
    return label;
}

// One line cut with an ellipsis at the label's width.
class HomeElidedLabel : public QWidget {
public:
    HomeElidedLabel(const QString &text, const TextStyle &style, Qt::Alignment align, QWidget *parent)
        : QWidget(parent), m_text(text), m_style(style), m_align(align)
    {
        homeTransparentForClicks(this);
        setFixedHeight(int(std::ceil(QFontMetricsF(m_style.font()).height())));
        // The text's length has no say in the layout: the label takes the width it is given, so a
        // long text cannot widen its card.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }
    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setFont(m_style.font());
        painter.setPen(m_style.color.isValid() ? m_style.color : AppColors::color(AppColors::kInk));
        // Cutting the text at paint time makes it follow a new width without any resize handling.
        const QString shown = QFontMetricsF(m_style.font()).elidedText(m_text, Qt::ElideRight, width());
        painter.drawText(rect(), int(m_align | Qt::AlignVCenter), shown);
    }

private:
    QString m_text;
    TextStyle m_style;
    Qt::Alignment m_align;
};

class HomeCategoryTile : public HomeCardButton {
public:
    // Colour and icon are worked out once here, so that painting needs no lookup. The category is
    // copied because the click handler and paintEvent read it long after the constructor.
    HomeCategoryTile(const HomeCategoryEntity &category, QWidget *parent)
        : HomeCardButton(category.name, 12, parent), m_category(category), m_colour(homeCategoryColor(category.color)),
          m_icon(homeCategoryIcon(category.name, category.icon))
    {
        setObjectName(QStringLiteral("homeCategoryTile"));
        setFixedSize(kHomeRowTileWidth, kHomeRowTileHeight);
        // The name becomes a query value and is encoded, since a character such as & in it would
        // end the value early.
        connect(this, &QAbstractButton::clicked, this,
                [this] { appPush(this, QStringLiteral("/books?category=") + encodeUriComponent(m_category.name)); });
    }

protected:
    // Everything hangs from the card's top edge: the circle runs from 14 to 56, the name from 64
    // to 82 and the count from 82 to 98. The boxes are chained, so moving the circle moves the two
    // lines of text too.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintCard(painter);
        const QRectF card = cardRect();
        const QRectF circle(card.center().x() - 21, card.top() + 14, 42, 42);
        // A copy is made faint for the circle; m_colour itself stays at full strength for the
        // icon.
        QColor tint = m_colour;
        tint.setAlphaF(0.12F);
        painter.setPen(Qt::NoPen);
        painter.setBrush(tint);
        painter.drawEllipse(circle);
        // Ten pixels off each side of the 42 pixel circle leave the icon a box of 22.
        AppIcons::paintGlyph(painter, circle.adjusted(10, 10, -10, -10), m_icon, m_colour);
        const TextStyle nameStyle = homeOpenSans(13, QFont::Bold, AppColors::color(AppColors::kInk));
        painter.setFont(nameStyle.font());
        painter.setPen(nameStyle.color);
        const QRectF nameBox(card.left() + 6, circle.bottom() + 8, card.width() - 12, 18);
        painter.drawText(nameBox, Qt::AlignCenter,
                         QFontMetricsF(nameStyle.font()).elidedText(m_category.name, Qt::ElideRight, nameBox.width()));
        painter.setFont(AppFonts::body(12));
        painter.setPen(AppColors::color(AppColors::kGrey));
        // A category without a count shows 0.
        painter.drawText(QRectF(nameBox.left(), nameBox.bottom(), nameBox.width(), 16), Qt::AlignCenter,
                         QString::number(m_category.count.value_or(0)));
    }

private:
    HomeCategoryEntity m_category;
    QColor m_colour;
    char16_t m_icon;
};

class HomeAuthorTile : public HomeCardButton {
public:
    // Stacks avatar, name and book count. The word "Author" stands in for an empty name only in
    // what the base class receives; the name label gets the name as it is.
    HomeAuthorTile(const HomeAuthorEntity &author, QWidget *parent)
        : HomeCardButton(author.name.isEmpty() ? QStringLiteral("Author") : author.name, 12, parent), m_author(author)
    {
        setObjectName(QStringLiteral("homeAuthorTile"));
        setFixedSize(kHomeRowTileWidth, kHomeRowTileHeight);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(8, 14, 8, 10);
        column->setSpacing(4);
        auto *avatar = new KiruNetworkAvatar(21, this);
        avatar->setObjectName(QStringLiteral("homeAuthorAvatar"));
        homeTransparentForClicks(avatar);
        auto *initial = new QLabel(HomeAuthorsSection::initialOf(author.name));
        initial->setObjectName(QStringLiteral("homeAuthorInitial"));
        initial->setAlignment(Qt::AlignCenter);
        applyTextStyle(initial, homePlayfair(18, AppColors::color(AppColors::kNavy)));
        // The avatar is given the initial in every case, and a picture address only when the
        // author has one.
        avatar->setChild(initial);
        if (author.imageUrl)
            avatar->setUrl(*author.imageUrl);
        column->addWidget(avatar, 0, Qt::AlignHCenter);
        auto *name = new VerifiedName(this);
        name->setName(author.name, author.verificationBadge);
        name->setTextStyle(homeOpenSans(13, QFont::Bold, AppColors::color(AppColors::kInk)));
        name->setTextAlignment(Qt::AlignHCenter);
        homeTransparentForClicks(name);
        column->addWidget(name);
        auto *count = homeLabel(QString::number(author.bookCount.value_or(0)),
                                homeOpenSans(12, QFont::Normal, AppColors::color(AppColors::kGrey)), this);
        count->setAlignment(Qt::AlignCenter);
        column->addWidget(count);
        column->addStretch(1);
        // The author's own page needs an id of at least 1: id 7 opens "/authors/7". Without one,
        // the books are searched by the encoded name, and with neither a click does nothing.
        connect(this, &QAbstractButton::clicked, this, [this] {
            if (m_author.authorId >= 1)
                appPush(this, QStringLiteral("/authors/") + QString::number(m_author.authorId));
            else if (!m_author.name.isEmpty())
                appPush(this, QStringLiteral("/books?author=") + encodeUriComponent(m_author.name));
        });
    }

private:
    HomeAuthorEntity m_author;
};

// "POST" or "EVENT" over a card's picture.
class HomeKindBadge : public QWidget {
public:
    // Measures its own size from the text: an advance of 26.3 plus 14 becomes 41 pixels wide. The
    // drawing is done by paintHomeKindBadge, so this font and padding have to keep in step with
    // it, or the badge would be cut at the widget's edge.
    HomeKindBadge(const QString &text, QRgb colour, QWidget *parent) : QWidget(parent), m_text(text), m_colour(colour)
    {
        homeTransparentForClicks(this);
        QFont font = AppFonts::body(9, QFont::Black);
        const QFontMetricsF metrics(font);
        setFixedSize(int(std::ceil(metrics.horizontalAdvance(m_text) + 14)), int(std::ceil(metrics.height() + 4)));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintHomeKindBadge(painter, QPointF(0, 0), m_text, AppColors::color(m_colour),
                           AppColors::withOpacity(AppColors::kSurface, 0.92));
    }

private:
    QString m_text;
    QRgb m_colour;
};

// The square picture of a post or event card, or its stand-in.
class HomeCardPicture : public QWidget {
public:
    enum class Kind { post, event };

    // Puts the picture, if there is one, and then the badge into a fixed square. The image is a
    // child widget and covers what paintEvent draws, so the painted part shows where the image
    // leaves room or is missing.
    HomeCardPicture(Kind kind, const std::optional<QString> &imageUrl, int side, QWidget *parent)
        : QWidget(parent), m_kind(kind)
    {
        homeTransparentForClicks(this);
        setFixedSize(side, side);
        if (imageUrl) {
            auto *image = new KiruNetworkImage(this);
            image->setImageSize(side, side);
            // A post picture is shown whole and may leave bands at the sides, which paintEvent
            // fills with the cover background. An event picture fills the square and may lose its
            // edges.
            image->setFit(kind == Kind::post ? ImageFit::contain : ImageFit::cover);
            image->setBorderRadius(std::nullopt);
            image->setUrl(*imageUrl);
            image->setGeometry(0, 0, side, side);
            homeTransparentForClicks(image);
            // Says that an address was given, not that the picture has arrived.
            m_hasImage = true;
        }
        auto *badge = new HomeKindBadge(kind == Kind::post ? QStringLiteral("POST") : QStringLiteral("EVENT"),
                                        kind == Kind::post ? AppColors::kNavy : AppColors::kEventOrange, this);
        badge->move(8, 8);
        // The badge must stay above the image, which covers the whole square.
        badge->raise();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        // The path reaches 12 pixels below the widget, as much as the radius. Its lower corners
        // fall outside, so only the top two are rounded; in a square of 200 the path ends at 212.
        clip.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, 12), 12, 12);
        painter.setClipPath(clip);
        const QRectF box = rect();
        // Posts have a background in both cases: the cover colour behind a picture, or else the
        // page colour with a thin layer of navy and a newspaper icon in the middle.
        if (m_kind == Kind::post) {
            painter.fillRect(box,
                             AppColors::color(m_hasImage ? AppColors::kCoverBackground : AppColors::kPageBackground));
            if (!m_hasImage) {
                painter.fillRect(box, AppColors::withOpacity(AppColors::kNavy, 0.08));
                const qreal icon = 40;
                AppIcons::paintGlyph(painter, QRectF(box.center() - QPointF(icon / 2, icon / 2), QSizeF(icon, icon)),
                                     Glyph::kNewspaperOutline, AppColors::color(AppColors::kNavy));
            }
            return;
        }
        if (!m_hasImage) {
            QLinearGradient gradient(box.topLeft(), box.bottomRight());
            gradient.setColorAt(0, AppColors::color(AppColors::kEventOrange));
            gradient.setColorAt(1, AppColors::color(AppColors::kEventDeepOrange));
            painter.fillRect(box, gradient);
            const qreal icon = 40;
            AppIcons::paintGlyph(painter, QRectF(box.center() - QPointF(icon / 2, icon / 2), QSizeF(icon, icon)),
                                 Glyph::kCalendar, AppColors::color(AppColors::kSurface));
        }
    }

private:
    Kind m_kind;
    bool m_hasImage = false;
};

class HomePostCard : public HomeCardButton {
public:
    // The height is the caller's choice here, whereas an event card always takes
    // kHomeStripWithEvents. A strip that holds both kinds needs that same value passed in for the
    // cards to line up.
    HomePostCard(const HomePostTeaserEntity &post, int height, QWidget *parent)
        : HomeCardButton(post.title.isEmpty() ? QStringLiteral("Post") : post.title, 12, parent), m_id(post.id)
    {
        setObjectName(QStringLiteral("homePostCard"));
        setFixedSize(kHomePostCardWidth, height);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(4, 1, 4, 12);
        column->setSpacing(6);
        // The picture is 8 narrower than the card to match the column's margins of 4 on either
        // side; change the two together.
        column->addWidget(
            new HomeCardPicture(HomeCardPicture::Kind::post, post.imageUrl, kHomePostCardWidth - 8, this));
        auto *text = new QVBoxLayout;
        text->setContentsMargins(10, 0, 10, 0);
        text->setSpacing(4);
        text->addWidget(
            homeLabel(post.title, homeOpenSans(13, QFont::Bold, AppColors::color(AppColors::kInk)), this, 2));
        // A missing excerpt and an empty one are treated alike: no line is added. Line breaks and
        // runs of blanks become single spaces, because the excerpt has one line only.
        const QString excerpt = post.excerpt.value_or(QString());
        if (!excerpt.isEmpty())
            text->addWidget(new HomeElidedLabel(excerpt.simplified(),
                                                homeOpenSans(12, QFont::Normal, AppColors::color(AppColors::kGrey)),
                                                Qt::AlignLeft, this));
        column->addLayout(text);
        column->addStretch(1);
        // Only a positive id has a page to open; with 0 or less the click does nothing.
        connect(this, &QAbstractButton::clicked, this, [this] {
            if (m_id > 0)
                appPush(this, QStringLiteral("/posts/") + QString::number(m_id));
        });
    }

private:
    int m_id;
};

class HomeEventCard : public HomeCardButton {
public:
    // Lays out picture, title, countdown and a line of facts. The text block takes all the height
    // left under the picture, and the stretch inside it pushes the facts to the bottom, so they
    // stand at the same height whether the title has one line or two.
    HomeEventCard(const HomeEventTeaserEntity &event, QWidget *parent)
        : HomeCardButton(event.title.isEmpty() ? QStringLiteral("Event") : event.title, 12, parent), m_id(event.id)
    {
        setObjectName(QStringLiteral("homeEventCard"));
        setFixedSize(kHomeEventCardWidth, kHomeStripWithEvents);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(4, 1, 4, 12);
        column->setSpacing(6);
        column->addWidget(
            new HomeCardPicture(HomeCardPicture::Kind::event, event.imageUrl, kHomeEventCardWidth - 8, this));
        auto *text = new QVBoxLayout;
        text->setContentsMargins(10, 0, 10, 0);
        text->setSpacing(4);
        text->addWidget(
            homeLabel(event.title, homeOpenSans(13, QFont::Bold, AppColors::color(AppColors::kInk)), this, 2));
        auto *countdown = new EventCountdown(event.eventDate, event.eventEndDate, true, false, this);
        homeTransparentForClicks(countdown);
        text->addWidget(countdown);
        text->addStretch(1);
        auto *facts = new QHBoxLayout;
        facts->setSpacing(4);
        const QColor grey = AppColors::color(AppColors::kGrey);
        const TextStyle factStyle = homeOpenSans(11, QFont::Normal, grey);
        // Makes one small icon label, parented to the card and transparent to clicks like the
        // other children.
        const auto icon = [this, grey](char16_t glyph) {
            auto *label = new QLabel(this);
            label->setPixmap(AppIcons::glyphPixmap(glyph, 11, grey));
            homeTransparentForClicks(label);
            return label;
        };
        const QString date = event.dateLabel.value_or(QString());
        // The icon goes with its text: without a date neither is added, and the same holds for the
        // location below.
        if (!date.isEmpty()) {
            facts->addWidget(icon(Glyph::kCalendar));
            facts->addWidget(homeLabel(date, factStyle, this));
        }
        const QString location = event.location.value_or(QString());
        if (!location.isEmpty()) {
            // The wider gap is needed only when a date stands before the location.
            if (!date.isEmpty())
                facts->addSpacing(4);
            facts->addWidget(icon(Glyph::kMapMarker));
            // The location gets the rest of the line and is cut with an ellipsis, while the date
            // is a plain label sized by its text. Without a location, a stretch takes that place
            // and keeps the date at the left.
            facts->addWidget(new HomeElidedLabel(location, factStyle, Qt::AlignLeft, this), 1);
        } else {
            facts->addStretch(1);
        }
        text->addLayout(facts);
        // The factor of 1 hands the spare height to the text block; without it the stretch above
        // the facts would have little to share out.
        column->addLayout(text, 1);
        connect(this, &QAbstractButton::clicked, this, [this] {
            if (m_id > 0)
                appPush(this, QStringLiteral("/events/") + QString::number(m_id));
        });
    }

private:
    int m_id;
};

// Five amber stars, the first `filled` of them solid.
class HomeStarsRow : public QWidget {
public:
    // Each star has 18 pixels, 16 for the glyph and 2 as a gap, which makes the row 90 wide. The
    // number is also set as a property, so it can be read from outside without knowing this class.
    HomeStarsRow(int filled, QWidget *parent) : QWidget(parent), m_filled(filled)
    {
        setObjectName(QStringLiteral("homeReviewStars"));
        setProperty("filledStars", filled);
        homeTransparentForClicks(this);
        setFixedSize(5 * 18, 16);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // With 3 filled, stars 0 to 2 are solid and 3 and 4 are outlines. A number of 0 or less
        // gives five outlines, and 5 or more gives five solid stars.
        for (int i = 0; i < 5; ++i)
            AppIcons::paintGlyph(painter, QRectF(i * 18, 0, 16, 16), i < m_filled ? Glyph::kStar : Glyph::kStarOutline,
                                 AppColors::color(AppColors::kAmber));
    }

private:
    int m_filled;
};

class HomeReviewCard : public HomeCardButton {
public:
    // The card has no fixed size, unlike the others here: its height follows the wrapped review
    // text. A missing reviewer name is replaced by "Reader" both for the base class and in the
    // label.
    HomeReviewCard(const HomeReviewTeaserEntity &review, QWidget *parent)
        : HomeCardButton(review.reviewerName.value_or(QStringLiteral("Reader")), 12, parent)
    {
        setObjectName(QStringLiteral("homeReviewCard"));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(20, 14, 20, 18);
        column->setSpacing(8);
        column->addWidget(new HomeStarsRow(homeFilledStars(review.rating), this));
        // Without this check an empty review would show a bare pair of quotation marks.
        if (!review.text.isEmpty()) {
            auto *text = homeLabel(QLatin1Char('"') + review.text + QLatin1Char('"'),
                                   homeOpenSans(14, QFont::Normal, AppColors::color(AppColors::kSlate), 1.5), this);
            text->setObjectName(QStringLiteral("homeReviewText"));
            // Wrapping is turned on here and not by asking homeLabel for several lines, since that
            // would cap the height and cut a long review.
            text->setWordWrap(true);
            column->addWidget(text);
        }
        auto *name = homeLabel(review.reviewerName.value_or(QStringLiteral("Reader")),
                               homeOpenSans(13, QFont::Bold, AppColors::color(AppColors::kNavy)), this);
        name->setObjectName(QStringLiteral("homeReviewerName"));
        column->addWidget(name);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // The route carries no id, so every review card leads to the same list.
        connect(this, &QAbstractButton::clicked, this, [this] { appPush(this, QStringLiteral("/reviews")); });
    }

    // These three take their answers from the layout, which the constructor must have set. A true
    // hasHeightForWidth makes a parent layout ask heightForWidth, so a narrower card, whose text
    // wraps onto more lines, is given more height.
    QSize sizeHint() const override { return layout()->sizeHint(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return layout()->heightForWidth(width); }
};

} // namespace

// Returned without a parent, like the author, post and event cards below: the caller is
// responsible for the card until a parent or a layout takes it.
QWidget *homeCategoryCard(const HomeCategoryEntity &category)
{
    return new HomeCategoryTile(category, nullptr);
}

QWidget *homeAuthorCard(const HomeAuthorEntity &author)
{
    return new HomeAuthorTile(author, nullptr);
}

// The strip's height becomes the fixed height of the card.
QWidget *homePostCard(const HomePostTeaserEntity &post, int stripHeight)
{
    return new HomePostCard(post, stripHeight, nullptr);
}

// Takes no height, as the event card sets its own; the strip has to be high enough for it.
QWidget *homeEventCard(const HomeEventTeaserEntity &event)
{
    return new HomeEventCard(event, nullptr);
}

// Unlike the other four functions, this one takes the parent, which then owns the card. Passing
// null leaves the card to the caller.
QWidget *homeReviewCard(const HomeReviewTeaserEntity &review, QWidget *parent)
{
    return new HomeReviewCard(review, parent);
}

} // namespace kiru
