/*
 * Opens the setup library's windows and writes its default report lists, with the work itself left
 * to the form classes and to modDBSetup. The methods that show a window first copy the caller's
 * pWinXP into a modDBSetup global, then fill the form's public members, then run it modally. The
 * report methods differ only in the Create_INI function they pass the trimmed company id and the
 * report folder to.
 */
#include "Setup.h"

#include "frmAdmin.h"
#include "frmEngine.h"
#include "frmPassword.h"
#include "frmSetup.h"
#include "modDBSetup.h"

#include "platform/ui/Modal.h"

void Setup::Change_Password(bool& pWinXP, short& pDB, QString& pDatabase, QString& pUser) {
    modDBSetup::g_bolWinXP = pWinXP;
    frmPassword window;
    window.m_intDB = pDB;
    window.m_strDB = pDatabase;
    window.m_strUser = pUser;
    ui::showModal(window);
}

void Setup::Database_Setup(bool& pWinXP, bool& pConfigured) {
    modDBSetup::g_bolWinXP = pWinXP;
    frmSetup wizard;
    // Set before the wizard is shown; the sign-in below runs while the wizard exists but is still
    // hidden.
    wizard.m_bolConfig = pConfigured;
    if (pConfigured) {
        // The sign-in hands over to the wizard once the password is proved.
        frmAdmin admin;
        // A cancelled sign-in ends the call here, and the wizard is destroyed without having been
        // shown.
        if (ui::showModal(admin) != QDialog::Accepted) return;
    } else {
        wizard.unsetCursor();
    }
    ui::showModal(wizard);
}

WhichEngine Setup::Confirm_Engine(bool& pWinXP, QString& pDBName) {
    modDBSetup::g_bolWinXP = pWinXP;
    // The choice comes back through this global, which outlives the call. Without the reset,
    // closing the window would return the engine chosen the time before.
    modDBSetup::g_intChosenEngine = adodb::eDBNone;
    frmEngine window;
    window.m_strDBName = pDBName;
    ui::showModal(window);
    return WhichEngine(modDBSetup::g_intChosenEngine);
}

void Setup::Create_QuoteINI(QString& pAPName) {
    modDBSetup::Create_INIQuote(pAPName.trimmed(), modDBSetup::Report_Folder());
}
void Setup::Create_OverviewINI(QString& pAPName) {
    modDBSetup::Create_INIOverview(pAPName.trimmed(), modDBSetup::Report_Folder());
}
void Setup::Create_CustomerListrINI(QString& pAPName) {
    modDBSetup::Create_INICustomerList(pAPName.trimmed(), modDBSetup::Report_Folder());
}
void Setup::Create_ItemListNI(QString& pAPName) {
    modDBSetup::Create_INIItemList(pAPName.trimmed(), modDBSetup::Report_Folder());
}
void Setup::Create_WinLossINI(QString& pAPName) {
    modDBSetup::Create_INIWinLoss(pAPName.trimmed(), modDBSetup::Report_Folder());
}
void Setup::Create_LostReasonsINI(QString& pAPName) {
    modDBSetup::Create_INILostReasons(pAPName.trimmed(), modDBSetup::Report_Folder());
}
void Setup::Create_OrderINI(QString& pAPName) {
    modDBSetup::Create_INIOrder(pAPName.trimmed(), modDBSetup::Report_Folder());
}
void Setup::Create_CustomINI(QString& pAPName) {
    modDBSetup::Create_INICustom(pAPName.trimmed(), modDBSetup::Report_Folder());
}
void Setup::Create_ExpirationINI(QString& pAPName) {
    modDBSetup::Create_INIExpiration(pAPName.trimmed(), modDBSetup::Report_Folder());
}
void Setup::Create_BackOrderINI(QString& pAPName) {
    modDBSetup::Create_INIBackOrder(pAPName.trimmed(), modDBSetup::Report_Folder());
}
