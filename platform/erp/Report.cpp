/*
 * Keeps one selected report and the session it belongs to, and hands the finished request to that
 * session. A successful select() must come first: the other calls reach the session through
 * selected(), which refuses without one. Parameters and destination then gather in m_report until
 * print() records it.
 */
#include "Report.h"

#include <QRegularExpression>

namespace erp {

Session& Report::selected(const char* operation) {
    // Without a session there is no error list to write to, so this refusal is thrown directly.
    if (!m_session)
        throw Error(errViewFailed,
                    QString("The report cannot %1: no report is selected.").arg(operation));
    if (!m_session->isSignedOn()) m_session->fail("No user is signed on to the ERP.");
    return *m_session;
}

void Report::select(Session& session, const QString& reportId, const QString&) {
    // Cleared before any check, so a refused select leaves no report selected instead of the
    // previous one.
    m_session = nullptr;
    m_report = PrintedReport{};
    if (!session.isSignedOn()) session.fail("No user is signed on to the ERP.");
    // Checks the shape only: "AB_1[X.RPT]" passes, while "AB_1[]" and "A B[X.RPT]" are refused.
    static const QRegularExpression form(R"(^[A-Za-z0-9_]+\[[^\[\]]+\]$)");
    const QString id = reportId.trimmed();
    if (!form.match(id).hasMatch())
        session.fail(QString("The report \"%1\" does not exist.").arg(id));
    m_session = &session;
    m_report.reportId = id;
}

void Report::setParameter(const QString& name, const QString& value) {
    Session& s = selected("take a parameter");
    const QString key = name.trimmed().toUpper();
    if (key.isEmpty())
        s.fail(QString("The report %1 has no parameter \"\".").arg(m_report.reportId));
    for (auto& p : m_report.parameters) {
        if (p.first == key) {
            p.second = value;
            return;
        }
    }
    m_report.parameters.append({key, value});
}

void Report::setDestination(int destination) {
    selected("take a destination");
    m_report.destination = destination;
}

void Report::print(int mode) {
    Session& s = selected("print");
    m_report.mode = mode;
    // The report stays selected afterwards, so a second print() records it again with the same
    // parameters.
    s.recordPrint(m_report);
}

} // namespace erp
