/*
 * Turns caught failures into message boxes that name the procedure, and tells the caller whether
 * the failed body should run again. Reporter::report rethrows the exception to learn its type and
 * picks the refusal box, the ERP list, the database list or the general box; the other reporting
 * methods narrow or fix that choice. The ERP and database routes fall back on the general box when
 * they have no source or no entries, and clear a list once it is shown so that a later failure
 * does not repeat it. The retry count belongs to the caller and rises only for an ERP lock. A
 * window carries its own reporter as a child object, found again by walking up the parents from
 * the object where a failure arose.
 */
#include "ErrorReporting.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/erp/Error.h"
#include "platform/erp/Session.h"
#include "platform/runtime/Error.h"
#include "platform/ui/MsgBox.h"

#include <QWidget>

namespace common {
namespace {
const QString kBreak = QStringLiteral("\r\n\n");
const QString kIndent = QStringLiteral("\r\n\t   ");
const QString kContact = QStringLiteral("Please contact Corvanel if this error occurs frequently.");
const QString kDatabaseTitle = QStringLiteral("ADO Database Error");

QString procedureLine(const ReporterStyle& style, const QString& procedure) {
    return QStringLiteral("In Procedure: ") + style.libraryPrefix + procedure + QStringLiteral(".");
}

void show(const QString& text, const QString& title) {
    ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, title);
}

// The error shown when a reporter that needs a session or connection has none; built on first use
// and then shared.
const runtime::Error& missingSource() {
    static const runtime::Error missing = runtime::Error::standard(runtime::errObjectNotSet);
    return missing;
}
} // namespace

QString messengerText(const ReporterStyle& style, long number, const QString& description,
                      const QString& information, const QString& procedure) {
    // The style decides only about the description and the procedure; the information is trimmed
    // either way, and its paragraph is left out when blank. With trimming and the separator "; ",
    // number 5 and " Bad value " begin the text with "5; Bad value".
    const bool trim = style.trimMessengerTexts;
    QString text = QString::number(number) + style.numberSeparator +
                   (trim ? description.trimmed() : description) + kBreak;
    if (!information.trimmed().isEmpty())
        text += QStringLiteral("Information: ") + information.trimmed() + kBreak;
    text += procedureLine(style, trim ? procedure.trimmed() : procedure) + kBreak + kContact;
    return text;
}

QString erpEntryText(const ReporterStyle& style, int priority, const QString& description,
                     const QString& procedure) {
    return QString::number(priority) + QStringLiteral(": ") + description + kBreak +
           procedureLine(style, procedure) + kBreak + kContact;
}

QString adoEntryText(const ReporterStyle& style, const adodb::ErrorEntry& entry,
                     const QString& procedure) {
    QString text;
    // The driver's bracketed prefixes each stand on a line of their own.
    // A description without text has no pieces, not one empty one.
    const QStringList pieces =
        entry.description.isEmpty() ? QStringList() : entry.description.split(QLatin1Char(']'));
    // Splitting removes each "]", so it is put back on the pieces that open with "[".
    // "[Driver][Server]Login failed" gives "[Driver", "[Server" and "Login failed", shown as
    // "[Driver]", "[Server]" and "Login failed" on three lines.
    for (const QString& raw : pieces) {
        QString piece = raw.trimmed();
        if (piece.startsWith(QLatin1Char('['))) piece += QLatin1Char(']');
        text += piece + kIndent;
    }
    text += kIndent + QStringLiteral("(Source\t\t: ") + entry.source + QStringLiteral(")");
    if (style.adoNumberLine)
        text += kIndent + QStringLiteral("(Number\t\t: ") + QString::number(entry.number) +
                QStringLiteral(")");
    text += kIndent + QStringLiteral("(SQL State\t: ") + entry.sqlState + QStringLiteral(")");
    text += kIndent + QStringLiteral("(NativeError\t: ") + QString::number(entry.nativeError) +
            QStringLiteral(")");
    const QString prefix = style.adoLibraryPrefix ? style.libraryPrefix : QString();
    text += kBreak + QStringLiteral("In Procedure: ") + prefix + procedure +
            QStringLiteral(".\r\n") + kContact;
    return text;
}

Reporter::Reporter(ReporterStyle style, SessionSource session, ConnectionSource connection)
    : m_style(std::move(style)), m_session(std::move(session)),
      m_connection(std::move(connection)) {}

void Reporter::errorMessenger(long number, const QString& description, const QString& information,
                              const QString& procedure) const {
    if (number == 0) return;
    show(messengerText(m_style, number, description, information, procedure), m_style.generalTitle);
}

bool Reporter::errorAccpac(long number, const QString& description, const QString& procedure,
                           int retry) const {
    return showErpErrors(number, description, procedure, retry, true);
}

