// The export of the open credit note into the ERP's Order Entry credit notes.
#include "frmCNote.h"

#include "bravanto/Globals.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "bravanto/quotedata/QuoteStore.h"
#include "bravanto/quotedata/VersionedWrite.h"
#include "bravanto/shell/modGeneral_errors.h"
#include "bravanto/shell/modGeneral_workstations.h"
#include "bravanto/transfer/ErpIntent.h"

#include "common/ProductNames.h"
#include "editbox/TeskEditbox.h"
#include "platform/db/Connection.h"
#include "platform/erp/Filter.h"
#include "platform/erp/View.h"
#include "platform/ui/MsgBox.h"

#include <QCheckBox>
#include <QSet>
#include <map>
#include <memory>
#include <optional>

void giveBackQuota(frmCNote& w);

namespace {

// The nine views of one export, opened and composed as the ERP wants them.
struct ExportViews {
    std::map<QString, std::unique_ptr<erp::View>> views;
    bool newer = false;

    erp::View& operator[](const QString& id) { return *views.at(id); }

    ExportViews(erp::Session& session, const QString& release) {
        newer = QStringList{"53A", "54A", "55A", "56A", "60A"}.contains(release);
        const char* const ids[] = {"OE0240", "OE0220", "OE0640", "OE0140", "OE0242",
                                   "OE0221", "OE0222", "OE0224", "OE0223"};
        for (const char* id : ids)
            views[id] = session.openView(id, "OE");
        const auto v = [this](const char* id) { return views.at(id).get(); };
        v("OE0240")->compose({v("OE0220"), v("OE0640"), v("OE0140"), v("OE0242")});
        v("OE0220")->compose({v("OE0240"), v("OE0221"), v("OE0223"), v("OE0222")});
        for (const char* id : {"OE0640", "OE0140", "OE0242"})
            v(id)->compose({v("OE0240")});
        for (const char* id : {"OE0221", "OE0223"})
            v(id)->compose({v("OE0220")});
        v("OE0222")->compose({v("OE0220"), v("OE0224")});
        v("OE0224")->compose({v("OE0222")});
    }

    void newRecord(erp::View& view) const {
        if (newer) {
            view.recordClear();
            view.recordCreate(0);
        } else {
            view.init();
        }
    }
};

// A column put into a field; a Null column is not put.
void putColumn(erp::View& view, const char* field, const QVariant& value) {
    if (value.isNull()) return;
    view.put(field,
             value.typeId() == QMetaType::QString ? QVariant(value.toString().trimmed()) : value);
}

bool isItemLine(const adodb::Recordset& line) {
    return line.value("LineType").toInt() == 1;
}

enum class LineUse { Found, NewOnInvoice, NewDirect };

void putLine(erp::View& view, adodb::Recordset& line, LineUse use) {
    if (use != LineUse::Found) {
        view.put("LINETYPE", isItemLine(line) ? 1 : 2);
        putColumn(view, isItemLine(line) ? "ITEM" : "MISCCHARGE", line.value("ItemNum"));
    }
    putColumn(view, "DESC", line.value("ItemDesc"));
    putColumn(view, "PRICELIST", line.value("PriceList"));
    putColumn(view, "CATEGORY", line.value("Category"));
    putColumn(view, "LOCATION", line.value("Location"));
    putColumn(view, "QTYRETURN", line.value("QtyReturn").toDouble());
    if (use != LineUse::Found) putColumn(view, "QTYSHIPPED", line.value("QtyShipped").toDouble());
    putColumn(view, "CRDUNIT", line.value("CNUnit"));
    const double price = line.value("CNPrice").toDouble();
    putColumn(view, "UNITPRICE", price);
    putColumn(view, "PRIUNTPRC", price);
    // A line without a known cost sends none.
    const QVariant cost = line.value("ItemCost");
    if (!cost.isNull() && cost.toDouble() != -1) putColumn(view, "COSUNTCST", cost.toDouble());
    putColumn(view, "RETURNTYPE", line.value("CreditType").toInt());
    // The ERP taxes the line as the window does: included where the line says so.
    for (int n = 1; n <= 5; ++n)
        putColumn(view, QString("TINCLUDED%1").arg(n).toLatin1().constData(),
                  line.value(QString("TaxIncl%1").arg(n)).toInt() != 0);
}

} // namespace

