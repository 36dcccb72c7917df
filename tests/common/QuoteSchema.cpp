/*
 * Provides one shared template of the quote schema, named by a digest of the creation statements
 * so that a changed statement gives a new name.
 */
#include "QuoteSchema.h"

#include "RunCache.h"
#include "dbsetup/Schema.h"

namespace bvtest {
namespace {

// Changes whenever a creation statement of either engine does.
QString statementsDigest() {
    QByteArray all;
    for (adodb::Engine engine : {adodb::eDBSQLServer, adodb::eDBPervasive})
        for (const dbsetup::SchemaStatement& s : dbsetup::Schema::statements(engine))
            all += QByteArray::number(s.id) + '\n' + s.text.toUtf8() + '\n';
    return digestOf(all);
}

} // namespace

const DatabaseTemplate& quoteSchema() {
    static const DatabaseTemplate schema{
        "quote_" + statementsDigest(), [](adodb::Connection& connection) {
            const dbsetup::SchemaResult made = dbsetup::Schema::create(connection);
            // An empty string reports success, so a failure that brings no message needs the
            // fallback text below.
            if (made.outcome == dbsetup::SchemaResult::Created) return QString();
            return made.message.isEmpty() ? QStringLiteral("no schema created") : made.message;
        }};
    return schema;
}

} // namespace bvtest
