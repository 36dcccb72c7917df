#pragma once
#include "Session.h"

#include <QString>

namespace erp {

// The ERP's report object: selects one of the ERP's own reports, takes its parameters and
// destination and prints it. The ERP here renders nothing; each print is recorded in the
// session (Session::printedReports). Refusals add an entry to the session's error list and
// throw erp::Error. The session must outlive the report object.
class Report {
public:
    // Selects a report by its id, "NAME[FILE.RPT]" (for example
    // "OEPICKORDER1[OEPICKORDER1.RPT]"); options are accepted and unused.
    void select(Session& session, const QString& reportId, const QString& options = QString());
    // Sets a parameter of the selected report by name (letter case ignored) to a text.
    void setParameter(const QString& name, const QString& value);
    // Where the report goes (1 printer, 4 preview, ...).
    void setDestination(int destination);
    // Prints the selected report with its parameters; mode is the ERP's print argument.
    void print(int mode = 1);

private:
    Session& selected(const char* operation);

    Session* m_session = nullptr;
    PrintedReport m_report;
};

} // namespace erp
