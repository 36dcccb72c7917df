/*
 * Guards a customer or item against being changed, deleted or exported by two workstations at
 * once, and carries its export through the intent records. A save or delete first runs checkSave
 * or checkDelete, which read the stored row and throw Refused when an export stands in the way. An
 * export runs start to take the claim, sending before the ERP's insert, then made or notSent, and
 * record to store the caller's marks together with the Done state. The claim lives in the Export
 * object, and outcome tells the window what came of it.
 */
#include "OwnExport.h"

#include "bravanto/Globals.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "common/ProductNames.h"
#include "platform/db/Connection.h"
#include "platform/erp/Session.h"
#include "platform/erp/View.h"
#include "platform/runtime/Null.h"
#include "platform/ui/MsgBox.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace transfer::ownexport {

namespace {

// What differs between the two kinds in the quote database and in messages: claim kind, table, key
// column, number column and the noun shown to the user.
struct Names {
    intent::Kind kind;
    const char* table;
    const char* key;
    const char* number;
    const char* noun;
};

// The statics live until the program ends, so callers may keep the reference. A value other than
// Customer is treated as an item.
const Names& namesOf(Record record) {
    static const Names customer{intent::Kind::Customer, "Customer", "CustomerID", "CustomerNumber",
                                "Customer"};
    static const Names item{intent::Kind::Item, "Items", "ItemID", "ItemNumber", "Item"};
    return record == Record::Customer ? customer : item;
}

QString subject(Record record, const QString& number) {
    return QLatin1String(namesOf(record).noun) + ' ' + number.trimmed();
}

// The end-of-set test comes first, so a row that is gone counts as not exported and its column is
// not read.
bool isExported(adodb::Recordset& row) {
    return !row.eof() && runtime::toLong(row.value("Exported")) != 0;
}

} // namespace

namespace {

// The argument refused is a clause without a full stop that is set into the sentence, as in "...,
// so it was not deleted: the Item takes no change until its export has ended."
QString refusedText(Record record, const QString& number, Refused::Why why,
                    const QString& refused) {
    const QString noun = QLatin1String(namesOf(record).noun);
    switch (why) {
    case Refused::Why::BeingExported:
        return subject(record, number) + " is being exported to " + common::kErpProductName +
               " on another workstation, so " + refused + ": the " + noun +
               " takes no change until its export has ended.";
    case Refused::Why::Exported:
        return subject(record, number) + " was exported to " + common::kErpProductName +
               " on another workstation, so " + refused + ". The window now shows the stored " +
               noun + ".";
    case Refused::Why::ExportNotEnded:
        return common::kErpProductName + " holds " + subject(record, number) +
               ", made by an export that did not end, so " + refused + ".\r\n\r\nExport the " +
               noun + " again to finish it; no other " + noun + " is made.";
    // Deleted leaves the switch and gets its text from the return below, so every path returns
    // something.
    case Refused::Why::Deleted:
        break;
    }
    return subject(record, number) + " was deleted on another workstation, so " + refused +
           ". The window is now cleared.";
}

QString refusedTitle(Record record, Refused::Why why) {
    const QString noun = QLatin1String(namesOf(record).noun);
    switch (why) {
    case Refused::Why::BeingExported:
        return noun + " Being Exported";
    case Refused::Why::Exported:
        return noun + " Already Exported";
    case Refused::Why::ExportNotEnded:
        return noun + " Export Not Ended";
    case Refused::Why::Deleted:
        break;
    }
    return noun + " Deleted on Another Workstation";
}

// Where the ERP keeps a record of the kind, by the number an export record holds.
struct ErpKey {
    const char* view;
    const char* module;
    const char* field;
};

const ErpKey& erpKeyOf(Record record) {
    static const ErpKey customer{"AR0024", "AR", "IDCUST"};
    static const ErpKey item{"IC0310", "IC", "ITEMNO"};
    return record == Record::Customer ? customer : item;
}

// Puts the number in the key field and lets the view's read tell whether such a record exists. An
// empty number, or one the field cannot hold, answers false without a read.
bool heldByErp(Record record, const QString& erpNumber) {
    const ErpKey& k = erpKeyOf(record);
    const std::unique_ptr<erp::View> view =
        currentSession().openView(QLatin1String(k.view), QLatin1String(k.module));
    const QString field = QLatin1String(k.field);
    if (erpNumber.isEmpty() || !view->canHold(field, erpNumber)) return false;
    view->put(field, erpNumber, false);
    return view->read();
}

// An export that did not end made the ERP's record: its record says so, or the ERP holds what
// it was sending.
bool leftInErp(Record record, int id) {
    const std::optional<intent::Record> sent = intent::find(namesOf(record).kind, id, QString());
    if (!sent) return false;
    // Made or Done answers at once without asking the ERP. In Sending the insert may or may not
    // have gone through, so the ERP is asked for the number that was being sent.
    return sent->state != intent::State::Sending || heldByErp(record, sent->number);
}

} // namespace

