// The quote option lists: statuses, types, confidence levels and reasons.
#include "bravanto/Globals.h"
#include "bravanto/quotedata/QuoteDb.h"
#include "modGeneral_lookups.h"
#include "modGeneral_lookups_support.h"

#include "platform/db/Error.h"
#include "platform/runtime/Null.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace modGeneral {
using namespace lookups;

namespace {

struct OptionList {
    const char* procedure;
    adodb::Recordset* target;
    const char* idColumn;
    const char* procAll;    // function, every row
    const char* procActive; // function, the active rows
    const char* sqlAll;     // statement, every row
    const char* sqlActive;  // statement, the active rows
};

void loadList(const OptionList& list, bool allRows) {
    reporter().run(procedureText(list.procedure), [&] {
        // The old list goes first: after a failure the list stands unopened, and the windows
        // that fill from it report that in their turn.
        adodb::Recordset& rs = *list.target;
        rs = adodb::Recordset();
        rs = quotedb::open({QLatin1String(allRows ? list.procAll : list.procActive),
                            QLatin1String(allRows ? list.sqlAll : list.sqlActive),
                            {}});
        // The server gives a function's rows in no promised order; the lists are in id order.
        rs.setSort(QLatin1String(list.idColumn) + QStringLiteral(" ASC"));
        if (!isEmptySet(rs)) {
            rs.moveFirst();
            rs.disconnect();
        }
    });
}

[[noreturn]] void failClosed() {
    throw runtime::Error(adodb::adErrObjectClosed,
                         QStringLiteral("Operation is not allowed when the object is closed."));
}

// The text a list shows for the current row; the reason list shows its codes.
bool entryOf(adodb::Recordset& rs, int kind, QString* text, int* id) {
    const char* name = nullptr;
    const char* code = nullptr;
    const char* key = nullptr;
    switch (kind) {
    case eQuoteStatus:
        name = "qsName", code = "qsCode", key = "QuoteStatusID";
        break;
    case eQuoteType:
        name = "qtName", code = "qtCode", key = "QuoteTypeID";
        break;
    case eQuoteConfid:
        name = "qcName", code = "qcCode", key = "QuoteConfidID";
        break;
    case eReason:
        code = "reCode", key = "ReasonID";
        break;
    default:
        return false;
    }
    const QString shown = name ? rs.field(QLatin1String(name)).toString() : QString();
    *text = shown.trimmed().isEmpty() ? rs.field(QLatin1String(code)).toString() : shown;
    *id = rs.field(QLatin1String(key)).toInt();
    return true;
}

} // namespace

void Get_QuoteStatus(bool allRows) {
    loadList({"Get_QuoteStatus", &g_rsQuoteStatus, "QuoteStatusID", "sprQuoteStatus",
              "sprQuoteStatusActive", "SELECT * FROM QuoteStatus ORDER BY QuoteStatusID",
              "SELECT * FROM QuoteStatus WHERE (qsActive=1) ORDER BY QuoteStatusID"},
             allRows);
}

void Get_QuoteType(bool allRows) {
    loadList({"Get_QuoteType", &g_rsQuoteType, "QuoteTypeID", "sprQuoteType", "sprQuoteTypeActive",
              "SELECT * FROM QuoteType ORDER BY QuoteTypeID",
              "SELECT * FROM QuoteType WHERE (qtActive=1) ORDER BY QuoteTypeID"},
             allRows);
}

void Get_QuoteConfid(bool allRows) {
    loadList({"Get_QuoteConfid", &g_rsQuoteConfid, "QuoteConfidID", "sprQuoteConfidence",
              "sprQuoteConfidenceActive", "SELECT * FROM QuoteConfidence ORDER BY QuoteConfidID",
              "SELECT * FROM QuoteConfidence WHERE (qcActive=1) ORDER BY QuoteConfidID"},
             allRows);
}

void Get_Reasons(bool allRows) {
    loadList({"Get_Reasons", &g_rsReasons, "ReasonID", "sprReasons", "sprReasonsActive",
              "SELECT * FROM Reason ORDER BY ReasonID",
              "SELECT * FROM Reason WHERE (reActive=1) ORDER BY ReasonID"},
             allRows);
}

void Load_Options(adodb::Recordset& rsOptions, QComboBox& cboList, int kind) {
    // A filled list chooses no entry, even when the fill fails half-way, and its handlers hear
    // nothing of the fill: the window chooses the quote's own entry afterwards.
    struct NoChoice {
        QComboBox& box;
        ~NoChoice() { box.setCurrentIndex(-1); }
    };
    const QSignalBlocker quiet(cboList);
    const NoChoice noChoice{cboList};
    reporter().run(procedureText("Load_Options"), [&] {
        cboList.clear();
        if (!rsOptions.isOpen()) failClosed();
        if (isEmptySet(rsOptions)) return;
        for (rsOptions.moveFirst(); !rsOptions.eof(); rsOptions.moveNext()) {
            QString text;
            int id = 0;
            if (entryOf(rsOptions, kind, &text, &id)) cboList.addItem(text, id);
        }
    });
}

short Return_ListIndex(adodb::Recordset& rsOptions, short id) {
    return reporter().run(procedureText("Return_ListIndex"), short(-1), [&]() -> short {
        if (!rsOptions.isOpen()) failClosed();
        if (isEmptySet(rsOptions)) return -1;
        short position = 0;
        for (rsOptions.moveFirst(); !rsOptions.eof(); rsOptions.moveNext(), ++position) {
            const QVariant value = rsOptions.field(0).value();
            if (runtime::isNull(value)) throw runtime::Error::standard(runtime::errInvalidNull);
            bool numeric = false;
            const double rowId = runtime::toText(value).trimmed().toDouble(&numeric);
            if (!numeric) throw runtime::Error::standard(runtime::errTypeMismatch);
            if (rowId == id) return position;
        }
        return -1;
    });
}

} // namespace modGeneral
