#pragma once

#include <QFrame>
#include <functional>
#include <optional>

namespace kiru {

class KiruTextField;

// What the buyer wrote in the interest sheet, as typed.
struct InterestDraft {
    QString offer;
    QString message;
};

// The "I'm interested" sheet: an optional offer price and a message to the
// seller, "Send interest" and "Cancel".
class InterestSheet : public QFrame {
    Q_OBJECT
public:
    explicit InterestSheet(QWidget *parent = nullptr);

    KiruTextField *offerField() const { return m_offer; }
    KiruTextField *messageField() const { return m_message; }
    InterestDraft draft() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void sent(const kiru::InterestDraft &draft);
    void cancelled();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KiruTextField *m_offer = nullptr;
    KiruTextField *m_message = nullptr;
};

// Opens the sheet over the window of `context`. `done` runs once: with the
// draft after "Send interest", with nothing after "Cancel" or when the sheet
// is dismissed any other way.
void showInterestSheet(QWidget *context, std::function<void(std::optional<InterestDraft>)> done);

} // namespace kiru
