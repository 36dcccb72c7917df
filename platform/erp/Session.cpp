/*
 * Wraps the simulator's session and turns its answers into the client's own types. Calls made
 * through throughErp surface a refusal as erp::Error, while the callback given to the simulator
 * fills the same error list that fail() writes to. company() and currency() keep their results
 * while a ReadsHold lives; signing on, signing off and the end of the last hold drop them. Opened
 * views receive the session's trace slot, so one observer follows both the session's record reads
 * and the views' calls.
 */
#include "Session.h"

#include "SimCall.h"
#include "View.h"

#include "platform/erpsim/Session.h"
#include "platform/erpsim/View.h"

namespace erp {

using detail::throughErp;

namespace {

// The company profile's fields and the members they fill.
const QPair<const char*, QString Company::*> kCompanyTexts[] = {
    {"ORGID", &Company::id},
    {"CONAME", &Company::name},
    {"ADDR1", &Company::address1},
    {"ADDR2", &Company::address2},
    {"ADDR3", &Company::address3},
    {"ADDR4", &Company::address4},
    {"CITY", &Company::city},
    {"STATE", &Company::state},
    {"POSTAL", &Company::postalCode},
    {"COUNTRY", &Company::country},
    {"LOCTYPE", &Company::locationType},
    {"LOCCODE", &Company::locationCode},
    {"PHONE", &Company::phone},
    {"FAX", &Company::fax},
    {"CONTACT", &Company::contact},
    {"CTRYCODE", &Company::countryCode},
    {"HOMECUR", &Company::homeCurrency},
    {"RATETYPE", &Company::rateType},
};
// Numbers have a table of their own because a pointer to a long member is a different type from a
// pointer to a QString member. A field added here is both requested and filled, as fieldsOf and
// fromRecord walk the same tables.
const QPair<const char*, long Company::*> kCompanyNumbers[] = {
    {"PHONEFMT", &Company::phoneFormat},
    {"MULTICURSW", &Company::multicurrency},
};

// A currency code's fields and the members they fill.
const QPair<const char*, QString Currency::*> kCurrencyTexts[] = {
    {"CURID", &Currency::code},
    {"CURNAME", &Currency::description},
    {"SYMBOL", &Currency::symbol},
    {"THOUSSEP", &Currency::thousandsSeparator},
    {"DECSEP", &Currency::decimalSeparator},
};
// These members are int where the company's are long; the templates below accept either table
// type.
const QPair<const char*, int Currency::*> kCurrencyNumbers[] = {
    {"DECIMALS", &Currency::decimals},
    {"SYMBOLPOS", &Currency::symbolPosition},
    {"NEGDISP", &Currency::negativeDisplay},
};

// The fields a record is read for: the profile and currency records hold many more.
template <typename Texts, typename Numbers>
QStringList fieldsOf(const Texts& texts, const Numbers& numbers) {
    QStringList fields;
    for (const auto& [field, member] : texts)
        fields << QLatin1String(field);
    for (const auto& [field, member] : numbers)
        fields << QLatin1String(field);
    return fields;
}

// A field missing from the record overwrites the member's default: toString gives an empty text
// and toInt gives 0, so a currency record without DECIMALS ends with 0 decimals, not the 2 set in
// the struct.
template <typename T, typename Texts, typename Numbers>
T fromRecord(const QVariantMap& record, const Texts& texts, const Numbers& numbers) {
    T out;
    for (const auto& [field, member] : texts)
        out.*member = record.value(QLatin1String(field)).toString();
    for (const auto& [field, member] : numbers)
        out.*member = record.value(QLatin1String(field)).toInt();
    return out;
}

} // namespace

// The callback captures this and writes to m_errors, which is declared before m_sim and therefore
// outlives it. An entry of any kind other than Warning is listed as an error.
Session::Session()
    : m_sim(std::make_unique<sim::Session>([this](sim::Session::Entry kind,
                                                  const QString& description) {
          m_errors.add(kind == sim::Session::Entry::Warning ? priWarning : priError, description);
      })) {}

// Defined here, where sim::Session is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
Session::~Session() = default;

QString Session::installationDir() {
    return sim::Session::installationDir();
}

void Session::setInstallationDir(const QString& folder) {
    sim::Session::setInstallationDir(folder);
}

QString Session::companyFile(const QString& companyId) {
    return sim::Session::companyFile(companyId);
}

void Session::fail(const QString& description, bool locked) {
    // The entry is added before the throw, so a caller that catches the error already finds it in
    // the list. The locked flag travels with the exception only.
    m_errors.add(priError, description);
    throw Error(errViewFailed, description, locked);
}

void Session::signOn(const QString& userId, const QString& password, const QString& companyId,
                     const QDate& sessionDate, int) {
    // Held records belong to the company signed on until now. They go before the attempt, so even
    // a refused sign-on leaves none behind; a ReadsHold still alive fills them again from the next
    // read.
    dropHeldReads();
    throughErp([&] { m_sim->signOn(userId, password, companyId, sessionDate); });
}

void Session::signOn(std::shared_ptr<sim::Store> store, const QString& userId,
                     const QString& password, const QDate& sessionDate, int) {
    dropHeldReads();
    throughErp([&] { m_sim->signOn(std::move(store), userId, password, sessionDate); });
}

void Session::signOff() {
    dropHeldReads();
    m_sim->signOff();
}

bool Session::isSignedOn() const {
    return m_sim->isSignedOn();
}

QString Session::userId() const {
    return m_sim->userId();
}

QString Session::companyId() const {
    return m_sim->companyId();
}

QDate Session::sessionDate() const {
    return m_sim->sessionDate();
}

sim::Store& Session::store() {
    // The explicit return type keeps the result a reference; without it the lambda would return a
    // Store by value.
    return throughErp([&]() -> sim::Store& { return m_sim->store(); });
}

std::unique_ptr<View> Session::openView(const QString& viewId, const QString& moduleId) {
    auto view = throughErp([&] {
        // View's constructor is private with Session as a friend, which std::make_unique could not
        // use, hence the plain new.
        return std::unique_ptr<View>(new View(m_sim->openView(viewId, moduleId), m_trace));
    });
    // Traced after the view exists, since note() needs its address. A refused open therefore never
    // reaches the observer, unlike the views' other calls, which are noted before they run.
    if (view->traced()) {
        TraceCall call(TraceCall::Kind::Open, viewId);
        call.module = moduleId;
        view->note(std::move(call));
    }
    return view;
}

Company Session::company() {
    // Answered before the trace call, so the observer sees real reads only.
    if (m_heldCompany) return *m_heldCompany;
    if (TraceObserver* o = m_trace->observer) o->called(TraceCall(TraceCall::Kind::Company));
    // Built on the first call and shared by all sessions, since the tables are constant.
    static const QStringList fields = fieldsOf(kCompanyTexts, kCompanyNumbers);
    const QVariantMap record = throughErp([&] { return m_sim->company(fields); });
    Company company = fromRecord<Company>(record, kCompanyTexts, kCompanyNumbers);
    // Stored only under a hold; without one the next call reads the record again.
    if (m_readsHolds > 0) m_heldCompany = company;
    return company;
}

Currency Session::currency(const QString& code) {
    // The key is the code exactly as passed, while the lookup trims it. "USD" and "USD " thus find
    // the same record but are read and held separately.
    if (const auto held = m_heldCurrencies.constFind(code); held != m_heldCurrencies.cend())
        return held.value();
    // Noted before the lookup, so a code that turns out to be unknown is traced too.
    if (TraceObserver* o = m_trace->observer) o->called(TraceCall(TraceCall::Kind::Currency, code));
    static const QStringList fields = fieldsOf(kCurrencyTexts, kCurrencyNumbers);
    const auto record = throughErp([&] {
        return m_sim->lookUp("CS0003", {{"CURID", code.trimmed()}}, fields);
    });
    // fail() does not return, so the record is present from here on. An unknown code is never held
    // and is looked up again each time.
    if (!record) fail(QString("The currency code \"%1\" does not exist.").arg(code.trimmed()));
    Currency currency = fromRecord<Currency>(*record, kCurrencyTexts, kCurrencyNumbers);
    if (m_readsHolds > 0) m_heldCurrencies.insert(code, currency);
    return currency;
}

// The ERP's own company reads (defaults of new records) are held along.
Session::ReadsHold::ReadsHold(Session& session) : m_session(session) {
    // Holds nest by count. With two alive, the first moves the count from 0 to 1 and starts the
    // hold; the second finds 1, raises it to 2 and does nothing else.
    if (m_session.m_readsHolds++ > 0) return;
    if (TraceObserver* o = m_session.m_trace->observer)
        o->called(TraceCall(TraceCall::Kind::Hold, {}, {}, 0, true));
    m_session.m_sim->holdCompanyReads(true);
}

Session::ReadsHold::~ReadsHold() {
    // Going from 2 to 1 keeps the held records; only the step from 1 to 0 drops them and ends the
    // simulator's hold. Holds may therefore end in any order.
    if (--m_session.m_readsHolds > 0) return;
    if (TraceObserver* o = m_session.m_trace->observer)
        o->called(TraceCall(TraceCall::Kind::Hold, {}, {}, 0, false));
    m_session.dropHeldReads();
    m_session.m_sim->holdCompanyReads(false);
}

void Session::dropHeldReads() {
    m_heldCompany.reset();
    m_heldCurrencies.clear();
}

QList<Application> Session::activeApplications() {
    const auto releases = throughErp([&] { return m_sim->releases(); });
    QList<Application> out;
    for (auto it = releases.begin(); it != releases.end(); ++it)
        out.append(Application{it.key(), it.value()});
    return out;
}

QString Session::release(const QString& moduleId) {
    return throughErp([&] { return m_sim->release(moduleId); });
}

bool Session::validateUser(const QString& userId, const QString& password) {
    return m_sim->validateUser(userId, password);
}

bool Session::hasResource(const QString& userId, const QString& programId,
                          const QString& resourceId) {
    return throughErp([&] { return m_sim->hasResource(userId, programId, resourceId); });
}

QList<PrintStateChange> Session::printStateChanges() const {
    QList<PrintStateChange> out;
    // Each change arrives as a map by field name; an absent field becomes 0 or an empty text.
    for (const QVariantMap& c : m_sim->printStateChanges())
        out.append(PrintStateChange{c.value("OPTYPE").toInt(), c.value("FROMORDER").toString(),
                                    c.value("TOORDER").toString(), c.value("FROMLOC").toString(),
                                    c.value("TOLOC").toString(), c.value("SESHNDL").toLongLong()});
    return out;
}

int usrValidate(Session& session, int, const QString& userId, const QString& password) {
    // The result is inverted: true from validateUser becomes 0.
    return session.validateUser(userId, password) ? 0 : 1;
}

} // namespace erp
