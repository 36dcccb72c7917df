#include "DefaultsRow.h"

#include "common/QuoteDb.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <cassert>

namespace configure {

using adodb::DataType;

const QList<DefaultsColumn>& defaultsColumns() {
    static const QList<DefaultsColumn> columns = {
        {"Company", DataType::Text, 10},
        {"Configure", DataType::SmallInt, 0},
        {"anQuote", DataType::SmallInt, 0},
        {"anQuotePrefix", DataType::Text, 4},
        {"anQuoteNum", DataType::Integer, 0},
        {"anNumLength", DataType::SmallInt, 0},
        {"qdDaysExpire", DataType::SmallInt, 0},
        {"qdStatusOpen", DataType::SmallInt, 0},
        {"qdStatusWon", DataType::SmallInt, 0},
        {"qdStatusLost", DataType::SmallInt, 0},
        {"qdStatusExpire", DataType::SmallInt, 0},
        {"qdStatusRevise", DataType::SmallInt, 0},
        {"qdStatusOnHold", DataType::SmallInt, 0},
        {"qdLocation", DataType::Text, 20},
        {"cuGroupCode", DataType::Text, 15},
        {"cuAccountSet", DataType::Text, 15},
        {"cuPriceList", DataType::Text, 15},
        {"cuTermsCode", DataType::Text, 15},
        {"cuTaxGroup", DataType::Text, 15},
        {"cuCustType", DataType::SmallInt, 0},
        {"cuTaxClass1", DataType::Text, 20},
        {"cuTaxClass2", DataType::Text, 20},
        {"cuTaxClass3", DataType::Text, 20},
        {"cuTaxClass4", DataType::Text, 20},
        {"cuTaxClass5", DataType::Text, 20},
        {"idCategory", DataType::Text, 20},
        {"idPriceList", DataType::Text, 20},
        {"idStructureCode", DataType::Text, 20},
        {"idAccountSet", DataType::Text, 20},
        {"idInactiveItemColour", DataType::Text, 50},
        {"idSaleItemColour", DataType::Text, 50},
        {"anRevision", DataType::SmallInt, 0},
        {"anRevSequence", DataType::SmallInt, 0},
        {"anRevSeparator", DataType::SmallInt, 0},
        {"anUseQuoteNum", DataType::SmallInt, 0},
        {"mdHideSSplit", DataType::SmallInt, 0},
        {"mdShowCustItem", DataType::SmallInt, 0},
        {"mdUseDLRange", DataType::SmallInt, 0},
        {"mdEachLoc", DataType::SmallInt, 0},
        {"mdCurrentPrice", DataType::SmallInt, 0},
        {"mdHideDiscount", DataType::SmallInt, 0},
        {"mdUseOptFields", DataType::SmallInt, 0},
        {"mdRoundIPrice", DataType::SmallInt, 0},
        {"mdHideMargin", DataType::SmallInt, 0},
        {"mdCopyComIn", DataType::SmallInt, 0},
        {"mdUsePLDef", DataType::SmallInt, 0},
        {"mdDefaultPL", DataType::Text, 10},
        {"mdRateType", DataType::Text, 10},
        {"ccDoCredit", DataType::SmallInt, 0},
        {"ccARInvoice", DataType::SmallInt, 0},
        {"ccARReceipt", DataType::SmallInt, 0},
        {"ccOEOrder", DataType::SmallInt, 0},
        {"ccCreditAuto", DataType::SmallInt, 0},
        {"mdChecklist", DataType::SmallInt, 0},
        {"mdPrintName", DataType::Text, 50},
        {"mdPickingSlip", DataType::SmallInt, 0},
        {"mdAutoPS", DataType::SmallInt, 0},
        {"mdPSReprint", DataType::SmallInt, 0},
        {"mdPSPrintName", DataType::Text, 50},
        {"mdUseAPPickSlip", DataType::SmallInt, 0},
        {"mdAPPickSlipRpt", DataType::Text, 50},
        {"mdPSSplit", DataType::SmallInt, 0},
        {"mdConfirmation", DataType::SmallInt, 0},
        {"mdAutoOC", DataType::SmallInt, 0},
        {"mdOCReprint", DataType::SmallInt, 0},
        {"mdOCPrintName", DataType::Text, 50},
        {"mdUseAPConfirm", DataType::SmallInt, 0},
        {"mdAPConfirmRpt", DataType::Text, 50},
        {"mdLocDetail", DataType::SmallInt, 0},
        {"mdPORequired", DataType::SmallInt, 0},
        {"mdTranComm", DataType::SmallInt, 0},
        {"mdTerritory", DataType::SmallInt, 0},
        {"mdTerrRequired", DataType::SmallInt, 0},
        {"mdToWMS", DataType::SmallInt, 0},
        {"mdQtyVerify", DataType::SmallInt, 0},
        {"mdBackOrder", DataType::SmallInt, 0},
        {"mdLeadTime", DataType::SmallInt, 0},
        {"mdExpireLock", DataType::SmallInt, 0},
        {"mdExpLockType", DataType::SmallInt, 0},
        {"mdOptFieldsOE", DataType::SmallInt, 0},
        {"mdOptFieldsAR", DataType::SmallInt, 0},
        {"mdOptFieldsIC", DataType::SmallInt, 0},
        {"mdTransSecurity", DataType::SmallInt, 0},
    };
    return columns;
}

const DefaultsColumn* defaultsColumn(const QString& name) {
    for (const DefaultsColumn& column : defaultsColumns())
        if (name.compare(QLatin1String(column.name), Qt::CaseInsensitive) == 0) return &column;
    return nullptr;
}

namespace {

// Values compare as the column holds them, so that "8" typed over 8 read is no change.
QVariant normalised(const DefaultsColumn& column, const QVariant& value) {
    if (value.isNull()) return QVariant();
    if (column.type == DataType::Text) return value.toString();
    return value.toLongLong();
}

bool sameValue(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    return a == b;
}

} // namespace

bool DefaultsRow::load(const Context& context, const QString& companyId) {
    m_defaultId = 0;
    m_stored.clear();
    m_values.clear();
    const quotedb::Query query{QStringLiteral("sprQuoteDefaults"),
                               QStringLiteral("SELECT * FROM Defaults WHERE (Company = ?)"),
                               {{QStringLiteral("Comp"), DataType::Text, 10, companyId}}};
    adodb::Recordset rs = quotedb::open(context.database(), query);
    if (rs.eof()) return false;
    for (const DefaultsColumn& column : defaultsColumns()) {
        const QString name = QLatin1String(column.name);
        const QVariant v = rs.hasField(name) ? normalised(column, rs.value(name)) : QVariant();
        m_stored.insert(key(name), v);
    }
    m_values = m_stored;
    m_defaultId = rs.field(QStringLiteral("DefaultID")).toInt();
    return true;
}

QVariant DefaultsRow::value(const QString& column) const {
    return m_values.value(key(column));
}

QString DefaultsRow::text(const QString& column) const {
    return value(column).toString().trimmed();
}

int DefaultsRow::number(const QString& column) const {
    return value(column).toInt();
}

void DefaultsRow::setValue(const QString& column, const QVariant& value) {
    const DefaultsColumn* described = defaultsColumn(column);
    assert(described && "Defaults has no such column");
    if (!described) return;
    m_values.insert(key(column), normalised(*described, value));
}

QStringList DefaultsRow::changedColumns() const {
    QStringList changed;
    for (const DefaultsColumn& column : defaultsColumns()) {
        const QString k = key(QLatin1String(column.name));
        if (!sameValue(m_values.value(k), m_stored.value(k)))
            changed.append(QLatin1String(column.name));
    }
    return changed;
}

void DefaultsRow::save(const Context& context) {
    assert(isLoaded());
    const QStringList changed = changedColumns();
    if (changed.isEmpty()) return;
    QStringList sets;
    quotedb::Params params;
    for (const QString& name : changed) {
        const DefaultsColumn* column = defaultsColumn(name);
        sets.append(name + QStringLiteral(" = ?"));
        params.append({name, column->type, column->width, value(name)});
    }
    params.append({QStringLiteral("DefaultID"), DataType::Integer, 0, m_defaultId});
    adodb::Transaction transaction(context.quoteConnection());
    quotedb::execute(context.database(), quotedb::text(QStringLiteral("UPDATE Defaults SET ") +
                                                           sets.join(QStringLiteral(", ")) +
                                                           QStringLiteral(" WHERE DefaultID = ?"),
                                                       params));
    transaction.commit();
    for (const QString& name : changed)
        m_stored.insert(key(name), value(name));
}

} // namespace configure
