#include "ErrorMessenger.h"

#include "platform/ui/MsgBox.h"

#include <utility>

namespace cryption {
namespace {
MessageBoxHook& hook() {
    static MessageBoxHook h;
    return h;
}
const QString kBreak = QStringLiteral("\r\n\n");
} // namespace

QString errorMessageText(long number, const QString& description, const QString& procedure) {
    return QString::number(number) + QStringLiteral(": ") + description + kBreak +
           QStringLiteral("In Procedure: BV Cryption.") + procedure + QStringLiteral(".") + kBreak +
           QStringLiteral("Please contact Corvanel if this error occurs frequently.");
}

void ErrorMessenger(long number, const QString& description, const QString& procedure) {
    if (number == 0) return;
    const QString text = errorMessageText(number, description, procedure);
    if (hook())
        hook()(text, kErrorTitle);
    else
        ui::MsgBox(text, ui::vbExclamation, kErrorTitle);
}

MessageBoxHook setMessageBoxHook(MessageBoxHook h) {
    return std::exchange(hook(), std::move(h));
}

} // namespace cryption
