// The customer's credit, overdue invoices and customer level.
#include "frmMain.h"

#include "bravanto/quotedata/QuoteStore.h"

#include "bravanto/Globals.h"
#include "bravanto/lookups/modGeneral_lookups.h"
#include "bravanto/quotedata/modGeneral_customer.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "platform/erp/Filter.h"
#include "platform/runtime/Null.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ShownText.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <map>
#include <memory>

namespace {

// A view and the views it is composed with, in order; "" is an empty place.
struct Composition {
    // Key under which ComposedViews files the opened view, so an id appears once in a table.
    const char* view;
    // An initializer_list only refers to its elements and does not own them. The tables are
    // therefore namespace constants, whose elements live as long as the program.
    std::initializer_list<const char*> with;
};

// Every id named in a list must also have its own row in the same table, because composing looks
// the id up among the views that table opened. The order inside a list is the order handed to
// compose.
const Composition kARInvoices[] = {{"AR0031", {"AR0032"}},
                                   {"AR0032", {"AR0031", "AR0033", "AR0034", ""}},
                                   {"AR0033", {"AR0032", "AR0031", ""}},
                                   {"AR0034", {"AR0032"}}};
const Composition kARReceipts[] = {{"AR0041", {"AR0042"}},
                                   {"AR0042", {"AR0041", "AR0043", "AR0044", ""}},
                                   {"AR0043", {"AR0042"}},
                                   {"AR0044", {"AR0042", "AR0045", ""}},
                                   {"AR0045", {"AR0044"}}};
// Used for the releases that oeCounted accepts and laterOE does not: 53A, 54A and 55A.
const Composition kOrders55[] = {{"OE0520", {"OE0500", "OE0680", "OE0180", "", "", ""}},
                                 {"OE0500", {"OE0520", "", "", ""}},
                                 {"OE0680", {"OE0520", "OE0500"}},
                                 {"OE0180", {"OE0520", "OE0500"}}};
const Composition kInvoices55[] = {{"OE0420", {"OE0400", "OE0660", "OE0160", "", "", ""}},
                                   {"OE0400", {"OE0420", "", "", ""}},
                                   {"OE0660", {"OE0420"}},
                                   {"OE0160", {"OE0420"}}};
// Used for 56A and 60A. The empty second place of OE0520 has to stay: dropping it would move
// OE0180 and the views after it one place forward.
const Composition kOrders60[] = {
    {"OE0520", {"OE0500", "", "OE0180", "OE0740", "OE0526", "OE0522"}},
    {"OE0500", {"OE0520", "OE0501", "OE0503", "OE0502", "OE0508", "OE0507"}},
    {"OE0740", {"OE0520"}},
    {"OE0526", {"OE0520"}},
    {"OE0522", {"OE0520"}},
    {"OE0180", {"OE0520", "OE0500"}},
    {"OE0508", {"OE0500"}},
    {"OE0507", {"OE0500"}},
    {"OE0501", {"OE0500"}},
    {"OE0503", {"OE0500"}},
    {"OE0502", {"OE0500", "OE0504", "OE0506"}},
    {"OE0504", {"OE0502"}},
    {"OE0506", {"OE0502"}}};
const Composition kInvoices60[] = {{"OE0420", {"OE0400", "", "OE0160", "", "", ""}},
                                   {"OE0400", {"OE0420", "", "", ""}},
                                   {"OE0160", {"OE0420"}}};

// Views opened and composed together; they close when the set goes.
class ComposedViews {
public:
    // Taking the table by reference to an array lets the compiler deduce N, so the loops know the
    // number of rows. An exception part of the way leaves no half-built set behind: the views
    // already in the map are destroyed with it.
    template <std::size_t N> ComposedViews(const char* module, const Composition (&table)[N]) {
        erp::Session& session = currentSession();
        m_session = &session;
        for (const Composition& c : table)
            m_views[c.view] = session.openView(QLatin1String(c.view), module);
        // Composing needs a second pass because the rows refer to each other in both directions:
        // AR0031 names AR0032, which is opened after it. An id without a row makes at() throw
        // std::out_of_range.
        for (const Composition& c : table) {
            QList<erp::View*> with;
            // An empty place becomes a null pointer, so the views after it keep their positions.
            // The list of OE0500 in the 55 tables, for example, becomes OE0520 and three nulls.
            for (const char* id : c.with)
                with << (*id ? m_views.at(id).get() : nullptr);
            m_views.at(c.view)->compose(with);
        }
    }
    // Throws std::out_of_range for an id that is not in the table, rather than adding an empty
    // entry as the map's own operator would.
    erp::View& operator[](const char* id) { return *m_views.at(id); }
    void endBrowses() {
        for (auto& [id, view] : m_views)
            view->cancel();
    }
    // Still usable: open in the session signed on now (a session that signed off or went
    // closed them).
    bool usable() const {
        // The stored address is only compared, never followed, so the test works after that
        // session object is gone. One closed view is enough to make the whole set unusable, since
        // the views work as a composed group.
        if (m_session != g_objSession.get()) return false;
        return std::all_of(m_views.begin(), m_views.end(),
                           [](const auto& v) { return v.second->isOpen(); });
    }

private:
    const erp::Session* m_session = nullptr;
    std::map<QString, std::unique_ptr<erp::View>> m_views;
};

} // namespace

