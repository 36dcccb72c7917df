#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QDialog;

// Answers the program's boxes and dialogs from a script, for tests of any layer.
//
// While a responder lives, no message box, input box, file, folder or printer dialog is shown,
// no file is handed to the desktop and no modal window waits for a user: each takes the next
// queued answer in order and is recorded (prompt, title, flags). A box whose answer is missing
// or of another kind is recorded as unexpected, reported through the failure handler and gets
// the harmless answer (the default button, cancel, failure), so a test sees it instead of
// hanging. Responders nest; the innermost answers.
namespace ui {

namespace detail {
struct Access;
}

enum class BoxKind { MsgBox, InputBox, OpenFile, SaveFile, Folder, Printer, Shell, Modal };

struct RecordedBox {
    BoxKind kind = BoxKind::MsgBox;
    QString prompt; // message or input prompt; dialog filter; shell target; modal window's title
    QString title;  // box or dialog title; the modal window's object name
    int flags = 0;  // message box flags
    QString text;   // input box default; dialog start folder; shell verb
    bool unexpected = false;
};

class ScriptedResponder {
public:
    using FailureHandler = std::function<void(const QString& message)>;
    using ModalDriver = std::function<void(QDialog& window)>;

    ScriptedResponder();
    // Reports answers that were never asked for.
    ~ScriptedResponder();
    ScriptedResponder(const ScriptedResponder&) = delete;
    ScriptedResponder& operator=(const ScriptedResponder&) = delete;

    // The next message box returns this result (vbOK … vbNo).
    ScriptedResponder& answer(int result);
    // The same, after meanwhile ran while the box was up: what happens elsewhere while the user
    // reads it.
    ScriptedResponder& answer(int result, std::function<void()> meanwhile);
    // The next input box returns this text, or is cancelled (returns "").
    ScriptedResponder& answerInput(const QString& text);
    ScriptedResponder& cancelInput();
    // The next open-file, save-file or folder dialog returns this path ("" = cancelled).
    ScriptedResponder& answerOpen(const QString& path);
    ScriptedResponder& answerSave(const QString& path);
    ScriptedResponder& answerFolder(const QString& path);
    // The next print dialog chooses this printer ("" = cancelled), or prints to this PDF file.
    ScriptedResponder& answerPrinter(const QString& printerName);
    ScriptedResponder& answerPrintToFile(const QString& file);
    // The next file or address handed to the desktop (open or print) reports this success.
    ScriptedResponder& answerShell(bool ok = true);
    // The next modal window is driven by this function once it is shown. The driver fills boxes
    // and presses buttons; a window still open when the driver returns is closed (rejected) and
    // reported.
    ScriptedResponder& answerModal(ModalDriver driver);

    const QList<RecordedBox>& boxes() const;
    QStringList prompts() const;
    int unexpectedCount() const;
    int pendingCount() const;

    // Where unexpected boxes and unused answers are reported; the default logs a critical
    // message. A test main can point it at the test framework. Returns the previous handler.
    static FailureHandler setFailureHandler(FailureHandler handler);

    // While strict, a box or modal window that comes up with no responder alive is reported as
    // unexpected and answered harmlessly instead of waiting for a user who is not there. Test
    // mains switch it on; a test of the real boxes switches it off for its length.
    static void setStrict(bool strict);
    static bool strict();

private:
    friend struct detail::Access;
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace ui
