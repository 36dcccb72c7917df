#include "General.h"

#include "common/NumberDisplay.h"
#include "common/QuoteDb.h"
#include "common/TextDisplay.h"
#include "platform/db/Connection.h"
#include "platform/erp/Error.h"
#include "platform/erp/Session.h"
#include "platform/erp/View.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Null.h"

namespace vevovado {

CallState& state() {
    static CallState s;
    return s;
}

Results& results() {
    static Results r;
    return r;
}

QList<bvQuoteStatusInformation>& quoteStatuses() {
    static QList<bvQuoteStatusInformation> list;
    return list;
}

adodb::Recordset& defaultsRow() {
    static adodb::Recordset row;
    return row;
}

const common::Reporter& reporter() {
    // The finder's boxes name no library, its ERP box never asks for a retry and its database
    // box shows no number line; its list reporters fail themselves without their list.
    static const common::Reporter r(
        [] {
            common::ReporterStyle style{QStringLiteral("Bravanto Error"), QString(),
                                        QStringLiteral("Sage Accpac Error"), false};
            style.adoNumberLine = false;
            style.erpReporterName = QStringLiteral("modGeneral.ErrorACCPAC");
            style.adoReporterName = QStringLiteral("modGeneral.ErrorADO");
            return style;
        }(),
        [] { return state().session; }, [] { return state().conn; });
    return r;
}

void ErrorMessenger(long number, const QString& description, const QString& information,
                    const QString& procedure) {
    reporter().errorMessenger(number, description, information, procedure);
}

quotedb::Database quoteDatabase() {
    if (!state().conn) throw runtime::Error::standard(runtime::errObjectNotSet);
    return {*state().conn, state().engine};
}

QString programName() {
    return QStringLiteral("Bravanto");
}

void Clear_Results() {
    results() = Results{};
}

namespace {

// The decimals of the library's patterns: it has none of six.
int patternDecimals(int count) {
    return count >= 0 && count <= 7 && count != 6 ? count : 5;
}

} // namespace

QString Format_Decimals(const QVariant& value, int count) {
    const QString shown = common::Format_Decimals(value, patternDecimals(count));
    bool number = false;
    value.toDouble(&number);
    if (shown.isEmpty() && !number) return runtime::toText(value);
    return shown;
}

double decimalsValue(double value, int count) {
    return common::roundDecimals(value, patternDecimals(count));
}

QDate Return_LMEDate(QString& text) {
    return reporter().run(QStringLiteral("modGeneral.Return_LMEDate"), QDate(), [&] {
        text = text.trimmed();
        const std::optional<QDateTime> date = runtime::toDateTime(text);
        return date ? date->date() : runtime::today();
    });
}

QString Display_Date(QVariant value) {
    return reporter().run(QStringLiteral("modGlobal.Display_Date"), QString(),
                          [&] { return common::dateText(value); });
}

QString Format_PhoneFax(QString text) {
    return reporter().run(QStringLiteral("modGeneral.Format_PhoneFax"), QString(),
                          [&] { return common::phoneFaxText(text); });
}

QString Display_AccpacCurrency(double amount, QString code, bool withSymbol) {
    return reporter().run(QStringLiteral("modGeneral.Display_AccpacCurrency"), QString(),
                          [&]() -> QString {
                              erp::Session* session = state().session;
                              if (!session)
                                  throw runtime::Error::standard(runtime::errObjectNotSet);
                              if (code.trimmed().isEmpty()) code = session->company().homeCurrency;
                              return common::currencyAmountText(
                                  amount, session->currency(code.trimmed()), withSymbol);
                          });
}

namespace {

erp::Session& session() {
    if (!state().session) throw runtime::Error::standard(runtime::errObjectNotSet);
    return *state().session;
}

// Reads one ERP record by key; the view is closed before returning.
template <class F>
auto readByKey(const QString& viewId, const QString& module,
               const QList<QPair<QString, QVariant>>& key, F&& read) {
    std::unique_ptr<erp::View> view = session().openView(viewId, module);
    for (const auto& [field, value] : key)
        view->put(field, value);
    const bool found = view->read();
    auto result = read(found, *view);
    view->close();
    return result;
}

} // namespace

void Get_QuoteStatus(bool allStatuses) {
    reporter().run(QStringLiteral("modGeneral.Get_QuoteStatus"), [&] {
        const quotedb::Query query =
            allStatuses ? quotedb::Query{QStringLiteral("sprQuoteStatus"),
                                         QStringLiteral("SELECT * FROM QuoteStatus ORDER BY "
                                                        "QuoteStatusID"),
                                         {}}
                        : quotedb::Query{QStringLiteral("sprQuoteStatusActive"),
                                         QStringLiteral("SELECT * FROM QuoteStatus WHERE "
                                                        "(qsActive=1) ORDER BY QuoteStatusID"),
                                         {}};
        adodb::Recordset rs = quotedb::open(quoteDatabase(), query);
        if (rs.eof()) return;
        QList<bvQuoteStatusInformation> list;
        for (; !rs.eof(); rs.moveNext()) {
            bvQuoteStatusInformation s;
            s.QuoteStatusID = short(runtime::toLong(rs.value(QStringLiteral("QuoteStatusID"))));
            s.qsName = runtime::toText(rs.value(QStringLiteral("qsName")));
            s.qsCode = runtime::toText(rs.value(QStringLiteral("qsCode")));
            s.qsDescription = runtime::toText(rs.value(QStringLiteral("qsDescription")));
            s.qsActive = short(runtime::toLong(rs.value(QStringLiteral("qsActive"))));
            list.append(s);
        }
        quoteStatuses() = std::move(list);
    });
}

QString Return_ItemName(const QList<bvQuoteStatusInformation>& list, int id) {
    for (const bvQuoteStatusInformation& s : list)
        if (s.QuoteStatusID == id) return s.qsName;
    return QString();
}

void Get_StatusDefaults() {
    reporter().run(QStringLiteral("modGeneral.Get_StatusDefaults"), [&] {
        defaultsRow() = adodb::Recordset();
        // An engine without a query opens nothing.
        const int engine = state().engine;
        if (engine != adodb::eDBSQLServer && engine != adodb::eDBPervasive) return;
        defaultsRow() = quotedb::open(quoteDatabase(),
                                      {QStringLiteral("sprQuoteDefaults"),
                                       QStringLiteral("SELECT * FROM Defaults WHERE (Company=?)"),
                                       {{QStringLiteral("Comp"), adodb::DataType::Text, 10,
                                         session().company().id.trimmed()}}});
        if (defaultsRow().eof()) return;
        defaultsRow().disconnect();
        defaultsRow().moveFirst();
    });
}

long defaultsNumber(const QString& column) {
    adodb::Recordset& row = defaultsRow();
    if (!row.isOpen() || row.eof()) throw runtime::Error::standard(runtime::errInvalidNull);
    return runtime::toLong(row.value(column));
}

QString Return_FormatItem(const QString& item) {
    return reporter().runErp(QStringLiteral("modGeneral.Return_FormatItem"), QString(), [&] {
        return readByKey(
            QStringLiteral("IC0310"), QStringLiteral("IC"),
            {{QStringLiteral("ITEMNO"), item.trimmed()}}, [](bool found, erp::View& v) {
                return found ? v.get(QStringLiteral("FMTITEMNO")).toString().trimmed() : QString();
            });
    });
}

QString Return_AccPacName(const QString& customer) {
    return reporter().runErp(QStringLiteral("modGeneral.Return_AccPacName"), QString(), [&] {
        if (customer.trimmed().isEmpty()) return QString();
        return readByKey(
            QStringLiteral("AR0024"), QStringLiteral("AR"),
            {{QStringLiteral("IDCUST"), customer.trimmed()}}, [](bool found, erp::View& v) {
                return found ? v.get(QStringLiteral("NAMECUST")).toString().trimmed() : QString();
            });
    });
}

bool newerPricing(const QString& release) {
    static const QStringList newer = {QStringLiteral("54A"), QStringLiteral("55A"),
                                      QStringLiteral("56A"), QStringLiteral("60A")};
    return newer.contains(release);
}

float Return_BasePriceType(const QString& item, const QString& priceList, const QString& currency) {
    return reporter().runErp(QStringLiteral("modGeneral.Return_BasePriceType"), 0.0f, [&] {
        struct Base {
            bool found = false;
            int type = 0, using_ = 0, base = 0;
            float percent = 0, amount = 0;
        };
        const Base b = readByKey(QStringLiteral("IC0480"), QStringLiteral("IC"),
                                 {{QStringLiteral("CURRENCY"), currency.trimmed()},
                                  {QStringLiteral("ITEMNO"), item.trimmed()},
                                  {QStringLiteral("PRICELIST"), priceList.trimmed()}},
                                 [](bool found, erp::View& v) {
                                     Base r;
                                     if (!found) return r;
                                     r.found = true;
                                     r.type = v.get(QStringLiteral("BPRICETYPE")).toInt();
                                     r.using_ = v.get(QStringLiteral("BDEFUSING")).toInt();
                                     r.base = v.get(QStringLiteral("BBASE")).toInt();
                                     r.percent = v.get(QStringLiteral("BPERCENT")).toFloat();
                                     r.amount = v.get(QStringLiteral("BAMOUNT")).toFloat();
                                     return r;
                                 });
        if (!b.found || !newerPricing(AP_ModuleVersion(QStringLiteral("IC"))) || b.type != 3)
            return 0.0f;
        if (b.using_ != 1 && b.using_ != 2) return 0.0f;
        return Return_ContractCostPrice(item.trimmed(), QStringLiteral("1"), b.percent, b.amount,
                                        b.using_ == 1 ? 4 : 0, b.base + 1, currency.trimmed());
    });
}

float Return_ContractCostPrice(const QString& item, const QString& location, float percent,
                               float amount, int markupKind, int costType,
                               const QString& currency) {
    return reporter().runErp(QStringLiteral("modGeneral.Return_ContractCostPrice"), 0.0f, [&] {
        static const QStringList costFields = {
            QStringLiteral("STDCOST"),  QStringLiteral("RECENTCOST"), QStringLiteral("AVGCOST"),
            QStringLiteral("LASTCOST"), QStringLiteral("COST1"),      QStringLiteral("COST2")};
        double price = 0;
        if (!item.trimmed().isEmpty()) {
            price = readByKey(QStringLiteral("IC0290"), QStringLiteral("IC"),
                              {{QStringLiteral("ITEMNO"), item.trimmed()},
                               {QStringLiteral("LOCATION"), location.trimmed()}},
                              [&](bool found, erp::View& v) {
                                  if (!found || costType < 2 || costType > 7) return 0.0;
                                  const double c = v.get(costFields[costType - 2]).toDouble();
                                  if (markupKind == 4) return c + c * double(percent / 100.0f);
                                  return c + double(amount);
                              });
        }
        const int decimals = session().currency(currency.trimmed()).decimals;
        return float(decimalsValue(price, decimals));
    });
}

QString AP_ModuleVersion(const QString& applicationId) {
    return reporter().runErp(QStringLiteral("modGeneral.AP_ModuleVersion"), QString(), [&] {
        const QString wanted = applicationId.trimmed();
        for (const erp::Application& a : session().activeApplications())
            if (a.moduleId == wanted) return a.release;
        return QString();
    });
}

} // namespace vevovado
