#pragma once

#include <QAbstractButton>
#include <optional>

#include "core/theme/text_style.h"
#include "core/widgets/brand/verified_name.h"

namespace kiru {

// An author's name as a link (navy, semi-bold, a chevron after it). A click
// pushes the author's page when the id is above 0, else the marketplace list
// filtered by the name; back returns here. Shows nothing when the trimmed
// name is empty.
class AuthorLink : public QAbstractButton {
    Q_OBJECT
public:
    explicit AuthorLink(QWidget *parent = nullptr);

    void setAuthor(const std::optional<QString> &name, std::optional<int> authorId = std::nullopt);
    void setPrefix(const QString &prefix);
    void setVerifiedKind(const std::optional<QString> &kind);
    // The base style; the link is drawn in it in navy, semi-bold.
    void setBaseStyle(const TextStyle &style);

    // The location a click opens ("" when the link shows nothing).
    QString targetLocation() const;
    // What the link reads: the prefix and the trimmed name.
    QString linkText() const { return m_text.name; }
    bool isShown() const { return !m_name.isEmpty(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    qreal chevronSize() const { return m_base.size + 3; }

    QString m_name;
    std::optional<int> m_authorId;
    QString m_prefix;
    TextStyle m_base;
    VerifiedNameText m_text;
};

} // namespace kiru
