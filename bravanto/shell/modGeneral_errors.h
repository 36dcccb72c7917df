#pragma once
#include "common/ErrorReporting.h"

#include <QString>
#include <exception>

class QObject;

// The program's three error reporters and the helper every procedure runs its body through.
namespace modGeneral {

// The general box, titled "Bravanto Error"; number 0 shows nothing.
void ErrorMessenger(long number, const QString& description, const QString& information,
                    const QString& procedure);
// The ERP box over g_objSession's error list. True: run the failing statement again (the
// caller adds 1 to retry).
bool ErrorACCPAC(long number, const QString& description, const QString& procedure, int retry);
// The database box over g_cnnBV's error list.
void ErrorADO(long number, const QString& description, const QString& procedure);

// The main program's reporter: runs a procedure's body and reports what fails in it.
//   return modGeneral::reporter().run("modGeneral.Check_Terms", false, [&] { ... });
const common::Reporter& reporter();
// The same reporter for work on a connection that is not the program's yet (a sign-on's new
// one): its database box shows that connection's error list.
common::Reporter reporterFor(adodb::Connection& connection);

// The program's last net (ui::Application): a failure that left a handler of a window is shown
// in an error box (a library's window shows it in its library's) and the program goes on.
void Report_Uncaught(std::exception_ptr failure, QObject* receiver);

} // namespace modGeneral