// Opening a composed set costs the ERP more than the check's reads: each set is opened once and
// used again by the next check while its session stays signed on.
struct frmMain::CreditViews {
    // The address of a table identifies its set. Two tables of the same module, such as the AR
    // invoices and the AR receipts, therefore get separate sets.
    std::map<const void*, std::unique_ptr<ComposedViews>> sets; // by composition table

    template <std::size_t N> ComposedViews& of(const char* module, const Composition (&table)[N]) {
        // The first request for a table creates an empty slot here. References into a std::map
        // survive later insertions, so countOrders can go on using the order views while the
        // invoice set is added.
        std::unique_ptr<ComposedViews>& set = sets[table];
        if (!set || !set->usable()) {
            set.reset(); // the old views close before the new ones open
            // If opening throws, the slot stays empty and the next check tries again.
            set = std::make_unique<ComposedViews>(module, table);
        }
        return *set;
    }
    // A browse a check stopped part of the way would keep its read of the ERP open until the
    // next check: the kept views end theirs with each check.
    void endBrowses() {
        // A slot is empty when its set failed to open, and a set from an ended session has views
        // that may be closed. Both are passed over.
        for (auto& [table, set] : sets)
            if (set && set->usable()) set->endBrowses();
    }
};

namespace {

QString customerFilter(const QString& customer) {
    return erp::FilterBuilder().equals(QStringLiteral("IDCUST"), customer.trimmed()).text();
}

// Adds a field of the customer's entries in every unposted batch (status 1 or 7).
double unpostedTotal(ComposedViews& views, const char* batches, const char* entries,
                     const char* status, const char* amount, const QString& customer) {
    // The total builds up across batches: entries of 100 and 50 in one batch and 25 in another
    // give 175. With no matching batch or entry the result is 0.
    double total = 0;
    views[batches].browse(erp::FilterBuilder().addAnyOf(status, {1, 7}).text(), true);
    while (views[batches].fetch()) {
        // The entries are browsed afresh for each batch fetched. The composition ties them to the
        // current batch, so this filter needs to name only the customer.
        views[entries].browse(customerFilter(customer), true);
        while (views[entries].fetch())
            total += runtime::toNumber(views[entries].get(amount));
        // Ends the browse over this batch's entries before the outer loop moves on to another
        // batch.
        views[entries].cancel();
    }
    return total;
}

// Fetch_CIGLevel puts the AR release through the same list, so a change here affects both the
// order figures and the customer level.
bool oeCounted(const QString& release) {
    return QStringList{"53A", "54A", "55A", "56A", "60A"}.contains(release);
}

// Chooses between the 55 and the 60 composition tables; it is asked only about releases that
// oeCounted has accepted.
bool laterOE(const QString& release) {
    return release == QStringLiteral("56A") || release == QStringLiteral("60A");
}

} // namespace