bool Reporter::showErpErrors(long number, const QString& description, const QString& procedure,
                             int retry, bool canRetry) const {
    // The source itself may be an empty function, and calling that would throw, so it is tested
    // before the call.
    erp::Session* session = m_session ? m_session() : nullptr;
    // With a reporter name in the style, the missing session is reported in place of the failure
    // that was handed in.
    if (!session && !m_style.erpReporterName.isEmpty()) {
        errorMessenger(missingSource().number(), missingSource().description(), QString(),
                       m_style.erpReporterName);
        return false;
    }
    if (!session || m_style.erpTitle.isEmpty()) {
        // Before a sign-on there is no list to show.
        errorMessenger(number, description, QString(), procedure);
        return false;
    }
    erp::ErrorList& list = session->errors();
    if (list.isEmpty()) {
        errorMessenger(number, description, QString(), procedure);
        return false;
    }
    bool again = false;
    const int count = list.count();
    for (int i = 0; i < count; ++i) {
        // Long lists are cut in the middle: of 8 entries, indexes 0 to 2 and 6 to 7 go on and 3 to
        // 5 are passed over. Up to 5 entries, none is left out.
        if (i >= 3 && i < count - 2) continue;
        const erp::ErrorEntry& entry = list.item(i);
        // A deliverable without the retry shows a lock like any other entry.
        if (canRetry && m_style.erpRetry && erp::isLockDescription(entry.description)) {
            // retry counts the re-runs already made, so 0, 1 and 2 ask for another and 3 does not:
            // the body runs four times at most. The loop goes on, so other entries of the list are
            // still shown.
            if (retry < 3) again = true;
            continue;
        }
        show(erpEntryText(m_style, entry.priority, entry.description, procedure), m_style.erpTitle);
    }
    // Emptied even when the body is to run again; otherwise the next attempt's failure would show
    // these entries once more and could take an old lock for a new one.
    list.clear();
    return again;
}

void Reporter::errorAdo(long number, const QString& description, const QString& procedure) const {
    adodb::Connection* connection = m_connection ? m_connection() : nullptr;
    if (!connection && !m_style.adoReporterName.isEmpty()) {
        errorMessenger(missingSource().number(), missingSource().description(), QString(),
                       m_style.adoReporterName);
        return;
    }
    if (!connection || connection->errors().isEmpty()) {
        errorMessenger(number, description, QString(), procedure);
        return;
    }
    // Taken by value, so the loop does not depend on the connection's own list while the boxes are
    // open.
    const adodb::ErrorList entries = connection->errors();
    for (const adodb::ErrorEntry& entry : entries)
        show(adoEntryText(m_style, entry, procedure), kDatabaseTitle);
    connection->clearErrors();
}

bool Reporter::report(std::exception_ptr failure, const QString& procedure, int& retry,
                      const QString& information) const {
    // The handlers go from the special to the general. ERP and database errors are runtime errors
    // too, so their handlers must stand before that of runtime::Error, or the general box would
    // take them and their lists would never be shown. Only the general box uses information.
    try {
        std::rethrow_exception(failure);
    } catch (const Refusal& r) {
        show(r.text(), r.title());
    } catch (const erp::Error& e) {
        if (errorAccpac(e.number(), e.description(), procedure, retry)) {
            // Counted here and not in errorAccpac, which takes retry by value; without this the
            // limit would never be reached.
            ++retry;
            return true;
        }
    } catch (const adodb::Error& e) {
        errorAdo(e.number(), e.description(), procedure);
    } catch (const runtime::Error& e) {
        errorMessenger(e.number(), e.description(), information, procedure);
    } catch (const std::exception& e) {
        // An exception without a number gets -1, not 0, because errorMessenger shows nothing for
        // 0.
        errorMessenger(-1, QString::fromLocal8Bit(e.what()), information, procedure);
    } catch (...) {
        errorMessenger(-1, QStringLiteral("Unknown error"), information, procedure);
    }
    return false;
}

bool Reporter::reportToErp(std::exception_ptr failure, const QString& procedure, int& retry) const {
    // This rethrow only sorts out refusals, which have a title of their own; any other failure
    // falls through the empty handler to the ERP box below.
    try {
        std::rethrow_exception(failure);
    } catch (const Refusal&) {
        return report(failure, procedure, retry);
    } catch (...) {
    }
    const FailureText f = describeFailure(failure);
    if (!errorAccpac(f.number, f.description, procedure, retry)) return false;
    ++retry;
    return true;
}

