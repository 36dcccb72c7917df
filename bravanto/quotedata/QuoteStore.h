#pragma once
// The writes and reads of whole quotes in the quote database: the header row
// inserted or updated, numbers checked and drawn, revision families marked, a quote deleted
// with its rows. Each throws on failure; the window runs them inside one transaction per user
// action and reports there.

#include "common/ErrorReporting.h"
#include "common/QuoteInformation.h"
#include "platform/db/Error.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QDate;
namespace adodb {
class Recordset;
} // namespace adodb
namespace quotedb {
class VersionedWrite;
} // namespace quotedb

namespace quotestore {

// A column of the company row g_rsDefaults as a whole number (0 when missing or Null).
int defaultsInt(const char* column);

// The automatic number: the trimmed prefix and the counter, filled with leading zeros to
// length digits (at most 16); a counter with as many digits or more is used as it is.
QString autoNumber(const QString& prefix, qint64 counter, int length);

// Engine 2: the next automatic number of the signed-on company's Defaults row, stepping past
// numbers already in Quote, and the counter set past the number taken. Run it inside the
// save's transaction, which holds the database's write lock.
QString Get_NextQuoteNumber();

// True when a quote has this (trimmed) number. A failing read throws: it never means "free".
bool Exists_QuoteNumber(const QString& number);

// The revision suffix: separator (1 "-", 2 " ", 3 "_", else none), then the index as a
// number (sequence 0) or a letter A-Z (sequence 1; nothing past Z), else nothing.
QString revisionSuffix(int separator, int sequence, int index);
// The trimmed number of the family's first quote; empty when there is none.
QString familyFirstNumber(int familyId);
// After a revision is stored: every quote of the family gets the revision count, and the
// family's other quotes the revised status, but for transferred and rejected ones. Throws
// QuoteBeingTransferred while another workstation transfers one of them.
void Update_RevisionInfo(int familyId, short count, int revisionId);

// Inserts the quote. On engine 1 insNewQuote numbers a blank number; on engine 2 a blank
// number is drawn by Get_NextQuoteNumber when autoNumber is set. Sets QuoteID, QuoteNumber and, for
// the first quote of a family, quOriginal.
void insertQuote(bvQuoteInformation& q, bool autoNumber);
// Writes the record over its row; the number, entry date and user stay.
void updateQuote(const bvQuoteInformation& q);
// Whether the update would write any column other than the one record holds.
bool updateDiffers(const bvQuoteInformation& one, const bvQuoteInformation& other);

// A quote's row as a write finds it: read inside the writer's transaction and held to its end
// (the server engine locks the row; the embedded engine's write transaction holds the whole
// database from its start). found is false when the quote is gone.
struct StoredQuote {
    bool found = false;
    bvQuoteInformation row;

    // Another workstation wrote the quote after the record was read or last written here.
    bool changedSince(const bvQuoteInformation& held) const;
    // What only a transfer writes is not what the record holds: the quote was transferred
    // elsewhere since it was read here.
    bool transferredSince(const bvQuoteInformation& held) const;
};
StoredQuote storedForWrite(int quoteId);
// The same from a row of the quote already read (the row at its end: the quote is gone).
StoredQuote storedQuote(adodb::Recordset& row);
// Every write of a quote by a save or a transfer raises its stored version by one, in the
// write's transaction; the new version (0 when the quote is gone), for the record once the
// transaction is committed.
int raiseVersion(int quoteId);

// Another workstation wrote the quote since the record was read here, or deleted it (stored
// not found): the write was refused, and nothing of it stored. Its own box says so, closing
// with what the window does then: by default it keeps what it holds for a save.
class StaleQuote : public common::Refusal {
public:
    explicit StaleQuote(StoredQuote stored, const QString& closing = QString());
    StoredQuote stored;
};

// Another workstation holds the quote's transfer claim: it is making the quote's orders, and
// the quote takes no other write until that transfer has recorded them. refused: what became
// of the write, as the box says it.
class QuoteBeingTransferred : public common::Refusal {
public:
    explicit QuoteBeingTransferred(
        const QString& quoteNumber,
        const QString& refused = QStringLiteral("this change was not saved"));
};

// A write of a quote's own rows by this workstation (a save, a line left, deleted or
// renumbered, its comments, charges, status): one transaction that holds the quote's row,
// refused while another workstation transfers the quote, and when another workstation wrote
// the quote since the record was read here; it raises the quote's version when it writes. A
// record without a key (a quote not stored yet) is not checked, nor is a write made inside
// another write of the same quote.
class QuoteWrite {
public:
    // Throws QuoteBeingTransferred, StaleQuote (also when the quote is gone), or adodb::Error
    // when the database fails. The version is checked and raised at once, in one statement that
    // goes with the question of the transfer claim.
    explicit QuoteWrite(bvQuoteInformation& q);
    // The same, the StaleQuote's box closing with what the window does then (see StaleQuote).
    QuoteWrite(bvQuoteInformation& q, const QString& staleClosing);
    // Whether the stored row is still what the writer read of it: by default its version.
    using Unchanged = std::function<bool(const bvQuoteInformation& stored)>;
    // The same for a quote held by its key and the version it was read at, which follow the
    // write (a key set during the write is the one committed). A writer of a few columns may
    // check only those (unchanged), so that changes of the others made meanwhile refuse nothing.
    QuoteWrite(int& quoteId, int& version, const Unchanged& unchanged = {});
    QuoteWrite(const QuoteWrite&) = delete;
    QuoteWrite& operator=(const QuoteWrite&) = delete;
    ~QuoteWrite();
    // Commits with the version raised (when wrote and the quote has a key; else as it was), and
    // gives the record the new version. Without it the transaction rolls back.
    void commit(bool wrote = true);

private:
    // number: the quote's number as held, for the refusal of a quote deleted meanwhile.
    QuoteWrite(int& quoteId, int& version, const Unchanged& unchanged, const QString& number,
               const QString& staleClosing = QString());

    std::unique_ptr<quotedb::VersionedWrite> m_write;
};

// After this workstation wrote a quote outside the window that holds it (a write that raised
// its version once): the stored row when nothing else wrote it since the held record was read,
// so the window may take the write's columns and version over; nothing when another write came
// in between, so the window's next save is refused as it must be.
std::optional<bvQuoteInformation> storedAfterOneWrite(const bvQuoteInformation& held);

// The status and enterer of a quote (by key when id is above 0, else by trimmed number).
struct Owner {
    bool found = false;
    int quoteId = 0;
    int statusId = 0;
    QString userEnter;
};
Owner quoteOwner(int id, const QString& number);

// Whether a quote held in one status may be set to another: a transferred quote goes back to
// open or revised only for the administrator.
bool statusMoveAllowed(int held, int to, bool admin);

// Records why a quote was rejected: its rejected-quote row (a new one when it has none) gets
// the reason, the date and the user; its other details stay.
void recordRejection(int quoteId, int reasonId, const QDate& date, const QString& user);

// Deletes the quote with every row that hangs on it: rejected record, charges, optional
// fields, comments, quota changes (by number), lines, the split-transfer rows unless kept, the
// quote, and its own address rows unless another quote uses them.
enum class SplitOrders { Delete, Keep };
void deleteQuote(const bvQuoteInformation& q, SplitOrders splitOrders = SplitOrders::Delete);

// The quote's lines into g_rsDetails, in line order, detached from the database and editable.
void loadLines(int quoteId);

// Copies the comments and instructions of one quote's lines to another, stamped today by the
// signed-on user: to the line of the same number, where the other quote has one.
void copyComments(int fromQuote, int toQuote);

} // namespace quotestore
