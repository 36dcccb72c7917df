// Saving the shown line or charge, deleting a line, inserting an empty line. Deleting and
// renumbering run in one transaction: a failure leaves the database and g_rsDetails as before.
#include "frmDetails.h"
#include "frmDetails_support.h"

#include "bravanto/quotedata/QuoteColumns.h"
#include "bravanto/quotedata/QuoteStore.h"
#include "bravanto/quotedata/modGeneral_quote.h"
#include "bravanto/shell/modGeneral_display.h"
#include "bravanto/shell/modGeneral_errors.h"

#include "editbox/TeskEditbox.h"
#include "platform/db/Connection.h"
#include "platform/ui/MsgBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

using namespace detaileditor;

namespace {

bool stored(const QVariant& quoteId) {
    return !runtime::isNull(quoteId) && runtime::toLong(quoteId) != 0;
}

// Every row of g_rsDetails with its position, to put back after a failed change.
struct DetailSnapshot {
    QStringList columns;
    QList<QVariantList> rows;
    int position = 0;

    static DetailSnapshot take() {
        DetailSnapshot s;
        for (int c = 0; c < g_rsDetails.fieldCount(); ++c)
            s.columns << g_rsDetails.fieldInfo(c).name;
        s.position = g_rsDetails.absolutePosition();
        for (g_rsDetails.moveFirst(); !g_rsDetails.eof(); g_rsDetails.moveNext()) {
            QVariantList row;
            for (const QString& c : s.columns)
                row << g_rsDetails.value(c);
            s.rows << row;
        }
        if (s.position >= 1) g_rsDetails.setAbsolutePosition(s.position);
        return s;
    }

    // An empty item line: an ERP item line at the quote's location and ship date.
    QVariantList blankLine(int line) const {
        QVariantMap values{{"Line", line},          {"QuoteID", 0},
                           {"ItemID", 0},           {"deDType", 20},
                           {"deIType", 30},         {"deLocation", g_udtQuote.quLocation},
                           {"deHasItemCom", false}, {"deShipDate", g_udtQuote.quDateShip}};
        // Empty texts, not Null: the line is stored as it stands by the next save.
        const QString empty = QStringLiteral("");
        for (const char* c : {"APItem", "deCustItem", "deDesc", "deUofM", "dePriceList",
                              "deCategory", "deComment", "deLeadTime"})
            values.insert(QLatin1String(c), empty);
        for (int j = 1; j <= 5; ++j) {
            values.insert(numbered("deTaxClass", j), empty);
            values.insert(numbered("deTaxIncl", j), empty);
        }
        for (const char* c :
             {"deQuantity", "deQuotedPrice", "deCost", "deSelected", "deManualPrice", "deWeight"})
            values.insert(QLatin1String(c), 0);
        QVariantList row;
        for (const QString& column : columns) {
            QVariant value;
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                if (it.key().compare(column, Qt::CaseInsensitive) == 0) value = it.value();
            row << value;
        }
        return row;
    }

    void restore() const {
        // Made without the database, which may be what failed.
        g_rsDetails = quotedb::emptyDetailSet();
        for (const QVariantList& row : rows) {
            g_rsDetails.addNew();
            for (int c = 0; c < columns.size(); ++c)
                g_rsDetails.setValue(columns.at(c), row.at(c));
            g_rsDetails.update();
        }
        if (position >= 1 && position <= rows.size()) g_rsDetails.setAbsolutePosition(position);
    }
};

// Moves a stored line's row and its comment rows from one number to another. The comment rows
// refer to their line, so they step aside while the line moves.
void renumberStored(adodb::Connection& cnn, int quoteId, int from, int to) {
    const QString columns = quotedb::kCommInsColumns.join(',');
    adodb::Recordset held = cnn.query(
        "SELECT " + columns + " FROM CommIns WHERE QuoteID = ? AND Line = ?", {quoteId, from});
    QList<QVariantList> rows;
    for (; !held.eof(); held.moveNext()) {
        QVariantList row;
        for (const QString& c : quotedb::kCommInsColumns)
            row << (c.compare(QLatin1String("Line"), Qt::CaseInsensitive) == 0 ? QVariant(to)
                                                                               : held.value(c));
        rows << row;
    }
    cnn.execute("DELETE FROM CommIns WHERE QuoteID = ? AND Line = ?", {quoteId, from});
    cnn.execute("UPDATE Details SET Line = ? WHERE QuoteID = ? AND Line = ?", {to, quoteId, from});
    const QString insert = quotedb::insertStatement("CommIns", quotedb::kCommInsColumns);
    for (const QVariantList& row : rows)
        cnn.execute(insert, row);
}

} // namespace

// ---- Save.