// Fills the credit figures in g_udtQuote, then shows the result in lblCredit and the approval
// state in lblMain[4]. A customer number leads to the customer's own limit and debts. Without one,
// a positive customerId leads to the limit of its customer group, with no debts counted. Unless
// ccDoCredit is 1, neither the figures nor the labels are touched.
void frmMain::Get_CreditInfo(const QString& customerNumber, int customerId) {
    if (quotestore::defaultsInt("ccDoCredit") != 1) return;
    bvQuoteInformation& q = g_udtQuote;
    const QString customer = customerNumber.trimmed();
    // A return inside this lambda ends only the reading of figures. The calculation and the
    // display further down still run, as long as run reports success.
    const bool ok = modGeneral::reporter().run(QStringLiteral("frmMain.Get_CreditInfo"), [&] {
        const auto clear = [&] {
            q.CreditLimit = q.BalanceDue = q.ARInvoicesPending = q.ARReceiptsPending =
                q.OEOrdersOpen = q.OEInvoicesPending = q.CreditUsed = 0;
        };
        if (customer.isEmpty()) {
            if (customerId <= 0) return;
            clear();
            // A customer without an ERP number has no balance, invoices or orders to read there,
            // so the figures stay 0 and the whole group limit is available.
            const QString group = modGeneral::Return_BVCustomerGroup(customerId);
            auto view = modGeneral::Read_ERPRecord("AR0025", "AR", {{"IDGRP", group}});
            if (!view) return;
            // A single-currency company keeps its limit in the first slot, so no currency code is
            // compared.
            if (currentSession().company().multicurrency == 0) {
                q.CreditLimit = runtime::toNumber(view->get("AMCRLMCUR1"));
                return;
            }
            // The group holds up to five limits, each paired with a currency code by its number:
            // if CDCRLMCUR3 matches the quote's currency, the limit comes from AMCRLMCUR3. With no
            // match the limit stays 0.
            for (int n = 1; n <= 5; ++n) {
                const QString code = QStringLiteral("CDCRLMCUR%1").arg(n);
                if (!view->hasField(code)) continue;
                if (runtime::toText(view->get(code)).trimmed() == q.quCurCode.trimmed()) {
                    q.CreditLimit =
                        runtime::toNumber(view->get(QStringLiteral("AMCRLMCUR%1").arg(n)));
                    return;
                }
            }
            return;
        }
        // Must come before the reads. countOrders adds to its two figures, so without this a
        // second check would count the orders twice. It also makes a check that is switched off,
        // or a customer not found, count as 0.
        clear();
        showStatus("Fetching customer credit information, AR Balance...");
        if (auto view = modGeneral::Read_ERPRecord("AR0024", "AR", {{"IDCUST", customer}})) {
            q.CreditLimit = runtime::toNumber(view->get("AMTCRLIMT"));
            q.BalanceDue = runtime::toNumber(view->get("AMTBALDUET"));
        }
        if (quotestore::defaultsInt("ccARInvoice") == 1) {
            showStatus("Fetching customer credit information, AR Invoices (please be patient)...");
            ComposedViews& views = creditViews().of("AR", kARInvoices);
            q.ARInvoicesPending =
                unpostedTotal(views, "AR0031", "AR0032", "BTCHSTTS", "AMTNETTOT", customer);
        }
        if (quotestore::defaultsInt("ccARReceipt") == 1) {
            showStatus("Fetching customer credit information, AR Receipts (please be patient)...");
            ComposedViews& views = creditViews().of("AR", kARReceipts);
            q.ARReceiptsPending =
                unpostedTotal(views, "AR0041", "AR0042", "BATCHSTAT", "AMTPAYMTC", customer);
        }
        // On a release outside the list the order figures stay 0 and the other parts of the credit
        // still count.
        if (quotestore::defaultsInt("ccOEOrder") == 1 && oeCounted(m_strOEVersion))
            countOrders(customer);
    });
    // Runs after a failed check too, since that is when a browse is most likely to be left part of
    // the way. It has its own error handling, so a failure here does not change ok. The pointer is
    // null until some check has asked for a composed set.
    if (m_creditViews)
        modGeneral::reporter().run(QStringLiteral("frmMain.Get_CreditInfo"),
                                   [&] { m_creditViews->endBrowses(); });
    // After a failure the labels keep what they showed before, rather than a result worked out
    // from incomplete figures.
    if (!ok) return;
    showStatus("Calculating the customer credit details...");
    // Receipts not yet posted lower the debt. With pending invoices of 200, a balance of 1000,
    // order invoices of 300, open orders of 500 and receipts of 400, 1600 is used; a limit of 2000
    // leaves 400 available.
    q.CreditUsed = q.ARInvoicesPending + q.BalanceDue + q.OEInvoicesPending + q.OEOrdersOpen -
                   q.ARReceiptsPending;
    q.CreditAvailable = q.CreditLimit - q.CreditUsed;
    modGeneral::reporter().run(QStringLiteral("frmMain.Get_CreditInfo"), [&] {
        QString text = modGeneral::Display_AccpacCurrency(q.CreditAvailable, q.quCurCode, true);
        if (currentSession().company().multicurrency != 0) text += ' ' + q.quSourceCurr;
        lblCredit->setText(text);
    });
    QPalette colours = lblCredit->palette();
    // Exactly 0 available still counts as within the limit; only a negative amount turns the label
    // red. The normal colours are set again here because the label may still be red from the
    // customer before.
    if (q.CreditAvailable >= 0) {
        colours.setColor(QPalette::Window, palette().color(QPalette::Button));
        colours.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
    } else {
        colours.setColor(QPalette::Window, QColor(255, 0, 0));
        colours.setColor(QPalette::WindowText, QColor(255, 255, 255));
        showStatus("Customer " + customer +
                   " is over their Credit Limit. Credit approval will be required.");
    }
    ui::showPalette(*lblCredit, colours);
    QPalette approval = lblMain[4]->palette();
    // The first case that applies wins: a recorded approver is named, otherwise automatic approval
    // leaves the label blank, otherwise a manual check is asked for in red. The amount available
    // plays no part in this choice.
    if (!q.quCrApproval.trimmed().isEmpty()) {
        approval.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
        lblMain[4]->setText("Approved by: " + q.quCrApproval.trimmed());
    } else if (quotestore::defaultsInt("ccCreditAuto") == 1) {
        approval.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
        lblMain[4]->clear();
    } else {
        approval.setColor(QPalette::WindowText, QColor(255, 0, 0));
        lblMain[4]->setText("Manual Credit Check Required.");
    }
    ui::showPalette(*lblMain[4], approval);
}

