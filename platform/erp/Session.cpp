#include "Session.h"

#include "Behaviour.h"
#include "Store.h"
#include "Values.h"
#include "View.h"
#include "ViewSchema.h"

#include "platform/settings/Paths.h"

#include <QDir>
#include <QRegularExpression>
#include <QSqlQuery>

namespace erp {
namespace {

QString g_installationDir;

const char* const kBadSignOn = "The user ID or password is not valid.";

} // namespace

Session::Session() = default;

Session::~Session() {
    signOff();
}

QString Session::installationDir() {
    if (!g_installationDir.isEmpty()) return g_installationDir;
    const QString env = qEnvironmentVariable("BRAVANTO_ERP_DIR");
    if (!env.isEmpty()) return env;
    return settings::dataDir() + "/erp";
}

void Session::setInstallationDir(const QString& folder) {
    g_installationDir = folder;
}

QString Session::companyFile(const QString& companyId) {
    return QDir(installationDir()).filePath(companyId.trimmed().toUpper() + ".sqlite");
}

void Session::fail(const QString& description, bool locked) {
    m_errors.add(priError, description);
    throw Error(errViewFailed, description, locked);
}

void Session::signOn(const QString& userId, const QString& password, const QString& companyId,
                     const QDate& sessionDate, int) {
    signOff();
    const QString company = companyId.trimmed().toUpper();
    // The company id names a file: letters and digits only.
    static const QRegularExpression plain("^[A-Z0-9]{1,6}$");
    if (!plain.match(company).hasMatch())
        fail(QString("The company \"%1\" does not exist.").arg(companyId.trimmed()));
    std::shared_ptr<Store> store;
    try {
        store = Store::openSqlite(companyFile(company), Store::Options{});
    } catch (const StoreFailure& f) {
        if (f.locked) fail(f.description, true);
        fail(QString("The company \"%1\" does not exist.").arg(company));
    }
    signOnStore(store, userId, password, sessionDate, company);
}

void Session::signOn(std::shared_ptr<Store> store, const QString& userId, const QString& password,
                     const QDate& sessionDate, int) {
    signOff();
    if (!store) fail("No company database was given.");
    signOnStore(std::move(store), userId, password, sessionDate, QString());
}

void Session::signOnStore(std::shared_ptr<Store> store, const QString& userId,
                          const QString& password, const QDate& date,
                          const QString& expectedCompany) {
    const QString user = userId.trimmed().toUpper();
    QString company;
    try {
        QSqlQuery q = store->select(
            QString("SELECT %1 FROM %2").arg(store->quoted("ORGID"), store->quoted("CS0001")), {});
        if (q.next()) company = q.value(0).toString().trimmed().toUpper();
        if (company.isEmpty() || (!expectedCompany.isEmpty() && company != expectedCompany))
            fail(QString("The company \"%1\" does not exist.")
                     .arg(expectedCompany.isEmpty() ? company : expectedCompany));
        if (user.isEmpty() || !store->checkPassword(user, password)) fail(kBadSignOn);
        QSqlQuery u = store->select(QString("SELECT %1, %2 FROM %3 WHERE %4 = ?")
                                        .arg(store->quoted("DISABLED"), store->quoted("LOCKEDOUT"),
                                             store->quoted("AS0003"), store->quoted("USERID")),
                                    {user});
        if (!u.next()) fail(kBadSignOn);
        if (u.value(0).toInt() != 0 || u.value(1).toInt() != 0)
            fail(QString("The user %1 may not sign on: the account is disabled or locked out.")
                     .arg(user));
        m_releases = store->releases();
    } catch (const StoreFailure& f) {
        fail(f.locked ? f.description : "The company database cannot be read: " + f.description,
             f.locked);
    }
    m_store = std::move(store);
    m_userId = user;
    m_companyId = company;
    m_date = date.isValid() ? date : QDate::currentDate();
    m_schemas.clear();
}

void Session::signOff() {
    const auto views = m_views;
    for (View* v : views)
        v->detachSession();
    m_views.clear();
    m_store.reset();
    m_userId.clear();
    m_companyId.clear();
    m_releases.clear();
    m_schemas.clear();
}

Store& Session::store() {
    if (!m_store) fail("No user is signed on to the ERP.");
    return *m_store;
}

QString Session::release(const QString& moduleId) {
    store();
    return m_releases.value(moduleId.trimmed().toUpper());
}

QList<Application> Session::activeApplications() {
    store();
    QList<Application> out;
    for (auto it = m_releases.begin(); it != m_releases.end(); ++it)
        out.append(Application{it.key(), it.value()});
    return out;
}

std::shared_ptr<const ViewSchema> Session::schema(const QString& viewId) {
    const QString id = viewId.trimmed().toUpper();
    if (auto it = m_schemas.constFind(id); it != m_schemas.constEnd()) return *it;
    const ViewDef* def = Catalogue::instance().view(id);
    if (!def) fail(QString("The view %1 does not exist.").arg(viewId.trimmed()));
    QString rel;
    if (!isSystemModule(def->module)) {
        rel = release(def->module);
        if (rel.isEmpty())
            fail(QString("The view %1 (%2) cannot be opened: the module %3 is not active in "
                         "company %4.")
                     .arg(def->id, def->description, def->module, m_companyId));
        if (!releaseWithin(rel, def->minRelease, def->maxRelease))
            fail(QString("The view %1 (%2) does not exist in release %3 of %4.")
                     .arg(def->id, def->description, rel, def->module));
    }
    auto s = std::make_shared<ViewSchema>();
    s->def = def;
    s->release = rel;
    QStringList cols;
    for (const FieldDef& f : def->fields) {
        if (!rel.isEmpty() && !releaseWithin(rel, f.minRelease, f.maxRelease)) continue;
        s->index.insert(f.name, int(s->fields.size()));
        if (!f.transient) {
            s->stored.append(int(s->fields.size()));
            cols << m_store->quoted(f.name);
        }
        s->fields.append(&f);
    }
    s->selectList = cols.join(", ");
    if (const KeyDef* k = def->key(0))
        for (const auto& t : k->terms)
            if (!t.field.isEmpty()) s->primaryKey.append(s->indexOf(t.field));
    m_schemas.insert(id, s);
    return s;
}

std::unique_ptr<View> Session::openView(const QString& viewId, const QString& moduleId) {
    store();
    auto s = schema(viewId);
    std::unique_ptr<View> view(new View(this, s, moduleId.trimmed().toUpper()));
    try {
        view->m_behaviour->prepare(*view, true);
    } catch (const StoreFailure& f) {
        fail(f.description, f.locked);
    }
    return view;
}

Company Session::company() {
    Store& s = store();
    Company c;
    try {
        QStringList cols;
        for (const char* name :
             {"ORGID",   "CONAME",   "ADDR1",    "ADDR2",   "ADDR3",      "ADDR4",   "CITY",
              "STATE",   "POSTAL",   "COUNTRY",  "LOCTYPE", "LOCCODE",    "PHONE",   "FAX",
              "CONTACT", "CTRYCODE", "PHONEFMT", "HOMECUR", "MULTICURSW", "RATETYPE"})
            cols << s.quoted(QLatin1String(name));
        QSqlQuery q =
            s.select(QString("SELECT %1 FROM %2").arg(cols.join(", "), s.quoted("CS0001")), {});
        if (!q.next()) fail("The company profile is missing.");
        int i = 0;
        auto text = [&] { return q.value(i++).toString(); };
        c.id = text();
        c.name = text();
        c.address1 = text();
        c.address2 = text();
        c.address3 = text();
        c.address4 = text();
        c.city = text();
        c.state = text();
        c.postalCode = text();
        c.country = text();
        c.locationType = text();
        c.locationCode = text();
        c.phone = text();
        c.fax = text();
        c.contact = text();
        c.countryCode = text();
        c.phoneFormat = q.value(i++).toInt();
        c.homeCurrency = text();
        c.multicurrency = q.value(i++).toInt();
        c.rateType = text();
    } catch (const StoreFailure& f) {
        fail(f.description, f.locked);
    }
    return c;
}

Currency Session::currency(const QString& code) {
    Store& s = store();
    Currency c;
    try {
        QSqlQuery q = s.select(
            QString("SELECT \"CURID\", \"CURNAME\", \"DECIMALS\", \"SYMBOL\", \"SYMBOLPOS\", "
                    "\"THOUSSEP\", \"DECSEP\", \"NEGDISP\" FROM %1 WHERE \"CURID\" = ?")
                .arg(s.quoted("CS0003")),
            {code.trimmed()});
        if (!q.next())
            fail(QString("The currency code \"%1\" does not exist.").arg(code.trimmed()));
        c.code = q.value(0).toString();
        c.description = q.value(1).toString();
        c.decimals = q.value(2).toInt();
        c.symbol = q.value(3).toString();
        c.symbolPosition = q.value(4).toInt();
        c.thousandsSeparator = q.value(5).toString();
        c.decimalSeparator = q.value(6).toString();
        c.negativeDisplay = q.value(7).toInt();
    } catch (const StoreFailure& f) {
        fail(f.description, f.locked);
    }
    return c;
}

bool Session::validateUser(const QString& userId, const QString& password) {
    if (!m_store) return false;
    const QString user = userId.trimmed().toUpper();
    try {
        if (user.isEmpty() || !m_store->checkPassword(user, password)) return false;
        QSqlQuery u = m_store->select("SELECT \"DISABLED\", \"LOCKEDOUT\" FROM \"AS0003\" WHERE "
                                      "\"USERID\" = ?",
                                      {user});
        return u.next() && u.value(0).toInt() == 0 && u.value(1).toInt() == 0;
    } catch (const StoreFailure&) {
        return false;
    }
}

int usrValidate(Session& session, int, const QString& userId, const QString& password) {
    return session.validateUser(userId, password) ? 0 : 1;
}

bool Session::hasResource(const QString& userId, const QString& programId,
                          const QString& resourceId) {
    const QString user = userId.trimmed().toUpper();
    if (user == "ADMIN") return true;
    Store& s = store();
    try {
        QSqlQuery q = s.select(
            "SELECT 1 FROM \"AS0002\" p JOIN \"AS0001\" r ON r.\"PGMID\" = p.\"PGMID\" AND "
            "r.\"PROFILEID\" = p.\"PROFILEID\" WHERE p.\"USERID\" = ? AND p.\"COMPANYID\" = ? AND "
            "p.\"PGMID\" = ? AND r.\"RESOURCEID\" = ?",
            {user, m_companyId, programId.trimmed().toUpper(), resourceId.trimmed().toUpper()});
        return q.next();
    } catch (const StoreFailure& f) {
        fail(f.description, f.locked);
    }
}

} // namespace erp
