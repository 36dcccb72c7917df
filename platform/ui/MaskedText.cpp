#include "platform/ui/MaskedText.h"

#include <QLineEdit>
#include <QString>

namespace ui {

QString typedText(const QLineEdit& box) {
    // The mask as the box gives it back ends in ";" and its blank character.
    const QString mask = box.inputMask();
    if (mask.size() < 2) return box.text();
    const QString pattern = mask.first(mask.size() - 2);
    const QChar blank = mask.back();
    // The shown text has one character per place, a free place showing the blank; text() drops
    // the blanks, which would shift every later place.
    const QString shown = box.displayText();
    static const QString placeholders = QStringLiteral("AaNnXx90Dd#HhBb");
    static const QString caseSwitches = QStringLiteral("<>!");
    QString typed;
    qsizetype place = 0;
    bool escaped = false;
    for (const QChar c : pattern) {
        if (!escaped && c == QLatin1Char('\\')) {
            escaped = true;
            continue;
        }
        if (!escaped && caseSwitches.contains(c)) continue;
        const bool input = !escaped && placeholders.contains(c);
        escaped = false;
        if (place >= shown.size()) break;
        if (input && shown.at(place) != blank) typed += shown.at(place);
        ++place;
    }
    return typed;
}

} // namespace ui