FailureText describeFailure(std::exception_ptr failure) {
    // The runtime handler comes first because it alone can give a number; placed after
    // std::exception it could be passed by and the number lost.
    try {
        std::rethrow_exception(failure);
    } catch (const runtime::Error& e) {
        return {e.number(), e.description()};
    } catch (const std::exception& e) {
        return {-1, QString::fromLocal8Bit(e.what())};
    } catch (...) {
    }
    return {-1, QStringLiteral("Unknown error")};
}

// A refusal is told in its own box, wherever it is caught.
bool Reporter::toldRefusal(std::exception_ptr failure, const QString& procedure) const {
    try {
        std::rethrow_exception(failure);
    } catch (const Refusal&) {
        // A throwaway count: a refusal never asks for another run, so neither it nor report's
        // result is needed.
        int retry = 0;
        report(failure, procedure, retry);
        return true;
    } catch (...) {
    }
    return false;
}

void Reporter::reportInGeneralBox(std::exception_ptr failure, const QString& procedure,
                                  const QString& information) const {
    if (toldRefusal(failure, procedure)) return;
    const FailureText f = describeFailure(failure);
    errorMessenger(f.number, f.description, information, procedure);
}

void Reporter::reportStep(std::exception_ptr failure, const QString& procedure,
                          const QString& step) const {
    if (toldRefusal(failure, procedure)) return;
    const FailureText f = describeFailure(failure);
    errorMessenger(f.number, f.description, step, procedure);
    // Arithmetic and property failures are the program's own: no database list follows them.
    if (f.number == runtime::errOverflow || f.number == runtime::errDivisionByZero ||
        f.number == runtime::errInvalidPropertyValue)
        return;
    errorAdo(f.number, f.description, procedure);
}

void Reporter::reportUncaught(std::exception_ptr failure, const QString& procedure) const {
    try {
        std::rethrow_exception(failure);
    } catch (const erp::Error& e) {
        // With canRetry false the retry argument is not looked at, and a lock entry gets a box
        // instead of being passed over for a re-run that will not come.
        showErpErrors(e.number(), e.description(), procedure, 0, false);
        return;
    } catch (...) {
    }
    int retry = 0;
    // The result can be dropped: ERP errors, the only ones for which report asks for another run,
    // have returned above.
    report(failure, procedure, retry);
}

namespace {

// Held by a window for the failures that leave its handlers.
class WindowReporter : public QObject {
    Q_OBJECT
public:
    // The window becomes the parent, so Qt deletes this object together with it.
    WindowReporter(QWidget& window, Reporter reporter)
        : QObject(&window), m_reporter(std::move(reporter)) {}
    const Reporter& reporter() const { return m_reporter; }

private:
    Reporter m_reporter;
};

bool isOwnWindow(const QObject* object) {
    const auto* widget = qobject_cast<const QWidget*>(object);
    // A pop-up menu stands for the window it drops from.
    return widget && widget->isWindow() && widget->windowType() != Qt::Popup;
}

// "window.control" of the receiver, by the names the program gave them (Qt's own parts of a
// control are named "qt_...").
QString uncaughtProcedure(const QObject* receiver) {
    // The first named object on the way up is kept as the control, and named containers between it
    // and the window are passed over. For "cmdSave" in "fraTop" on window "frmQuote" the result is
    // "frmQuote.cmdSave"; for the window itself it is "frmQuote".
    QString control;
    for (const QObject* o = receiver; o; o = o->parent()) {
        const QString name = o->objectName();
        // A window without a name is passed over too, and the search goes on to the window that
        // owns it.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
        if (isOwnWindow(o)) return control.isEmpty() ? name : name + '.' + control;
        if (control.isEmpty()) control = name;
    }
    // Reached when no named window was met, or when receiver is null, which gives "Unknown".
    return control.isEmpty() ? QStringLiteral("Unknown") : control;
}

} // namespace

void setWindowReporter(QWidget& window, Reporter reporter) {
    // Not kept or deleted here, since the window owns it.
    new WindowReporter(window, std::move(reporter));
}

void reportUncaught(std::exception_ptr failure, const QObject* receiver, const Reporter& general) {
    Reporter reporter = general; // a copy: the window may go while its box is shown
    // The nearest object that holds a reporter wins, so a dialog without one uses that of the
    // window it belongs to. A null receiver skips the loop and leaves the general reporter.
    for (const QObject* o = receiver; o; o = o->parent()) {
        // Direct children only: a deeper search from an outer window could pick up the reporter of
        // another window nested in it.
        if (const auto* named =
                o->findChild<const WindowReporter*>(QString(), Qt::FindDirectChildrenOnly)) {
            reporter = named->reporter();
            break;
        }
    }
    // The procedure text is built before the call, so the receiver and its parents are no longer
    // needed once a box is open.
    reporter.reportUncaught(failure, uncaughtProcedure(receiver));
}

} // namespace common

#include "ErrorReporting.moc"