// The invoice path: the ERP fills the note from the invoice; its lines whose item no credit-
// note line has go, the others are updated, and lines it does not have are added. Each ERP line
// serves one credit-note line, so two lines of one item stay two lines.
static void exportOnInvoice(ExportViews& views, adodb::Recordset& lines, const QString& invoice) {
    erp::View& header = views["OE0240"];
    erp::View& detail = views["OE0220"];
    views.newRecord(header);
    header.put("INVNUMBER", invoice);
    if (lines.recordCount() == 0) return;
    QSet<QString> items;
    for (lines.moveFirst(); !lines.eof(); lines.moveNext())
        items.insert(lines.value("ItemNum").toString().trimmed());
    views.newRecord(detail);
    while (detail.fetch())
        if (!items.contains(detail.get("ITEM").toString().trimmed())) detail.remove();
    QSet<qlonglong> used;
    for (lines.moveFirst(); !lines.eof(); lines.moveNext()) {
        views.newRecord(detail);
        detail.order(0);
        const QString item = lines.value("ItemNum").toString().trimmed();
        detail.browse(erp::filterTerm(isItemLine(lines) ? "ITEM" : "MISCCHARGE", "=", item), true);
        bool found = false;
        while (!found && detail.fetch())
            found = !used.contains(detail.get("LINENUM").toLongLong());
        if (found) {
            used.insert(detail.get("LINENUM").toLongLong());
            putLine(detail, lines, LineUse::Found);
            detail.update();
        } else {
            views.newRecord(detail);
            putLine(detail, lines, LineUse::NewOnInvoice);
            detail.insert();
        }
    }
}

static void exportDirect(ExportViews& views, adodb::Recordset& header, adodb::Recordset& lines) {
    erp::View& h = views["OE0240"];
    erp::View& detail = views["OE0220"];
    views.newRecord(h);
    putColumn(h, "ORDNUMBER", header.value("OrderNum"));
    if (!header.value("InvNumber").toString().trimmed().isEmpty())
        putColumn(h, "INVNUMBER", header.value("InvNumber"));
    putColumn(h, "CUSTOMER", header.value("CustNumber"));
    putColumn(h, "PONUMBER", header.value("PONumber"));
    putColumn(h, "REFERENCE", header.value("Reference"));
    putColumn(h, "LOCATION", header.value("Location"));
    putColumn(h, "DESC", header.value("Description"));
    putColumn(h, "INVDATE", header.value("InvDate"));
    const QVariant returnDate = header.value("ReturnDate");
    putColumn(h, "RETDATE", returnDate.isNull() ? header.value("CNDate") : returnDate);
    putColumn(h, "SHIPTO", header.value("ShipToLoc"));
    int counter = 0;
    if (lines.recordCount() == 0) return;
    for (lines.moveFirst(); !lines.eof(); lines.moveNext()) {
        views.newRecord(detail);
        detail.put("LINENUM", --counter);
        putLine(detail, lines, LineUse::NewDirect);
        detail.insert();
    }
}

namespace {

QString noteCustomer(const adodb::Recordset& note) {
    return note.value("CustNumber").toString().trimmed();
}

// The ERP number of a stored note that is exported; empty when it is not (or is gone).
QString exportedNumber(adodb::Recordset& note) {
    if (note.eof() || note.value("Exported").toInt() == 0) return {};
    const QString number = note.value("CNNumber").toString().trimmed();
    return number.isEmpty() ? QStringLiteral("?") : number;
}

// True when the ERP holds the credit note of that number for the customer.
bool erpNoteExists(const transfer::intent::Record& pending) {
    auto view = currentSession().openView("OE0240", "OE");
    view->order(1);
    view->put("CRDNUMBER", pending.number);
    const bool found =
        view->read() && (pending.customer.isEmpty() ||
                         view->get("CUSTOMER").toString().trimmed() == pending.customer);
    view->close();
    return found;
}

} // namespace

