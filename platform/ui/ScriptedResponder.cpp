/*
 * Stands in for the user during scripted runs. A responder links itself in as the active one, and
 * its answer functions queue replies in the order the boxes are expected. When the program would
 * open a box it asks detail::scripted(), then calls detail::take(), which records the box and
 * hands over the front answer if the kinds match. Mismatches, answers left over and strict-mode
 * boxes with no responder go to one replaceable failure handler. The active responder, the strict
 * flag and the handler are shared by the whole process.
 */
#include "ScriptedResponder.h"

#include "ResponderHooks.h"

#include <QDebug>
#include <deque>

namespace ui {

namespace {

// Returned by reference so that setFailureHandler can replace it; until then failures are written
// to the critical log.
ScriptedResponder::FailureHandler& failureHandler() {
    static ScriptedResponder::FailureHandler handler = [](const QString& message) {
        qCritical().noquote() << "ScriptedResponder:" << message;
    };
    return handler;
}

QString kindName(BoxKind kind) {
    switch (kind) {
    case BoxKind::MsgBox:
        return QStringLiteral("message box");
    case BoxKind::InputBox:
        return QStringLiteral("input box");
    case BoxKind::OpenFile:
        return QStringLiteral("open-file dialog");
    case BoxKind::SaveFile:
        return QStringLiteral("save-file dialog");
    case BoxKind::Folder:
        return QStringLiteral("folder dialog");
    case BoxKind::Printer:
        return QStringLiteral("print dialog");
    case BoxKind::Shell:
        return QStringLiteral("desktop open/print");
    case BoxKind::Modal:
        return QStringLiteral("modal window");
    }
    return {};
}

} // namespace

struct ScriptedResponder::Private {
    // Answers leave from the front as boxes take them, while the list of boxes only grows,
    // unexpected ones included.
    std::deque<detail::Answer> answers;
    QList<RecordedBox> boxes;
    ScriptedResponder* outer = nullptr;

