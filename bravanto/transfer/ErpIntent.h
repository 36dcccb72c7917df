#pragma once
// The record of an ERP document the program makes from a quote (its orders) or a credit note,
// or of the ERP customer or item it makes of an own customer or item (OwnExport.h). The
// document's number is written here before the ERP's insert, so that a run that fails after the
// insert, before the document is recorded, is found by the next run instead of being made
// again. A made document's record stays for good, so that any later run, on any workstation,
// finds it.
//
// Several workstations may share the quote database: a document's ERP documents are made only
// under its claim, which one workstation holds at a time, and every decision is taken from what
// the database holds, read under the claim, never from a copy in memory.

#include "bravanto/quotedata/QuoteDb.h"

#include "platform/db/Recordset.h"
#include "platform/db/WorkLock.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace adodb {
class Transaction;
}

namespace transfer::intent {

using Kind = quotedb::ClaimKind;

enum class State {
    Sending = 0, // written before the insert: the document may exist in the ERP
    Made = 1,    // made and recorded; follow-up steps on it are not all done
    Done = 2,    // made, recorded and finished
};

struct Record {
    QString name;
    QString number;
    QString customer;
    State state = State::Sending;
};

// Each throws on a database failure; write, setMade, setDone and remove take part in the
// caller's transaction when one is open.
std::optional<Record> find(Kind kind, int documentId, const QString& name);
// Every record of the document, by name.
QList<Record> records(Kind kind, int documentId);
// The numbers of the ERP documents made of the document (records Made or Done), by name.
QStringList madeNumbers(Kind kind, int documentId);
// Replaces a record in state Sending, or makes one; refused (throws) where the document's
// record says it was made.
void write(Kind kind, int documentId, const QString& name, const QString& number,
           const QString& customer);
void setMade(Kind kind, int documentId, const QString& name);
void setDone(Kind kind, int documentId, const QString& name);
// Removes a record in state Sending: its document was never made.
void remove(Kind kind, int documentId, const QString& name);

// A workstation's claim on making a document's ERP documents: held by one workstation at a time
// (released when it goes, also when its program ends however it ends). When it is held, it also
// begins a transaction on the quote database in which the document's row is read and held
// (locked on the server engine; the embedded engine's write transaction holds the database), so
// that what the caller decides from the row and the records, and writes, is one whole with them.
class Claim {
public:
    // Tries once. table and keyColumn name the document's row (the program's own names).
    // Throws on a database failure.
    Claim(Kind kind, int documentId, const QString& table, const QString& keyColumn);
    ~Claim();
    Claim(const Claim&) = delete;
    Claim& operator=(const Claim&) = delete;

    // False: another workstation is making the document's ERP documents now.
    bool held() const { return m_lock.held(); }
    // While held, until commit: the document's row (at its end when the document is gone) and
    // its records.
    adodb::Recordset& row() { return m_row; }
    const QList<Record>& stored() const { return m_records; }
    // Commits what the caller wrote with the row; the claim stays held.
    void commit();

private:
    adodb::WorkLock m_lock;
    std::unique_ptr<adodb::Transaction> m_transaction;
    adodb::Recordset m_row;
    QList<Record> m_records;
};

} // namespace transfer::intent
