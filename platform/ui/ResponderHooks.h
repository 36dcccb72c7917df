#pragma once
// The side of the scripted responder that the boxes and dialogs of this layer call.
#include "ScriptedResponder.h"

#include <optional>

namespace ui::detail {

struct Answer {
    BoxKind kind = BoxKind::MsgBox;
    int result = 0;
    QString text;
    bool cancelled = false;
    ScriptedResponder::ModalDriver driver;
    std::function<void()> meanwhile;
};

// The result of a print dialog's answer that prints to the file in its text.
constexpr int kPrintToFileAnswer = 1;

// True while boxes are not shown to a user: a responder is alive, or strict mode is on.
bool scripted();
// Records the box with the active responder and takes its answer: the next queued answer when
// it is of the box's kind, else nothing (the box is then recorded as unexpected and reported).
std::optional<Answer> take(const RecordedBox& box);
// Reports a fault of a scripted run (e.g. a driven window left open).
void reportFailure(const QString& message);

} // namespace ui::detail
