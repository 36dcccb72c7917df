// A line's item data and taxes from the ERP: description, category, price list, location, unit,
// price, cost, and the tax classes and rates of the customer's authorities.
#include "frmCNote.h"

#include "CNTotals.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/pricing/modGeneral_pricing.h"
#include "bravanto/quotedata/QuoteStore.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "editbox/TeskEditbox.h"
#include "platform/erp/Filter.h"
#include "platform/erp/View.h"

namespace {

void clearTaxes(adodb::Recordset& line) {
    for (int n = 1; n <= 5; ++n) {
        line.setValue("TaxClass" + QString::number(n), 0);
        line.setValue("TaxIncl" + QString::number(n), false);
        line.setValue("TRate" + QString::number(n), 0.0);
    }
}

// The item category rule: a quota customer gets no "TCI" items, any other no "NTC" items.
bool categoryAllowed(const QString& category, bool quotaCustomer) {
    return category != (quotaCustomer ? "TCI" : "NTC");
}

// The company's price list for items without a default one.
QString defaultPriceList() {
    if (!g_rsDefaults.isOpen() || g_rsDefaults.eof() || g_rsDefaults.bof()) return {};
    return g_rsDefaults.value("idPriceList").toString().trimmed();
}

} // namespace

bool frmCNote::Get_ItemInfo(const QString& item) {
    adodb::Recordset& line = m_rsDetailNote;
    return modGeneral::reporter().run("frmCNote.Get_ItemInfo", false, [&] {
        // The quote open in the quote window has nothing to do with the note's prices.
        modGeneral::PricingWithoutQuote noQuote;
        erp::Session& session = currentSession();
        auto view = session.openView("IC0310", "IC");
        view->put("ITEMNO", modGeneral::Remove_Separators(item.trimmed()));
        view->put("INACTIVE", 0);
        // An item made inactive since it was sold can still be credited.
        if (!view->read()) return false;
        const QString customer = m_rsCreditNote.value("CustNumber").toString().trimmed();
        QString currency = modGeneral::Return_CustCurCode(customer).trimmed();
        const bool quota = quotestore::defaultsInt("Configure") == 2 &&
                           modGeneral::Get_QuotaCustomer(lmeCustomer->text().trimmed());
        const QString category = view->get("CATEGORY").toString().trimmed();
        if (!categoryAllowed(category, quota)) {
            for (const char* c : {"ItemNum", "ItemDesc", "Category", "PriceList", "Location"})
                line.setValue(c, QString(""));
            for (const char* c : {"QtyShipped", "QtyReturn"})
                line.setValue(c, 0.0);
            line.setValue("CNUnit", QString(""));
            line.setValue("ConvFactor", 0.0);
            line.setValue("CNPrice", 0.0);
            line.setValue("ItemCost", 0.0);
            clearTaxes(line);
            return false;
        }
        const QString itemNo = view->get("ITEMNO").toString().trimmed();
        line.setValue("ItemNum", itemNo);
        line.setValue("ItemDesc", view->get("DESC").toString().trimmed());
        line.setValue("Category", category);
        QString priceList = view->get("DEFPRICLST").toString().trimmed();
        if (priceList.isEmpty()) priceList = defaultPriceList();
        line.setValue("PriceList", priceList);
        const QString location = modGeneral::Return_DefaultLocation(itemNo);
        line.setValue("Location", location);
        line.setValue("QtyShipped", 0.0);
        line.setValue("QtyReturn", 0.0);
        modGeneral::bvPriceLine priceLine;
        const QString unit =
            modGeneral::Return_BaseUnit(itemNo, priceList, currency, true, QString(), priceLine);
        line.setValue("CNUnit", unit);
        line.setValue("ConvFactor", cnotes::fourPlaces(modGeneral::Return_APFactor(itemNo, unit)));
        // Without a pricing unit the old item's price would be a wrong price: it goes.
        double price = 0;
        if (!unit.isEmpty()) {
            QString list = priceList;
            price = modGeneral::Return_BasePrice(
                itemNo, list, currency, modGeneral::Return_CustType(customer), 0, priceLine);
        }
        line.setValue("CNPrice", price);
        line.setValue("ItemCost", price > 0 ? cnotes::fourPlaces(modGeneral::Return_CostPrice(
                                                  itemNo, location, unit,
                                                  short(view->get("COSTMETHOD").toInt())))
                                            : -1.0);
        Get_ItemTaxes();
        return true;
    });
}

void frmCNote::Get_ItemTaxes() {
    adodb::Recordset& line = m_rsDetailNote;
    // A typed line's taxes are never included in its price: its flags stay as cleared here.
    clearTaxes(line);
    modGeneral::reporter().run("frmCNote.Get_ItemTaxes", [&] {
        erp::Session& session = currentSession();
        auto customer = session.openView("AR0024", "AR");
        customer->put("IDCUST", m_rsCreditNote.value("CustNumber").toString().trimmed());
        if (!customer->read()) return;
        auto group = session.openView("TX0003", "TX");
        group->put("GROUPID", customer->get("CODETAXGRP").toString().trimmed());
        if (!group->read()) return;
        auto taxes = session.openView("IC0330", "IC");
        taxes->init();
        taxes->order(0);
        taxes->browse(erp::filterTerm("ITEMNO", "=", line.value("ItemNum").toString().trimmed()),
                      true);
        while (taxes->fetch()) {
            const QString authority = taxes->get("AUTHORITY").toString().trimmed();
            for (int n = 1; n <= 5; ++n) {
                const QString p = QString::number(n);
                if (group->get("AUTHORITY" + p).toString().trimmed() != authority) continue;
                const QString taxClass = taxes->get("SALESTAXCL").toString().trimmed();
                line.setValue("TaxClass" + p, taxClass.toInt());
                line.setValue("TRate" + p, cnotes::fourPlaces(modGeneral::Return_TaxRate(
                                               group->get("AUTHORITY" + p).toString(),
                                               customer->get("TAXSTTS" + p).toString().trimmed(),
                                               taxClass)));
            }
        }
    });
}