// Stores the ERP's number and the exported flag, with the quota give-back, in one transaction;
// the record of the note being made goes with them.
bool frmCNote::Store_Export(const QString& number) {
    frmCNote& w = *this;
    const bool quota = quotestore::defaultsInt("Configure") == 2 && w.m_sngQuotaBack > 0;
    const int id = int(openCNID());
    // The quota history names the note by the number shown.
    w.lmeCNNumber->setText(number);
    const bool stored = modGeneral::reporter().run("frmCNote.Export_CreditNote", [&] {
        // Under the note's claim no other workstation writes the note; the mark raises its
        // version all the same, so a window that holds an older copy saves nothing over it.
        int key = id;
        quotedb::VersionedWrite note(quotedb::creditNoteVersion(), key, w.m_intVersion);
        w.m_rsCreditNote.setValue("CNNumber", number);
        w.m_rsCreditNote.setValue("Exported", true);
        w.m_rsCreditNote.update();
        if (quota) giveBackQuota(w);
        transfer::intent::setDone(transfer::intent::Kind::CreditNote, id, QString());
        note.commit();
    });
    w.chkExport->setChecked(true);
    w.Lock_Controls(false);
    if (stored) {
        w.m_strExportedNumber.clear();
        return true;
    }
    // Locked all the same: the ERP holds the note, so it must not be exported twice. Export
    // stays available to store the number again, without another ERP note; the record of the
    // note lets a later export find it too.
    w.m_strExportedNumber = number;
    w.mnuFileSub[5]->setEnabled(true);
    w.tlbButtons[3]->setEnabled(true);
    ui::MsgBox("The credit note was created in " + common::kErpProductName + " as " + number +
                   ", but it could not be marked as exported here.\nExport it again to mark "
                   "it; no other credit note is made.",
               ui::vbExclamation, "Credit Note Exported");
    return false;
}

bool frmCNote::writeNote(const QString& procedure, const std::function<void()>& write) {
    enum class Refusal { None, Exported, BeingExported, Changed };
    Refusal refusal = Refusal::None;
    QString number; // the ERP's number of a note exported elsewhere
    int id = int(openCNID());
    const bool written = modGeneral::reporter().run(procedure, [&] {
        quotedb::VersionedWrite note(quotedb::creditNoteVersion(), id, m_intVersion);
        if (note.found()) {
            // Asked with the row held, as the export's claim reads it.
            if (!isExported()) {
                number = exportedNumber(note.row());
                if (!number.isEmpty()) {
                    refusal = Refusal::Exported;
                    return;
                }
                if (note.claimedElsewhere()) {
                    refusal = Refusal::BeingExported;
                    return;
                }
            }
            if (note.changedElsewhere()) {
                refusal = Refusal::Changed;
                return;
            }
        }
        write();
        note.commit();
    });
    switch (refusal) {
    case Refusal::None:
        return written;
    case Refusal::Exported:
        refuseExport(number, true);
        break;
    case Refusal::BeingExported:
        refuseExport(QString(), true);
        break;
    case Refusal::Changed:
        refuseChangedElsewhere();
        break;
    }
    return false;
}

void frmCNote::refuseChangedElsewhere() {
    if (modGeneral::askOpenStored(
            {.title = QStringLiteral("Credit Note Changed on Another Workstation"),
             .subject = QStringLiteral("The credit note"),
             .refused = QStringLiteral("this change was not saved"),
             .noun = QStringLiteral("credit note"),
             .lineBreak = QStringLiteral("\n")}))
        Show_StoredNote();
}

void frmCNote::refuseExport(const QString& number, bool saving) {
    const QString erp = common::kErpProductName;
    if (number.isEmpty())
        ui::MsgBox("The credit note is being exported to " + erp + " on another workstation" +
                       (saving ? QStringLiteral(", so this change was not saved.")
                               : QStringLiteral("; no credit note was made here.")) +
                       "\n\nThe window now shows the stored credit note.",
                   ui::vbExclamation, "Credit Note Being Exported");
    else
        ui::MsgBox("The credit note was exported to " + erp + " as " + number +
                       " on another workstation" +
                       (saving ? QStringLiteral(", so it was not saved: an exported credit note "
                                                "keeps what it was exported with.")
                               : QStringLiteral("; no other credit note was made.")) +
                       "\n\nThe window now shows the stored credit note.",
                   ui::vbExclamation, "Credit Note Already Exported");
    Show_StoredNote();
}