Refused::Refused(Record record, const QString& number, Why why, const QString& refused)
    : common::Refusal(refusedTitle(record, why), refusedText(record, number, why, refused)) {}

bool exportOnly(const QString& column) {
    return column.compare(QLatin1String("Exported"), Qt::CaseInsensitive) == 0;
}

namespace {

// Sets found before it throws, so that the caller can still use it after catching Refused. A
// missing row is reported only through found, because a save and a delete treat it differently. On
// the server engine the row stays held until the surrounding transaction ends; none is begun here,
// so the caller needs one open.
void checkWrite(Record record, int id, Found& found, const QString& refused) {
    const Names& n = namesOf(record);
    adodb::Connection& cnn = quoteConnection();
    const QString hold =
        cnn.engine() == adodb::eDBSQLServer ? QStringLiteral(" FOR UPDATE") : QString();
    // Names from this file, never from outside.
    adodb::Recordset row = cnn.query(
        QStringLiteral("SELECT Exported, %1 FROM %2 WHERE %3 = ?%4")
            .arg(QLatin1String(n.number), QLatin1String(n.table), QLatin1String(n.key), hold),
        {id});
    found = row.eof() ? Found::Gone : Found::AsRead;
    if (row.eof()) return;
    // The message shows the stored number, which may differ from the one in the caller's window.
    const QString number = runtime::toText(row.value(QLatin1String(n.number)));
    // Asked with the row held: an export that claims it after this reads the row written.
    if (quotedb::claimedElsewhere(n.kind, id))
        throw Refused(record, number, Refused::Why::BeingExported, refused);
    // Tested after the claim, so a row that is both claimed elsewhere and marked exported is
    // reported as being exported, with found still AsRead.
    if (!isExported(row)) return;
    found = Found::Exported;
    throw Refused(record, number, Refused::Why::Exported, refused);
}

} // namespace

void checkSave(Record record, int id, const QString& number, Found& found) {
    const QString refused = QStringLiteral("this change was not saved");
    checkWrite(record, id, found, refused);
    // There is no row left to read a number from, so the caller's own is shown.
    if (found == Found::Gone) throw Refused(record, number, Refused::Why::Deleted, refused);
}

void checkDelete(Record record, int id, const QString& number, Found& found) {
    const QString refused = QStringLiteral("it was not deleted");
    checkWrite(record, id, found, refused);
    // A row that is already gone needs no refusal, as the delete has nothing left to remove.
    // Otherwise the intent record is looked up even though Exported is not set: an export may have
    // made the ERP's record and stopped before the mark was stored.
    if (found == Found::Gone || !leftInErp(record, id)) return;
    throw Refused(record, number, Refused::Why::ExportNotEnded, refused);
}

// Claims nothing yet; start does that.
Export::Export(Record record, int id, QString number)
    : m_record(record), m_id(id), m_number(std::move(number)) {}

Export::~Export() = default;