bool frmDetails::writeCurrentLine() {
    // A new or blank line has no figures yet; the columns take none.
    const std::pair<const char*, double> neutral[] = {
        {"deQuantity", 0},   {"deQtyTransfer", 0}, {"deQuotedPrice", 0}, {"deManualPrice", 0},
        {"deConvFactor", 1}, {"deDiscount", 0},    {"deDiscPer", 0}};
    for (const auto& [column, value] : neutral)
        if (runtime::isNull(g_rsDetails.value(QLatin1String(column))))
            g_rsDetails.setValue(QLatin1String(column), value);
    const bool wasStored = stored(g_rsDetails.value("QuoteID"));
    if (!wasStored) g_rsDetails.setValue("QuoteID", g_udtQuote.QuoteID);
    const bool written = writeOfQuote(
        [&] { return wasStored ? modGeneral::Update_DetailInfo() : modGeneral::AddNew_Detail(); });
    if (!written && !wasStored) g_rsDetails.setValue("QuoteID", 0);
    return written;
}

bool frmDetails::writeCharge(int index) {
    bvMiscChargeInformation& c = g_udtMiscCharge.at(size_t(index));
    const bool insert = c.ChargeID == 0;
    if (insert) c.QuoteID = g_udtQuote.QuoteID;
    const int chargeId = c.ChargeID;
    const bool written = writeOfQuote([&] {
        return insert ? modGeneral::AddNew_MiscCharge(short(index))
                      : modGeneral::Update_MiscChargeInfo(short(index));
    });
    if (!written) c.ChargeID = chargeId; // nothing of the write stays
    if (m_host.showChargeRow)
        m_host.showChargeRow(index + 1, {QString::number(c.Line), c.ChargeCode, c.ChDesc,
                                         display(c.Amount), c.GLAccount, c.GLAccountDesc});
    return written;
}

// Once another workstation wrote the quote, every retry is refused alike: the box says where
// the edits stay (the quote window's records, for the quote's own save, which meets the other
// save), and the window may close with them.
bool frmDetails::writeOfQuote(const std::function<bool()>& write) {
    bool written = false;
    modGeneral::reporter().run(QStringLiteral("frmDetails.gkbSave_Click"), [&] {
        std::optional<quotestore::QuoteWrite> tx;
        try {
            tx.emplace(g_udtQuote,
                       m_bolClosing ? QStringLiteral("The window closes; your changes stay in the "
                                                     "Quote window. Save the Quote to choose what "
                                                     "becomes of them.")
                                    : QStringLiteral("Your changes are still in this window. "
                                                     "Close it and save the Quote to choose what "
                                                     "becomes of them."));
        } catch (const quotestore::StaleQuote&) {
            m_bolWrittenElsewhere = true;
            throw;
        }
        if (!write()) return;
        tx->commit();
        written = true;
    });
    return written;
}

bool frmDetails::gkbSave_Click() {
    if (!m_bolChanged) return true;
    if (g_udtQuote.QuoteID == 0 && m_host.saveQuote) {
        // The quote's save walks the lines, and a failed one puts them back: the line on show
        // stays the current one.
        const int position =
            modGeneral::Records_Exist(g_rsDetails) ? g_rsDetails.absolutePosition() : 0;
        m_host.saveQuote();
        if (position >= 1 && modGeneral::Records_Exist(g_rsDetails) &&
            position <= g_rsDetails.recordCount())
            g_rsDetails.setAbsolutePosition(position);
    }
    if (g_udtQuote.QuoteID == 0) {
        if (g_intDetailsMode == 1)
            ui::MsgBox(QStringLiteral("The Misc. Charge could not be saved because the Quote\r\n"
                                      "has not yet been saved. Return to the Quote form and\r\n"
                                      "ensure that the Quote can be saved before returning\r\n"
                                      "to the Misc. Charge Details form."),
                       ui::vbInformation | ui::vbOKOnly,
                       QStringLiteral("Cannot Save Misc. Charge"));
        else
            ui::MsgBox(QStringLiteral("The Item could not be saved because the Quote has\r\n"
                                      "not yet been saved. Return to the Quote form and\r\n"
                                      "ensure that the Quote can be saved before returning\r\n"
                                      "to the Item Details form."),
                       ui::vbInformation | ui::vbOKOnly, QStringLiteral("Cannot Save Item"));
        return false;
    }
    bool allWritten = true;
    if (g_intDetailsMode == 0 && modGeneral::Records_Exist(g_rsDetails)) {
        if (m_bolSaveAll) {
            const int position = g_rsDetails.absolutePosition();
            for (g_rsDetails.moveFirst(); !g_rsDetails.eof() && !m_bolWrittenElsewhere;
                 g_rsDetails.moveNext())
                allWritten = writeCurrentLine() && allWritten;
            g_rsDetails.setAbsolutePosition(position);
        } else {
            allWritten = writeCurrentLine();
        }
        if (allWritten) gkbNew->setEnabled(true);
    } else if (g_intDetailsMode == 1 && !g_udtMiscCharge.empty()) {
        if (m_bolSaveAll) {
            for (int i = 0; i < int(g_udtMiscCharge.size()) && !m_bolWrittenElsewhere; ++i)
                allWritten = writeCharge(i) && allWritten;
        } else if (m_intLine >= 1 && m_intLine <= int(g_udtMiscCharge.size())) {
            allWritten = writeCharge(m_intLine - 1);
        }
        if (allWritten) gkbMCNew->setEnabled(true);
    }
    if (!allWritten) {
        // The writer showed why; the line or charge stays on show with its edits, marked
        // changed, so the next move or the closing tries again.
        gkbSave->setEnabled(false);
        return false;
    }
    m_bolChanged = false;
    m_bolSaveAll = false;
    gkbSave->setEnabled(false);
    if (g_intDetailsMode == 0 && isVisible() && !m_bolClosing) gkbClose->setFocus();
    return true;
}

