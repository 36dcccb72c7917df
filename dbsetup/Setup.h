#pragma once
#include "platform/db/Types.h"

#include <QString>

// The engine of a company's quote database: eDBNone 0, eDBSQLServer 1 (PostgreSQL here),
// eDBPervasive 2 (SQLite here).
using WhichEngine = adodb::Engine;

// The setup library's public class. It keeps nothing between calls: callers make one, call one
// method and let it go. The methods that show a window return when it has closed.
class Setup {
public:
    // Shows the change-password window for a user of company slot pDB (1-5).
    void Change_Password(bool& pWinXP, short& pDB, QString& pDatabase, QString& pUser);
    // Shows the company setup wizard, behind the administrator sign-in once a company is
    // configured (pConfigured: the product key's "Configured").
    void Database_Setup(bool& pWinXP, bool& pConfigured);
    // Asks which engine holds the named database; eDBNone when the window closed without a
    // choice.
    WhichEngine Confirm_Engine(bool& pWinXP, QString& pDBName);

    // Write the default report list of one kind for the company (id trimmed) into the
    // report folder, replacing a file of that name.
    void Create_QuoteINI(QString& pAPName);
    void Create_OverviewINI(QString& pAPName);
    void Create_CustomerListrINI(QString& pAPName);
    void Create_ItemListNI(QString& pAPName);
    void Create_WinLossINI(QString& pAPName);
    void Create_LostReasonsINI(QString& pAPName);
    void Create_OrderINI(QString& pAPName);
    void Create_CustomINI(QString& pAPName);
    void Create_ExpirationINI(QString& pAPName);
    void Create_BackOrderINI(QString& pAPName);
};
