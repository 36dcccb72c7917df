#pragma once
#include "ProductNames.h"

#include <QString>
#include <exception>
#include <functional>
#include <utility>

class QObject;
class QWidget;

namespace adodb {
class Connection;
struct ErrorEntry;
} // namespace adodb
namespace erp {
class Session;
}

// The three error reporters that every deliverable carries, each with its own titles: the
// general box, the ERP box (the session's error list, with the lock retry) and the database
// box (the connection's error list). Procedures never throw to their callers: they run their
// body through Reporter::run, which hands a failure to the fitting box and returns the
// procedure's default result.
namespace common {

// A write refused for what the database holds (another workstation is busy with the record,
// say): no failure, but a state the user is told in a box of its own title. Reporter::run shows
// it so and returns its fallback.
class Refusal : public std::exception {
public:
    Refusal(QString title, QString text) : m_title(std::move(title)), m_text(std::move(text)) {}
    const QString& title() const { return m_title; }
    const QString& text() const { return m_text; }
    const char* what() const noexcept override { return "refused"; }

private:
    QString m_title;
    QString m_text;
};

// The number and description of a caught failure, as the general box shows them: the run
// time's own for its errors (the database's and the ERP's among them), -1 for any other.
struct FailureText {
    long number = 0;
    QString description;
};
FailureText describeFailure(std::exception_ptr failure);

struct ReporterStyle {
    QString generalTitle = QStringLiteral("Bravanto Error");
    // Put before the procedure text ("BV Report."); empty in the main program.
    QString libraryPrefix;
    // Empty when the deliverable has no ERP box.
    QString erpTitle = kErpProductName + QStringLiteral(" Error");
    bool erpRetry = true;
    bool adoNumberLine = true;
    // Between the number and the description of the general box.
    QString numberSeparator = QStringLiteral("; ");
    // Whether the database box's procedure line carries libraryPrefix too.
    bool adoLibraryPrefix = true;
    // Whether the general box trims the description and the procedure text.
    bool trimMessengerTexts = true;
    // Set where a reporter without its session or connection fails itself: the general box then
    // shows that failure under the reporter's own name. Empty: the box shows what it was given.
    QString erpReporterName;
    QString adoReporterName;
};

// The texts of the boxes, exactly as shown.
QString messengerText(const ReporterStyle& style, long number, const QString& description,
                      const QString& information, const QString& procedure);
QString erpEntryText(const ReporterStyle& style, int priority, const QString& description,
                     const QString& procedure);
QString adoEntryText(const ReporterStyle& style, const adodb::ErrorEntry& entry,
                     const QString& procedure);

class Reporter {
public:
    using SessionSource = std::function<erp::Session*()>;
    using ConnectionSource = std::function<adodb::Connection*()>;

    Reporter(ReporterStyle style, SessionSource session, ConnectionSource connection);

    const ReporterStyle& style() const { return m_style; }

    // The general box; number 0 shows nothing.
    void errorMessenger(long number, const QString& description, const QString& information,
                        const QString& procedure) const;
    // Shows the session's error list (first three and last two entries) and clears it.
    // True when an entry says the database was locked and retry is below 3: the caller runs
    // the failing statement again.
    bool errorAccpac(long number, const QString& description, const QString& procedure,
                     int retry) const;
    // One box per entry of the connection's error list, which is cleared afterwards.
    void errorAdo(long number, const QString& description, const QString& procedure) const;

    // Hands a caught failure to the box that fits what failed. True when the body should run
    // again (an ERP lock met fewer than three times); retry counts those runs.
    bool report(std::exception_ptr failure, const QString& procedure, int& retry,
                const QString& information = QString()) const;

    // Hands any caught failure to the ERP box, as the procedures that work on the ERP report
    // every failure of theirs: one of the database or of the program leaves the ERP's list empty
    // and so shows in the general box. True when the body should run again (an ERP lock).
    bool reportToErp(std::exception_ptr failure, const QString& procedure, int& retry) const;

    // Any failure in the general box, whatever failed (the ERP's or the database's lists are
    // left as they are); a refusal, which is no failure, in its own.
    void reportInGeneralBox(std::exception_ptr failure, const QString& procedure,
                            const QString& information = QString()) const;

