#include "modGeneral.h"

#include "common/NumberDisplay.h"
#include "common/QuoteDb.h"
#include "common/TextDisplay.h"
#include "platform/runtime/Format.h"

#include <algorithm>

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
    const char* allFunction;
    const char* activeFunction;
};

adodb::Recordset loadOptions(const Context& context, const OptionTable& t, bool all) {
    const QString table = QLatin1String(t.table);
    const QString where =
        all ? QString() : QStringLiteral(" WHERE (%1=1)").arg(QLatin1String(t.activeColumn));
    const quotedb::Query query{QLatin1String(all ? t.allFunction : t.activeFunction),
                               QStringLiteral("SELECT * FROM %1%2 ORDER BY %3")
                                   .arg(table, where, QLatin1String(t.idColumn)),
                               {}};
    return reporter(context).run(QLatin1String(t.procedure), adodb::Recordset(), [&] {
        adodb::Recordset rs = quotedb::open(context.database(), query, adodb::LockType::Optimistic);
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

QString Format_PhoneFax(const QString& text) {
    QString trimmed = text.trimmed();
    const QString ten = trimmed.left(10);
    const bool digits = ten.size() == 10 &&
                        std::all_of(ten.cbegin(), ten.cend(), [](QChar c) { return c.isDigit(); });
    if (!digits) return common::phoneFaxText(trimmed);
    // Laid out as a number: its digits from the right, a leading "0" kept by its own place.
    const QString pattern = ten.startsWith(QChar('0')) ? QStringLiteral("(0##) ###-####")
                                                       : QStringLiteral("(###) ###-####");
    return runtime::format(ten.toDouble(), pattern) + trimmed.mid(10);
}

QString Format_Decimals(const QVariant& value, int count) {
    // The library knows 0 to 5 decimals.
    return common::Format_Decimals(value, count < 0 || count > 5 ? 5 : count);
}

} // namespace configure::modGeneral
