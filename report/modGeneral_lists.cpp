// Option lists and the company's Defaults row.
#include "modGeneral_quote.h"
#include "modGeneral_support.h"

#include "platform/erp/Session.h"
#include "platform/runtime/Error.h"

#include <QComboBox>

namespace bvreport::modGeneral {
using namespace support;

namespace {

// One option list: its table, id, name (none for reasons), code and active columns.
struct OptionList {
    // Names the public procedure for error reports, as openList serves all four lists.
    const char* procedure;
    const char* table;
    const char* id;
    const char* name;
    const char* code;
    const char* active;
};

// A row's position is its kind: listOf uses the kind as the index. The order must therefore follow
// the values of eQuoteStatus, eReason, eQuoteType and eQuoteConfid, and a new list needs both a
// row here and a wider range check in listOf.
const OptionList kLists[] = {
    {"Get_QuoteStatus", "QuoteStatus", "QuoteStatusID", "qsName", "qsCode", "qsActive"},
    {"Get_Reasons", "Reason", "ReasonID", nullptr, "reCode", "reActive"},
    {"Get_QuoteType", "QuoteType", "QuoteTypeID", "qtName", "qtCode", "qtActive"},
    {"Get_QuoteConfid", "QuoteConfidence", "QuoteConfidID", "qcName", "qcCode", "qcActive"},
};

// Null for a kind outside the range. Load_Options and Return_ListValue take the kind from their
// callers and test for this; openList does not, because it is only given the fixed kinds below.
const OptionList* listOf(int kind) {
    if (kind < eQuoteStatus || kind > eQuoteConfid) return nullptr;
    return &kLists[kind];
}

void openList(adodb::Recordset& target, int kind, short allRows) {
    const OptionList& list = *listOf(kind);
    // The former list is gone even when the new one cannot be read.
    target = adodb::Recordset();
    reporter().run(procedureText(list.procedure), [&] {
        QString sql = QStringLiteral("SELECT * FROM ") + QLatin1String(list.table);
        // Zero keeps active entries only. Get_QuoteType(0) reads "SELECT * FROM QuoteType WHERE
        // (qtActive=1) ORDER BY QuoteTypeID"; any other value drops the WHERE part.
        if (allRows == 0) sql += QStringLiteral(" WHERE (%1=1)").arg(QLatin1String(list.active));
        sql += QStringLiteral(" ORDER BY ") + QLatin1String(list.id);
        target = openDetached(sql, {});
        if (!isEmptySet(target)) target.moveFirst();
    });
}

// The name if the list has one that is not blank, else the code; reasons have no name column and
// show their code.
QString displayText(adodb::Recordset& rs, const OptionList& list) {
    if (list.name) {
        const QString name = rs.field(QLatin1String(list.name)).toString();
        if (!name.trimmed().isEmpty()) return name;
    }
    // An entry shown by a code it lacks is a fault of the list, reported by the caller.
    const adodb::Field code = rs.field(QLatin1String(list.code));
    if (code.isNull()) throw runtime::Error::standard(runtime::errInvalidNull);
    return code.toString();
}

} // namespace

void Get_QuoteStatus(short allRows) {
    openList(g_rsQuoteStatus, eQuoteStatus, allRows);
}

void Get_QuoteType(short allRows) {
    openList(g_rsQuoteType, eQuoteType, allRows);
}

void Get_QuoteConfid(short allRows) {
    openList(g_rsQuoteConfid, eQuoteConfid, allRows);
}

void Get_Reasons(short allRows) {
    openList(g_rsReasons, eReason, allRows);
}

// Picks the row by the session's company id, so the session must be stored first. The old row is
// dropped ahead of the read and does not survive a failure.
void Get_Defaults() {
    g_rsDefaults = adodb::Recordset();
    reporter().run(procedureText("Get_Defaults"), [] {
        const QString company = reportSession().companyId().trimmed();
        g_rsDefaults =
            openDetached(QStringLiteral("SELECT * FROM Defaults WHERE (Company = ?)"), {company});
        if (!isEmptySet(g_rsDefaults)) g_rsDefaults.moveFirst();
    });
}

void Load_Options(adodb::Recordset& list, QComboBox& box, int kind) {
    reporter().run(procedureText("Load_Options"), [&] {
        // Cleared before the checks, so an unknown kind or a closed or empty list leaves an empty
        // box, not the former entries.
        box.clear();
        const OptionList* which = listOf(kind);
        if (!which || !list.isOpen() || isEmptySet(list)) return;
        for (list.moveFirst(); !list.eof(); list.moveNext())
            box.addItem(displayText(list, *which), list.field(QLatin1String(which->id)).toInt());
    });
}

// Searches from the first row and leaves the shared record set on the match, or past the end when
// there is none; callers must not rely on its former position.
QString Return_ListValue(adodb::Recordset& list, short id, int kind) {
    return reporter().run(procedureText("Return_ListValue"), QString(), [&] {
        const OptionList* which = listOf(kind);
        if (!which || !list.isOpen() || isEmptySet(list)) return QString();
        for (list.moveFirst(); !list.eof(); list.moveNext()) {
            const adodb::Field key = list.field(QLatin1String(which->id));
            // A row whose id is Null is skipped, so it cannot pass for id 0.
            if (!key.isNull() && key.toInt() == id) return displayText(list, *which);
        }
        return QString();
    });
}

} // namespace bvreport::modGeneral
