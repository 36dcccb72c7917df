#pragma once
// The quotes' text indexes on the embedded engine: a trigram index of each text the quote finder
// searches (the FTS5 table TX_Quote_<column>, kept by triggers, case as stored). It names the
// quotes whose text holds every run of three characters or more of a search's pattern: every
// quote the pattern matches is among them, and the pattern still decides which do.
#include <QString>
#include <QVariantList>

namespace adodb {
class Connection;
}

namespace vevovado {

// The index's query of a LIKE pattern (% and _ its only wildcards): its runs of three characters
// or more, each a quoted string, all of which a quote must hold. Empty when there is none.
QString trigramQuery(const QString& pattern);

// The statement of the keys (column k) of the quotes the index of the column ("Quote.CustName")
// names, its one place holder the trigram query; empty when the database has no such index.
QString quoteTextKeys(adodb::Connection& connection, const QString& column);

// Whether the keys statement names fewer than bound keys: asks for no more than bound of them.
bool fewerKeys(adodb::Connection& connection, const QString& keys, const QVariantList& values,
               int bound);

} // namespace vevovado