// ---- Delete.

void frmDetails::gkbDelete_Click() {
    modGeneral::reporter().run(QStringLiteral("frmDetails.gkbDelete_Click"), [&] {
        if (g_intDetailsMode == 0)
            Delete_DetailInfo();
        else if (g_intDetailsMode == 1)
            Delete_MiscChargeInfo(m_intLine - 1);
    });
}

void frmDetails::Delete_DetailInfo() {
    if (!modGeneral::Records_Exist(g_rsDetails) || g_rsDetails.eof() || g_rsDetails.bof()) return;
    const DetailSnapshot before = DetailSnapshot::take();
    const bool done =
        modGeneral::reporter().run(QStringLiteral("frmDetails.Delete_DetailInfo"), [&] {
            adodb::Connection& cnn = quoteConnection();
            quotestore::QuoteWrite tx(g_udtQuote);
            const int line = lineInt("Line");
            if (stored(g_rsDetails.value("QuoteID"))) {
                const QVariantList key{lineInt("QuoteID"), line};
                cnn.execute("DELETE FROM CommIns WHERE QuoteID = ? AND Line = ?", key);
                cnn.execute("DELETE FROM Details WHERE QuoteID = ? AND Line = ?", key);
            }
            g_rsDetails.deleteCurrent();
            // Ascending: each number is free once the one below has moved.
            for (int p = 1; p <= g_rsDetails.recordCount(); ++p) {
                g_rsDetails.setAbsolutePosition(p);
                const int old = lineInt("Line");
                if (old <= line) continue;
                g_rsDetails.setValue("Line", old - 1);
                if (stored(g_rsDetails.value("QuoteID")))
                    renumberStored(cnn, lineInt("QuoteID"), old, old - 1);
            }
            tx.commit();
        });
    if (!done) {
        before.restore();
        return;
    }
    const int count = g_rsDetails.recordCount();
    g_udtQuote.quLines = short(count);
    if (count == 0) {
        m_intLine = 1;
        if (modGeneral::Blank_DetailRecordset()) {
            g_rsDetails.addNew();
            g_rsDetails.setValue("Line", 1);
            g_rsDetails.setValue("deDType", 20);
            g_rsDetails.setValue("deIType", 30);
            g_rsDetails.setValue("deLocation", g_udtQuote.quLocation);
            g_rsDetails.update();
        }
        gkbPrevious->setEnabled(false);
        Clear_DetailFields();
        Display_LocationDetails();
        lmeLine->setText(QStringLiteral("1"));
        lmeLine->setFocus();
        // A list that changes lays the page out for the new empty item line, as a choice does.
        for (const auto& [list, chosen] :
             {std::pair<QComboBox*, void (frmDetails::*)()>{cboType, &frmDetails::cboType_Click},
              std::pair<QComboBox*, void (frmDetails::*)()>{cboDetail,
                                                            &frmDetails::cboDetail_Click}}) {
            if (list->currentIndex() == 0) continue;
            list->setCurrentIndex(0);
            (this->*chosen)();
        }
    } else {
        if (m_intLine > count && m_intLine > 1) m_intLine = count;
        showLineAt(m_intLine);
    }
    m_bolChanged = false;
    gkbSave->setEnabled(false);
}

// ---- Insert.

bool frmDetails::Rearrange_Details() {
    const DetailSnapshot before = DetailSnapshot::take();
    const int position = g_rsDetails.absolutePosition();
    const int newLine = lineInt("Line") + 1;
    const bool done =
        modGeneral::reporter().run(QStringLiteral("frmDetails.Rearrange_Details"), [&] {
            adodb::Connection& cnn = quoteConnection();
            adodb::Transaction tx(cnn);
            // Descending: the highest number moves first, so no new number meets one in use.
            for (int p = g_rsDetails.recordCount(); p > position; --p) {
                g_rsDetails.setAbsolutePosition(p);
                const int old = lineInt("Line");
                g_rsDetails.setValue("Line", old + 1);
                if (stored(g_rsDetails.value("QuoteID")))
                    renumberStored(cnn, lineInt("QuoteID"), old, old + 1);
            }
            // The set is built again with the empty line in its place, so its rows stay in
            // Line order without a sort that later additions would have to follow.
            DetailSnapshot lines = DetailSnapshot::take();
            lines.rows.insert(position, lines.blankLine(newLine));
            lines.position = position + 1;
            lines.restore();
            tx.commit();
        });
    if (!done) {
        before.restore();
        return false;
    }
    m_intLine = lineInt("Line");
    return true;
}