// True means that the claim is held and the row exists, and only then may the export go on. On
// false either the reporter has dealt with a failure, or the user has been told and m_elsewhere
// holds the reason for outcome.
bool Export::start(const QString& procedure) {
    const Names& n = namesOf(m_record);
    bool gone = false;
    const bool read = modGeneral::reporter().run(procedure, [&] {
        m_claim = std::make_unique<intent::Claim>(n.kind, m_id, QLatin1String(n.table),
                                                  QLatin1String(n.key));
        // Leaves the lambda before the row is touched; run still counts as successful, and the
        // held test further down tells the user.
        if (!m_claim->held()) return;
        gone = m_claim->row().eof();
        m_exported = isExported(m_claim->row());
        // The export's own record has the empty name, the one sending writes. Any state counts
        // here, so true means an earlier run at least began to send.
        m_sent = std::any_of(m_claim->stored().cbegin(), m_claim->stored().cend(),
                             [](const intent::Record& r) { return r.name.isEmpty(); });
        // Nothing is held in the database while the ERP is asked or a box is read.
        m_claim->commit();
    });
    if (!read) return false;
    // Can be true only when the claim was held, so it does not hide the case of another
    // workstation exporting.
    if (gone) {
        // Another workstation deleted it: nothing of the window's copy goes to the ERP.
        m_elsewhere = Outcome{Outcome::Kind::DeletedElsewhere,
                              subject(m_record, m_number) +
                                  " was deleted on another workstation; it is not exported."};
        ui::MsgBox(m_elsewhere->told + "\r\n\r\nThe window is now cleared.",
                   ui::vbExclamation | ui::vbOKOnly,
                   QLatin1String(n.noun) + " Deleted on Another Workstation");
        return false;
    }
    if (m_claim->held()) return true;
    m_elsewhere =
        Outcome{Outcome::Kind::BeingExportedElsewhere,
                subject(m_record, m_number) + " is being exported to " + common::kErpProductName +
                    " on another workstation; it is not exported here."};
    ui::MsgBox(m_elsewhere->told, ui::vbExclamation | ui::vbOKOnly,
               QLatin1String(n.noun) + " Being Exported");
    return false;
}

// Must come before the ERP's insert, so that a run broken off after it leaves the number to be
// found. It throws when the record is already Made or Done, which stops a second insert.
void Export::sending(const QString& erpNumber) {
    intent::write(namesOf(m_record).kind, m_id, QString(), erpNumber, QString());
}

void Export::made() {
    intent::setMade(namesOf(m_record).kind, m_id, QString());
}

// For an insert that did not happen. A failure here is swallowed and the connection's errors are
// cleared, so that it does not cover the error that brought the caller here; a Made or Done record
// is left alone.
void Export::notSent() {
    try {
        intent::remove(namesOf(m_record).kind, m_id, QString());
    } catch (...) {
        // A record left behind finds nothing in the ERP next time and goes then.
        quoteConnection().clearErrors();
    }
}

// The caller's marks and the Done state share one transaction, and the commit is reached only when
// both have succeeded. When marks throws, the result is false and Done is not set, so a later run
// can still see that the export is unfinished.
bool Export::record(const QString& procedure, const std::function<void()>& marks) {
    return modGeneral::reporter().run(procedure, [&] {
        adodb::Transaction transaction(quoteConnection());
        marks();
        intent::setDone(namesOf(m_record).kind, m_id, QString());
        transaction.commit();
    });
}

// Storing the outcome as well as showing it lets outcome return it later, provided the caller
// reports the export as done.
void Export::tellExportedElsewhere() {
    const Names& n = namesOf(m_record);
    m_elsewhere = Outcome{Outcome::Kind::ExportedElsewhere,
                          subject(m_record, m_number) + " was exported to " +
                              common::kErpProductName + " on another workstation; no other " +
                              QString::fromLatin1(n.noun).toLower() + " was made."};
    ui::MsgBox(m_elsewhere->told, ui::vbInformation | ui::vbOKOnly,
               QLatin1String(n.noun) + " Already Exported");
}

Outcome Export::outcome(bool done) const {
    using Kind = Outcome::Kind;
    // A deletion or an export running elsewhere wins whatever done says. ExportedElsewhere counts
    // only with done true: with done false the result is the default Outcome, and with done true
    // and nothing stored it is Exported with no text.
    if (m_elsewhere && m_elsewhere->kind != Kind::ExportedElsewhere) return *m_elsewhere;
    if (!done) return {};
    return m_elsewhere ? *m_elsewhere : Outcome{Kind::Exported, QString()};
}

} // namespace transfer::ownexport
