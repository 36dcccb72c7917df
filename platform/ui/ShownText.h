#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPalette;
class QString;
class QWidget;

namespace ui {

// Writes a text the program shows in a line box, as setText does. A box that shows that text
// already and holds nothing setText would reset (nothing typed or selected, nothing to undo,
// the caret at the end, no mask, no focus) is left as it is: laying the same text out again is
// most of what showing a record's many unchanged or blank fields costs.
void showText(QLineEdit& box, const QString& text);
// Writes a text the program shows in a multi-line box, with the caret at its end. The box's
// signals do not tell of it, as a line box's textEdited does not tell of setText: what they tell
// of is the user's typing. A box that holds that text already is left as it is.
void showText(QPlainTextEdit& box, const QString& text);

// Texts a reset leaves in their boxes until the window shows its next record: a box the record
// then shows with the text it holds is laid out neither for the reset nor for the record. A box
// nothing showed a text in since (showText), and that still holds the text it held, gets its
// reset text at release(), as the reset would have given it; so does every held box before the
// program shows a message box or a modal window, which the user would see over the old texts.
// Held boxes must not be read before then: hold only boxes that the next showing writes, through
// showText, before anything reads them.
class HeldTexts {
public:
    // Runs the showing of the reset texts, in the owner's state for texts filled from code.
    using Scope = std::function<void(const std::function<void()>& show)>;

    HeldTexts() = default;
    ~HeldTexts();
    HeldTexts(const HeldTexts&) = delete;
    HeldTexts& operator=(const HeldTexts&) = delete;

    void setScope(Scope scope) { m_scope = std::move(scope); }
    // Instead of showText(box, resetText).
    void hold(QLineEdit& box, const QString& resetText);
    void release();
    // Every box any HeldTexts holds (before a box or a modal window is shown).
    static void releaseAll();

private:
    struct Held {
        const QLineEdit* key; // as the program-wide set knows it, gone or not
        QPointer<QLineEdit> box;
        QString heldText, resetText;
    };
    QList<Held> m_boxes;
    Scope m_scope;
};

// Gives a widget a palette of its own, as setPalette does. A widget that has that palette as its
// own already is left as it is: setPalette resolves the palette against the widget's natural one
// first, which costs as much when nothing changes, as on each opened quote.
void showPalette(QWidget& widget, const QPalette& palette);

} // namespace ui