// Open orders and the invoices of completed orders of the customer, in key order 3 (the
// incomplete orders first) up to the first order that is closed. The ERP passes only the
// customer's orders: key order 3 puts every incomplete order before the closed ones, so the
// figures are those of a scan of all orders. The invoice views are opened for the first
// completed order.
void frmMain::countOrders(const QString& customer) {
    // Adds to OEOrdersOpen and OEInvoicesPending without resetting them, so the caller has to
    // clear both first.
    bvQuoteInformation& q = g_udtQuote;
    showStatus("Fetching customer credit information, OE Orders/Invoices (please be patient)...");
    const bool later = laterOE(m_strOEVersion);
    CreditViews& kept = creditViews();
    ComposedViews& orders = later ? kept.of("OE", kOrders60) : kept.of("OE", kOrders55);
    ComposedViews* invoices = nullptr;
    erp::View& order = orders["OE0520"];
    order.init();
    order.order(3);
    order.browse(erp::FilterBuilder().equals("CUSTOMER", customer).text(), true);
    while (order.fetch()) {
        const int complete = int(runtime::toNumber(order.get("COMPLETE")));
        // Stopping here is right only under key order 3. With another order set above, incomplete
        // orders after the first closed one would be missed.
        if (complete >= 4) break;
        if (runtime::toText(order.get("CUSTOMER")).trimmed() != customer) continue;
        // An order below 3 counts with its own total, an order at 3 through its invoices. An order
        // of 500 at 1, then one at 3 with invoices of 120 and 80, give 500 open and 200 pending;
        // an order at 4 ends the loop.
        if (complete < 3) {
            q.OEOrdersOpen += runtime::toNumber(order.get("TERMTTLDUE"));
            continue;
        }
        if (complete != 3) continue;
        // Opened at most once in a call: later completed orders reuse the pointer, and a customer
        // without completed orders never pays for opening the set.
        if (!invoices) invoices = later ? &kept.of("OE", kInvoices60) : &kept.of("OE", kInvoices55);
        erp::View& invoice = (*invoices)["OE0420"];
        invoice.init();
        invoice.order(1);
        invoice.browse(erp::FilterBuilder()
                           .equals("ORDNUMBER", runtime::toText(order.get("ORDNUMBER")).trimmed())
                           .text(),
                       true);
        while (invoice.fetch())
            q.OEInvoicesPending += runtime::toNumber(invoice.get("TERMTTLDUE"));
    }
}

// Created on first use and kept with the window, so the sets last from one check to the next.
// CreditViews is complete only in this source file; a shared_ptr can still be destroyed elsewhere
// because it remembers its deleter from here.
frmMain::CreditViews& frmMain::creditViews() {
    if (!m_creditViews) m_creditViews = std::make_shared<CreditViews>();
    return *m_creditViews;
}

// Does nothing while no infoWindow callback is set.
void frmMain::gkbCreditInfo_Click() {
    if (infoWindow) infoWindow(5, g_udtQuote.AccPacID, g_udtQuote.CustomerID);
}

// ---- Overdue invoices and the customer level.

