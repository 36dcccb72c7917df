#pragma once
// The quotes the partner import makes: the header from the ERP customer, the lines from ERP
// items, stored through the quote window's own numbering and insert.

#include "common/QuoteInformation.h"
#include "platform/erp/Session.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <vector>

namespace adodb {
class Connection;
}

namespace partnerimport {

// The ERP records a quote is built from; read() gives false when there is no such record.
struct ErpRecord {
    bool found = false;
    QVariantMap fields;
    QString text(const char* field) const; // trimmed
};
ErpRecord readCustomer(erp::Session& session, const QString& customer);
ErpRecord readItem(erp::Session& session, const QString& item);

// What a run reads of the ERP, each record and setting once: a run's files name the same
// customers and items again and again.
class ErpReads {
public:
    explicit ErpReads(erp::Session& session) : m_session(session) {}
    erp::Session& session() { return m_session; }
    ErpRecord customer(const QString& customer);
    ErpRecord item(const QString& item);
    const erp::Company& company();
    int decimals(const QString& currency);

private:
    erp::Session& m_session;
    QHash<QString, ErpRecord> m_customers, m_items;
    std::optional<erp::Company> m_company;
    QHash<QString, int> m_decimals;
};

// A quote header for an ERP customer, as both partners' quotes start: open (status 1),
// location "1", shipped today, expiring after daysExpire days.
bvQuoteInformation quoteFor(ErpReads& erp, const ErpRecord& customer, int daysExpire);

// One item line to be stored.
struct ImportLine {
    ErpRecord item;
    QString custItem;
    double quantity = 0;
    double price = 0;
    bool manualPrice = false;
    QDate shipDate;
    QString label; // the partner's line number, for the progress lines
};

// A quote checked whole and ready to be stored.
struct PreparedQuote {
    bvQuoteInformation quote;
    std::vector<ImportLine> lines;
    QString customerName; // the ERP customer's name, for the log
};

// Stores the quote (numbered as the quote window numbers a new quote) and its lines of a known
// item, numbered 1, 2, 3 ...; the caller holds the transaction. Returns the quote's number.
QString storeQuote(bvQuoteInformation& quote, const std::vector<ImportLine>& lines);

// What a run has imported, kept with its quotes in the quote database (table ImportKey): each
// file by the hash of its bytes, each Halvorne order by its reference. The key of a file
// already imported, or of a reference, is refused by the table's key: what two workstations
// import at once is imported once.
enum class KeyKind { File, Reference };
bool keyRecorded(adodb::Connection& db, const QString& partner, KeyKind kind, const QString& key);
// Inside the caller's transaction, with the quotes of the key; throws adodb::Error when it is
// there already.
void recordKey(adodb::Connection& db, const QString& partner, KeyKind kind, const QString& key,
               const QString& fileName);

} // namespace partnerimport
