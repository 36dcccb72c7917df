/*
 * Passes errors on to the context's reporter, opens the quote option tables as recordsets and
 * formats phone numbers and decimals for display. The four option loaders differ only in the names
 * they hand to one shared routine, which builds the query and opens it under the reporter. Nothing
 * is kept between calls: the database and the reporter both come from the Context passed in.
 */
#include "modGeneral.h"

#include "common/NumberDisplay.h"
#include "common/QuoteDb.h"
#include "common/TextDisplay.h"

namespace configure::modGeneral {

void ErrorMessenger(const Context& context, long number, const QString& description,
                    const QString& procedure) {
    reporter(context).errorMessenger(number, description, QString(), procedure);
}

bool ErrorACCPAC(const Context& context, long number, const QString& description,
                 const QString& procedure, int retry) {
    return reporter(context).errorAccpac(number, description, procedure, retry);
}

void ErrorADO(const Context& context, long number, const QString& description,
              const QString& procedure) {
    reporter(context).errorAdo(number, description, procedure);
}

namespace {

// One option table and how its rows are read.
struct OptionTable {
    const char* procedure; // procedure text of the loader
    const char* table;
    const char* idColumn;
    const char* activeColumn;
    // Goes into the query when all rows are wanted; activeFunction takes its place when only
    // active ones are.
    const char* allFunction;
    const char* activeFunction;
};

// With all false, the quote status names give "SELECT * FROM QuoteStatus WHERE (qsActive=1) ORDER
// BY QuoteStatusID"; with all true the WHERE part is empty.
adodb::Recordset loadOptions(const Context& context, const OptionTable& t, bool all) {
    const QString table = QLatin1String(t.table);
    const QString where =
        all ? QString() : QStringLiteral(" WHERE (%1=1)").arg(QLatin1String(t.activeColumn));
    // Table and column names are pasted in as text, not bound as parameters, so they must stay
    // fixed names from the code and never come from user input.
    const quotedb::Query query{QLatin1String(all ? t.allFunction : t.activeFunction),
                               QStringLiteral("SELECT * FROM %1%2 ORDER BY %3")
                                   .arg(table, where, QLatin1String(t.idColumn)),
                               {}};
    return reporter(context).run(QLatin1String(t.procedure), adodb::Recordset(), [&] {
        adodb::Recordset rs = quotedb::open(context.database(), query, adodb::LockType::Optimistic);
        // The recordset is told its table by name, the same one the SELECT reads.
        rs.setUpdateTable(table);
        return rs;
    });
}

} // namespace

adodb::Recordset Get_QuoteStatus(const Context& context, bool all) {
    return loadOptions(context,
                       {"modGeneral.Get_QuoteStatus", "QuoteStatus", "QuoteStatusID", "qsActive",
                        "sprQuoteStatus", "sprQuoteStatusActive"},
                       all);
}

adodb::Recordset Get_QuoteType(const Context& context, bool all) {
    return loadOptions(context,
                       {"modGeneral.Get_QuoteType", "QuoteType", "QuoteTypeID", "qtActive",
                        "sprQuoteType", "sprQuoteTypeActive"},
                       all);
}

adodb::Recordset Get_QuoteConfid(const Context& context, bool all) {
    return loadOptions(context,
                       {"modGeneral.Get_QuoteConfid", "QuoteConfidence", "QuoteConfidID",
                        "qcActive", "sprQuoteConfidence", "sprQuoteConfidenceActive"},
                       all);
}

adodb::Recordset Get_Reasons(const Context& context, bool all) {
    return loadOptions(context,
                       {"modGeneral.Get_Reasons", "Reason", "ReasonID", "reActive", "sprReasons",
                        "sprReasonsActive"},
                       all);
}

// Works on a copy, so the caller's text stays as it was.
QString Format_PhoneFax(const QString& text) {
    QString trimmed = text;
    return common::phoneFaxText(trimmed);
}

// A count out of range becomes 5, not the nearest limit: -1 and 7 both give 5, while 0 stays 0.
QString Format_Decimals(const QVariant& value, int count) {
    // The library knows 0 to 5 decimals.
    return common::Format_Decimals(value, count < 0 || count > 5 ? 5 : count);
}

} // namespace configure::modGeneral