void frmMain::Check_OverDueInvoice(const QString& customerNumber) {
    bvQuoteInformation& q = g_udtQuote;
    if (quotestore::defaultsInt("Configure") != 2) {
        q.OverdueInvoices = false;
        return;
    }
    modGeneral::reporter().run(QStringLiteral("frmMain.Check_OverDueInvoice"), [&] {
        // This set is local, not one of the kept ones, so its views close when the lambda ends, by
        // a return or by an exception.
        ComposedViews views("AR", kARInvoices);
        erp::View& batches = views["AR0031"];
        erp::View& entries = views["AR0032"];
        const QDate today = QDate::currentDate();
        batches.browse(erp::FilterBuilder().addAnyOf("BTCHSTTS", {1, 7}).text(), true);
        // The flag doubles as the stop signal: the first overdue invoice ends the search. If it is
        // already true on entry, no batch is read and the message is not repeated.
        while (!q.OverdueInvoices && batches.fetch()) {
            entries.browse(customerFilter(customerNumber), true);
            while (entries.fetch()) {
                const double due =
                    modGeneral::Return_TermsDays(runtime::toText(entries.get("TERMCODE")));
                const QDate invoiced = entries.get("DATEINVC").toDate();
                // The last day of the terms is still in time. With 30 days, an invoice of 1 March
                // passes on 31 March (30 days) and is overdue on 1 April (31 days). QDate gives 0
                // days for an invalid date.
                if (invoiced.daysTo(today) <= due) continue;
                q.OverdueInvoices = true;
                ui::MsgBox("This customer has overdue invoices. No Quotes for this customer\r\n"
                           "can be transferred until the invoices are paid and posted.",
                           ui::vbOKOnly | ui::vbExclamation, "Overdue Invoices");
                // Only an automatic transfer run reads and resets it.
                if (g_bolAutoTransfer) g_bolAutoTransferError = true;
                // Leaves only the entry loop, so the entries' browse is still cancelled before the
                // batch loop tests the flag.
                break;
            }
            entries.cancel();
        }
    });
}

// Reads the customer's level into CIGLevel. Releases 50A and 52A search the numbered optional
// fields; the releases in oeCounted read a row of AR0400 by name. For another release, or when
// nothing is found, CIGLevel keeps its value.
void frmMain::Fetch_CIGLevel() {
    bvQuoteInformation& q = g_udtQuote;
    const QString release = g_strVersionAR.trimmed();
    const bool older = release == QStringLiteral("50A") || release == QStringLiteral("52A");
    if (!older && !oeCounted(release)) return;
    modGeneral::reporter().run(QStringLiteral("frmMain.Fetch_CIGLevel"), [&] {
        if (!older) {
            auto view = currentSession().openView("AR0400", "AR");
            view->init();
            view->browse(erp::FilterBuilder()
                             .equals("IDCUST", q.AccPacID.trimmed())
                             .equals("OPTFIELD", QStringLiteral("CIGLEVEL"))
                             .text(),
                         true);
            if (view->fetch()) q.CIGLevel = runtime::toText(view->get("VALUE")).trimmed();
            view->close();
            return;
        }
        // The older scheme: which of the eight optional fields is labelled as the level.
        int field = 0;
        {
            auto options = currentSession().openView("AR0005", "AR");
            options->init();
            options->browse(QString(), true);
            if (options->fetch()) {
                // A field counts only if its switch is 1 and its label is one of the two
                // spellings; case and outer spaces are ignored.
                const auto labelled = [&](const QString& use, const QString& label) {
                    const QString text = runtime::toText(options->get(label)).trimmed().toUpper();
                    return runtime::toNumber(options->get(use)) == 1 &&
                           (text == QStringLiteral("CIG LEVEL") ||
                            text == QStringLiteral("CIGLEVEL"));
                };
                // There is no early exit, so the last match wins. Labels on text fields 2 and 5
                // give 5, and a matching date field (7) or amount field (8) replaces either.
                for (int n = 1; n <= 6; ++n)
                    if (labelled(QStringLiteral("SWOPFLC%1").arg(n),
                                 QStringLiteral("TEXTOPFLC%1").arg(n)))
                        field = n;
                if (labelled("SWDATEC", "TEXTDATEC")) field = 7;
                if (labelled("SWAMTC", "TEXTAMTC")) field = 8;
            }
            options->close();
        }
        auto customer = currentSession().openView("AR0024", "AR");
        customer->init();
        customer->browse(erp::FilterBuilder().equals("IDCUST", q.AccPacID.trimmed()).text(), true);
        // A field number of 0 means no label matched, and the level is left alone.
        if (customer->fetch() && field > 0) {
            // Numbers 1 to 6 lead to the text field with the same number, so 3 reads TEXTOPFL3; 7
            // reads the date field and 8 the amount field.
            if (field <= 6)
                q.CIGLevel = runtime::toText(customer->get(QStringLiteral("TEXTOPFL%1").arg(field)))
                                 .trimmed();
            else
                q.CIGLevel = runtime::toText(customer->get(field == 7 ? "DATEOPFL1" : "AMTOPFL1"));
        }
        customer->close();
    });
}