    void queue(detail::Answer a) { answers.push_back(std::move(a)); }
};

namespace detail {

namespace {
ScriptedResponder* g_active = nullptr;
bool g_strict = false;
} // namespace

struct Access {
    static ScriptedResponder::Private& of(ScriptedResponder& r) { return *r.d; }
};

} // namespace detail

ScriptedResponder::ScriptedResponder() : d(std::make_unique<Private>()) {
    // Responders nest: the newest takes every box, and the one before it becomes active again when
    // the newest is destroyed. An outer responder's answers are not consulted meanwhile.
    d->outer = detail::g_active;
    detail::g_active = this;
}

ScriptedResponder::~ScriptedResponder() {
    if (detail::g_active == this) detail::g_active = d->outer;
    // An answer left over means that an expected box never opened, so it is reported as a failure
    // too.
    if (!d->answers.empty()) {
        QStringList kinds;
        for (const auto& a : d->answers)
            kinds << kindName(a.kind);
        detail::reportFailure(QStringLiteral("%1 scripted answer(s) never asked for: %2")
                                  .arg(d->answers.size())
                                  .arg(kinds.join(QStringLiteral(", "))));
    }
}

ScriptedResponder& ScriptedResponder::answer(int result) {
    d->queue({BoxKind::MsgBox, result, {}, false, {}, {}});
    return *this;
}

// The function runs inside take(), after the box is recorded and before its result reaches the
// caller, as if things happened while the box was open.
ScriptedResponder& ScriptedResponder::answer(int result, std::function<void()> meanwhile) {
    d->queue({BoxKind::MsgBox, result, {}, false, {}, std::move(meanwhile)});
    return *this;
}

ScriptedResponder& ScriptedResponder::answerInput(const QString& text) {
    d->queue({BoxKind::InputBox, 0, text, false, {}, {}});
    return *this;
}

ScriptedResponder& ScriptedResponder::cancelInput() {
    d->queue({BoxKind::InputBox, 0, {}, true, {}, {}});
    return *this;
}

ScriptedResponder& ScriptedResponder::answerOpen(const QString& path) {
    // An empty path stands for a cancelled dialog; the save, folder and printer answers follow the
    // same rule.
    d->queue({BoxKind::OpenFile, 0, path, path.isEmpty(), {}, {}});
    return *this;
}

ScriptedResponder& ScriptedResponder::answerSave(const QString& path) {
    d->queue({BoxKind::SaveFile, 0, path, path.isEmpty(), {}, {}});
    return *this;
}

ScriptedResponder& ScriptedResponder::answerFolder(const QString& path) {
    d->queue({BoxKind::Folder, 0, path, path.isEmpty(), {}, {}});
    return *this;
}

ScriptedResponder& ScriptedResponder::answerPrinter(const QString& printerName) {
    d->queue({BoxKind::Printer, 0, printerName, printerName.isEmpty(), {}, {}});
    return *this;
}

ScriptedResponder& ScriptedResponder::answerPrintToFile(const QString& file) {
    // Shares the Printer kind with answerPrinter; the result, 1 here and 0 there, tells a file
    // path from a printer name.
    d->queue({BoxKind::Printer, detail::kPrintToFileAnswer, file, file.isEmpty(), {}});
    return *this;
}

ScriptedResponder& ScriptedResponder::answerShell(bool ok) {
    d->queue({BoxKind::Shell, ok ? 1 : 0, {}, !ok, {}, {}});
    return *this;
}

ScriptedResponder& ScriptedResponder::answerModal(ModalDriver driver) {
    d->queue({BoxKind::Modal, 0, {}, false, std::move(driver), {}});
    return *this;
}

const QList<RecordedBox>& ScriptedResponder::boxes() const {
    // This is the live list, not a copy: it grows with each box and lasts only as long as the
    // responder.
    return d->boxes;
}

QStringList ScriptedResponder::prompts() const {
    QStringList out;
    for (const RecordedBox& b : d->boxes)
        out << b.prompt;
    return out;
}

int ScriptedResponder::unexpectedCount() const {
    return int(std::count_if(d->boxes.begin(), d->boxes.end(),
                             [](const RecordedBox& b) { return b.unexpected; }));
}

int ScriptedResponder::pendingCount() const {
    return int(d->answers.size());
}

// Hands back the old handler so that a caller can restore it; an empty handler silences all
// reports.
ScriptedResponder::FailureHandler ScriptedResponder::setFailureHandler(FailureHandler handler) {
    FailureHandler previous = failureHandler();
    failureHandler() = std::move(handler);
    return previous;
}

void ScriptedResponder::setStrict(bool strict) {
    detail::g_strict = strict;
}

bool ScriptedResponder::strict() {
    return detail::g_strict;
}

namespace detail {

bool scripted() {
    // Strict mode alone also keeps windows from opening: with no responder, MsgBox then returns
    // its default button's result and showModal returns Rejected.
    return g_active != nullptr || g_strict;
}

std::optional<Answer> take(const RecordedBox& box) {
    if (!g_active) {
        if (g_strict)
            reportFailure(
                QStringLiteral("%1 with no scripted responder: title \"%2\", prompt \"%3\"")
                    .arg(kindName(box.kind), box.title, box.prompt));
        return std::nullopt;
    }
    auto& p = Access::of(*g_active);
    RecordedBox rec = box;
    // Only the front answer is looked at. With an input answer queued before a message answer, a
    // message box arriving first is unexpected, and both answers stay queued.
    if (!p.answers.empty() && p.answers.front().kind == box.kind) {
        Answer a = std::move(p.answers.front());
        // The answer is popped and the box recorded before meanwhile runs, because that function
        // may open boxes itself: they must find the next answer at the front and be recorded after
        // this one.
        p.answers.pop_front();
        p.boxes.append(rec);
        if (a.meanwhile) a.meanwhile();
        return a;
    }
    rec.unexpected = true;
    p.boxes.append(rec);
    QString why =
        p.answers.empty()
            ? QStringLiteral("no answer queued")
            : QStringLiteral("next answer is for a %1").arg(kindName(p.answers.front().kind));
    // One arg() call with all four texts fills them in a single pass, so a "%1" inside a title or
    // prompt is left as it is.
    reportFailure(QStringLiteral("unexpected %1 (%2): title \"%3\", prompt \"%4\"")
                      .arg(kindName(box.kind), why, box.title, box.prompt));
    return std::nullopt;
}

void reportFailure(const QString& message) {
    if (failureHandler()) failureHandler()(message);
}

} // namespace detail

} // namespace ui
