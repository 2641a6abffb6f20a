#pragma once

#include <QPixmap>
#include <QPointer>
#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/widgets/forms/tile_button.h"
#include "features/lottery/domain/entities/lottery_entity.h"

class QPushButton;

namespace kiru {

class BookCoverImage;
struct TextStyle;

// A draw in the lottery list as one painted card: the cover (a child, which
// loads its picture), the texts beside it, and "Book free ticket" as a real
// button. A long list of these lays out and paints in a frame: each text is
// broken into lines once per width, where word-wrapped labels measured their
// text again for every size they were asked. It measures and draws its texts
// as those labels did, so it looks and sizes the same. A click anywhere but
// the button clicks the tile, as Space and Enter do while it has the focus.
class LotteryDrawTile : public TileButton {
    Q_OBJECT
public:
    // The texts in the order they show.
    enum class Part { name, prize, author, status, ends, tickets, winner, yourTicket };

    // `busy` disables the button (a booking is running).
    explicit LotteryDrawTile(const LotteryDrawEntity &draw, bool busy, QWidget *parent = nullptr);
    ~LotteryDrawTile() override;

    // The text shown for a part; empty when the tile does not show it.
    QString shownText(Part part) const;
    // The "Book free ticket" button; null when the draw offers none.
    QPushButton *bookButton() const { return m_book; }
    BookCoverImage *cover() const { return m_cover; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    struct Text;
    struct Hints {
        QSize preferred;
        QSize minimum;
    };

    void addText(Part part, const QString &text, const TextStyle &style);
    int textsWidth(int width) const;
    // Places the rows of the texts column for a tile width (each text's top
    // and height, the button's top) and the tile's height there.
    void placeRows(int width) const;
    const Hints &hints() const;
    // Drops the measures kept for sizes and widths (the font or the
    // button's size changed).
    void forgetMeasures();
    void textsChanged();
    // Places the rows at the tile's width and the button on its row.
    void placeButton();

    std::vector<std::unique_ptr<Text>> m_texts;
    BookCoverImage *m_cover = nullptr;
    QPointer<QPushButton> m_book;
    QPixmap m_trophy;
    mutable std::optional<Hints> m_hints;
    // The rows as last placed, for the width they were placed at.
    mutable int m_placedWidth = -1;
    mutable int m_placedHeight = 0;
    mutable int m_buttonTop = 0;
    // The heights last asked for, by width.
    mutable std::array<std::pair<int, int>, 2> m_heights{{{-1, 0}, {-1, 0}}};
    mutable int m_nextHeight = 0;
};

} // namespace kiru
