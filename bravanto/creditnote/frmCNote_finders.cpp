// The finders the credit-note window opens by default (the program database's finder library
// and the ERP finder library, each a fresh instance for one search) and its information card.
#include "frmCNote.h"

#include "bravanto/Globals.h"
#include "bravanto/shell/modGeneral_settings.h"
#include "bravanto/sidewindows/frmInfo.h"

#include "roravado/BV_APF.h"
#include "vevovado/SQLFinder.h"

namespace {
// Handed to the BV_APF searches below; the SQLFinder searches take a connection instead.
const QString kRegistry = QStringLiteral("Corvanel\\Bravanto");
}

// Session, globals and connections are read inside the lambdas, so each search uses their values
// at the time of the click, not those in force when this ran.
void frmCNote::Set_DefaultFinders() {
    // gkbCreditNote_Click takes a returned 0 as no choice and leaves the open note as it is.
    creditNoteFinder = [] {
        SQLFinder finder;
        QString user = currentSession().userId();
        bool own = modGeneral::Security_Switch(QStringLiteral("007"));
        bool winXP = g_bolWinXP;
        int engine = g_intEngine;
        finder.Find_CreditNote(currentSession(), quoteConnection(), winXP, engine, user, own);
        return long(finder.ResultID());
    };
    // The pair is customer number, then name; gkbCustomer_Click changes the customer only when the
    // number is not blank. findType must be a valid CustType value, such as the 1 that
    // lmeCustomer_Validate sets.
    customerFinder = [](int findType, const QString& seed) {
        BV_APF finder;
        finder.FindAP_Customer(currentSession(), kRegistry, g_bolWinXP, CustType(findType), seed);
        return QPair<QString, QString>(finder.Result1(), finder.Result2());
    };
    invoiceFinder = [](const QString& customer) {
        // Tested at each search: with g_cnnAccpac set the invoices are searched over that
        // connection, otherwise through the ERP finder library. Both paths hand back Result1, so
        // the caller sees no difference.
        if (g_cnnAccpac) {
            SQLFinder finder;
            bool winXP = g_bolWinXP;
            int engine = g_intEngine;
            int kind = eMSSAOEInvoice;
            QString seed = customer;
            finder.Find_SAOEInvoice(currentSession(), *g_cnnAccpac, winXP, engine, kind, seed);
            return finder.Result1();
        }
        BV_APF finder;
        finder.FindAP_OEInvoice(currentSession(), kRegistry, g_bolWinXP, customer);
        return finder.Result1();
    };
    shipToFinder = [](const QString& customer) {
        BV_APF finder;
        finder.FindAP_ShipToLocation(currentSession(), kRegistry, g_bolWinXP, customer);
        return QPair<QString, QString>(finder.Result1(), finder.Result2());
    };
    // Captures the window for its two buttons, so it must not be called after the window is gone.
    showInfo = [this](int mode, const QString& customer, const QString& shipTo) {
        frmInfo::Request request;
        request.CustomerDetails = mode;
        request.APCustomer = customer;
        request.CNShipTo = shipTo;
        // The mode also picks the button passed along: 7, sent by gkbDetCustomer_Click with an
        // empty ship-to, gives gkbDetCustomer; any other mode gives gkbDetShipToLoc.
        frmInfo::Show_Info(request, mode == 7 ? gkbDetCustomer : gkbDetShipToLoc);
    };
    locationFinder = [] {
        BV_APF finder;
        finder.FindAP_Location(currentSession(), kRegistry, g_bolWinXP);
        return QPair<QString, QString>(finder.Result1(), finder.Result2());
    };
}
