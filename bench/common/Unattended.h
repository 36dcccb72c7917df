#pragma once
// A benchmark runs to its end with nobody at the screen: a message box, input box, file dialog
// or modal window that comes up with no answer scripted ends the run at once, failed, with the
// box's title and text, instead of waiting for a user. Called at the start of a benchmark's
// main; the ones built on the tests' main fail the test with the box's text already.
#include "platform/ui/ScriptedResponder.h"

#include <QString>
#include <cstdio>
#include <cstdlib>

namespace bench {

inline void failOnBoxes() {
    ui::ScriptedResponder::setStrict(true);
    ui::ScriptedResponder::setFailureHandler([](const QString& message) {
        std::fflush(stdout);
        std::fprintf(stderr, "FAILED, a box came up: %s\n", qPrintable(message));
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    });
}

} // namespace bench
