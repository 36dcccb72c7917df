#pragma once

// The direct connection to the ERP company's own database (engine 1 only).
namespace modGeneral {

// Sets g_cnnAccpac to an open connection through the data source named like the ERP company,
// with the slot's stored database login; leaves it not set on engine 2 and after a failure
// (shown in the general box).
void Open_AccpacDBConnection();

} // namespace modGeneral