// Made only under the note's claim and from what the database holds: a note another
// workstation exported, or is exporting, is not made again, and one an earlier export made in
// the ERP but could not mark here is marked now. The note and lines sent are the stored ones,
// read under the claim, so a line another workstation wrote since this window read the note is
// in the ERP's note too; the window shows them before they go.
bool frmCNote::Export_CreditNote() {
    if (!hasHeaderRow() || isExported()) return false;
    const int id = int(openCNID());
    using transfer::intent::Kind;
    std::unique_ptr<transfer::intent::Claim> claim;
    std::optional<transfer::intent::Record> pending;
    QString exportedElsewhere;
    adodb::Recordset header, lines;
    bool made = false;
    if (!modGeneral::reporter().run("frmCNote.Export_CreditNote", [&] {
            claim = std::make_unique<transfer::intent::Claim>(
                Kind::CreditNote, id, QStringLiteral("CreditNote"), QStringLiteral("CNID"));
            if (!claim->held()) return;
            exportedElsewhere = exportedNumber(claim->row());
            for (const transfer::intent::Record& r : claim->stored())
                if (r.name.isEmpty()) pending = r;
            // No other workstation writes the note from here on while the claim is held.
            if (exportedElsewhere.isEmpty()) {
                header = storedHeader(id);
                lines = storedLines(id);
            }
            claim->commit(); // nothing is held while the user reads a box
            if (!exportedElsewhere.isEmpty()) return;
            // An earlier export, of this window or another, may have made the note in the ERP
            // and failed before marking it.
            if (!pending) return;
            made = erpNoteExists(*pending);
            if (!made) transfer::intent::remove(Kind::CreditNote, id, QString());
        }))
        return false;
    if (!claim->held() || !exportedElsewhere.isEmpty()) {
        claim.reset();
        refuseExport(exportedElsewhere, false);
        return false;
    }
    if (header.eof()) return false; // the note is gone: there is nothing to send
    holdHeader(std::move(header));
    m_rsDetailNote = std::move(lines);
    // The totals, and the quota given back with them, are those of the lines sent.
    Show_CreditNote();
    if (made) return Store_Export(pending->number);
    QString number;
    const bool created = modGeneral::reporter().run("frmCNote.Export_CreditNote", [&] {
        ExportViews views(currentSession(), m_strOEVersion);
        if (m_rsCreditNote.field("InvNumber").isNull())
            m_rsCreditNote.setValue("InvNumber", QString(""));
        const QString invoice = m_rsCreditNote.value("InvNumber").toString().trimmed();
        if (Valid_InvoiceNumber(invoice))
            exportOnInvoice(views, m_rsDetailNote, invoice);
        else
            exportDirect(views, m_rsCreditNote, m_rsDetailNote);
        erp::View& header = views["OE0240"];
        header.put("GOCALCTAX", 1);
        header.process();
        // The number the ERP gave the note is kept before the insert, so that a failure
        // after it finds the note instead of making another.
        number = header.get("CRDNUMBER").toString().trimmed();
        transfer::intent::write(transfer::intent::Kind::CreditNote, id, QString(), number,
                                noteCustomer(m_rsCreditNote));
        try {
            header.insert();
        } catch (...) {
            try {
                transfer::intent::remove(transfer::intent::Kind::CreditNote, id, QString());
            } catch (...) {
                // A record left behind finds no note next time and goes then.
            }
            throw;
        }
        number = header.get("CRDNUMBER").toString().trimmed();
    });
    if (m_rsDetailNote.isOpen() && m_rsDetailNote.recordCount() > 0) m_rsDetailNote.moveFirst();
    if (!created) return false;
    return Store_Export(number);
}
