#pragma once
// The record of an ERP document the program is about to make (an order of a quote, a credit
// note). The ERP gives a new document its number before the insert; the number is written here
// first, so that a run that fails after the insert, before the document is recorded, is found by
// the next run instead of being made again. The record goes when the document's steps are done.

#include <QString>

#include <optional>

namespace transfer::intent {

enum class Kind { Order = 1, CreditNote = 2 };

enum class State {
    Sending = 0, // written before the insert: the document may exist in the ERP
    Made = 1,    // made and recorded; follow-up steps on it are not all done
};

struct Record {
    QString number;
    QString customer;
    State state = State::Sending;
};

// Each throws on a database failure; write, setMade and remove take part in the caller's
// transaction when one is open.
std::optional<Record> find(Kind kind, int documentId, const QString& name);
// Replaces any record of the document with one in state Sending.
void write(Kind kind, int documentId, const QString& name, const QString& number,
           const QString& customer);
void setMade(Kind kind, int documentId, const QString& name);
void remove(Kind kind, int documentId, const QString& name);

} // namespace transfer::intent
