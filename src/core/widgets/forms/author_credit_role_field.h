#pragma once

#include <QWidget>

class QAbstractButton;
class QLabel;

namespace kiru {

// How a listing credits the name it gives for a book: as its author (ደራሲ)
// or as its translator (ተርጓሚ), chosen on two segments.
class AuthorCreditRoleField : public QWidget {
    Q_OBJECT
public:
    AuthorCreditRoleField(bool isTranslator, bool enabled = true, QWidget *parent = nullptr);

    bool isTranslator() const { return m_isTranslator; }
    void setTranslator(bool isTranslator);
    // While disabled (the form saves) the segments ignore clicks.
    void setInteractive(bool enabled);

    QAbstractButton *authorSegment() const { return m_author; }
    QAbstractButton *translatorSegment() const { return m_translator; }
    QString helpText() const;

Q_SIGNALS:
    // The user chose a segment; true for translator.
    void changed(bool isTranslator);

private:
    void refresh();

    bool m_isTranslator;
    bool m_enabled;
    QLabel *m_caption = nullptr;
    QAbstractButton *m_author = nullptr;
    QAbstractButton *m_translator = nullptr;
    QLabel *m_help = nullptr;
};

} // namespace kiru
