#pragma once
#include "platform/db/Connection.h"
#include "platform/db/Types.h"
#include "platform/erp/Session.h"

#include <memory>

// The one owner of the program's signed-on state (g_objSession, g_cnnBV, g_cnnAccpac,
// g_intEngine, g_intDBIndex and what belongs to the signed-on company). The sign-on and the
// switch hand what they opened over here; the program's end, the switch and the tests release it
// here. Nothing else sets or clears that state.
namespace signedOn {

// What one sign-on opened for a company and user, before it is the program's.
struct State {
    std::unique_ptr<adodb::Connection> connection; // the quote database, open
    std::unique_ptr<erp::Session> session;         // signed on
    int engine = adodb::eDBNone;
    short dbIndex = 0; // position of the company slot minus 1
};

// Makes state the program's signed-on state; what was signed on before is released first.
void takeOver(State state);

// Ends the signed-on state, in this order: the open quote's lines, the company's settings row,
// the option lists and ERP option flags, the quote database (closed), the ERP session (signed
// off), the direct ERP database connection; engine none and slot index 0. Releasing what is
// not there does nothing.
void release();

} // namespace signedOn