    // A failure of a procedure's named step: the general box with the step as its information,
    // then the connection's own list (the general box again when it is empty), except after an
    // overflow, a division by zero or an invalid property value.
    void reportStep(std::exception_ptr failure, const QString& procedure,
                    const QString& step) const;

    // A failure that no procedure caught, met by the program's last net: nothing can run again,
    // so an ERP lock is shown as the rest of the list is.
    void reportUncaught(std::exception_ptr failure, const QString& procedure) const;

    // Runs body; on failure reports it and returns fallback. An ERP lock re-runs the body,
    // at most three more times.
    template <class R, class F> R run(const QString& procedure, R fallback, F&& body) const {
        return runInformed(procedure, QString(), std::move(fallback), std::forward<F>(body));
    }
    // The same for a procedure without a result; false when it failed.
    template <class F> bool run(const QString& procedure, F&& body) const {
        return run(procedure, false, [&] {
            body();
            return true;
        });
    }
    // The same, the general box giving information about what the body was at.
    template <class F>
    bool runInformed(const QString& procedure, const QString& information, F&& body) const {
        return runInformed(procedure, information, false, [&] {
            body();
            return true;
        });
    }
    template <class R, class F>
    R runInformed(const QString& procedure, const QString& information, R fallback,
                  F&& body) const {
        return runReporting(std::move(fallback), std::forward<F>(body),
                            [&](std::exception_ptr failure, int& retry) {
                                return report(failure, procedure, retry, information);
                            });
    }

    // Runs body as run() does, every failure reported through the ERP box (reportToErp).
    template <class R, class F> R runErp(const QString& procedure, R fallback, F&& body) const {
        return runReporting(std::move(fallback), std::forward<F>(body),
                            [&](std::exception_ptr failure, int& retry) {
                                return reportToErp(failure, procedure, retry);
                            });
    }
    template <class F> bool runErp(const QString& procedure, F&& body) const {
        return runErp(procedure, false, [&] {
            body();
            return true;
        });
    }

    // Runs body once, every failure reported through the ERP box (reportToErp), and returns
    // false on failure. A lock is not run again: for procedures whose failing step ends them,
    // whatever the reporter answers.
    template <class F> bool runErpOnce(const QString& procedure, F&& body) const {
        try {
            body();
            return true;
        } catch (...) {
            int retry = 0;
            reportToErp(std::current_exception(), procedure, retry);
            return false;
        }
    }

    // Runs body; on failure shows it in the general box (no retry) and returns fallback.
    template <class R, class F>
    R runInGeneralBox(const QString& procedure, R fallback, F&& body) const {
        try {
            return body();
        } catch (...) {
            reportInGeneralBox(std::current_exception(), procedure);
            return fallback;
        }
    }
    template <class F> bool runInGeneralBox(const QString& procedure, F&& body) const {
        return runInGeneralBox(procedure, false, [&] {
            body();
            return true;
        });
    }

private:
    // True when the failure was a refusal, now shown in its own box.
    bool toldRefusal(std::exception_ptr failure, const QString& procedure) const;

    // Runs body until it succeeds or reportFailure, given each failure, says not to run again.
    template <class R, class F, class Report>
    static R runReporting(R fallback, F&& body, Report&& reportFailure) {
        int retry = 0;
        for (;;) {
            try {
                return body();
            } catch (...) {
                if (!reportFailure(std::current_exception(), retry)) return fallback;
            }
        }
    }

    bool showErpErrors(long number, const QString& description, const QString& procedure, int retry,
                       bool canRetry) const;

    ReporterStyle m_style;
    SessionSource m_session;
    ConnectionSource m_connection;
};

// A library's windows show a failure that leaves one of their handlers in the library's own
// boxes: each names its reporter when it is made, and the windows it opens show theirs so too.
void setWindowReporter(QWidget& window, Reporter reporter);
// The program's last net: shows a failure that left a handler of the receiver's window through
// the reporter that window names, else through general; the procedure line names the window
// and the control.
void reportUncaught(std::exception_ptr failure, const QObject* receiver, const Reporter& general);

} // namespace common
