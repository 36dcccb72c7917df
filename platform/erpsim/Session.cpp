/*
 * Keeps one user's sign-on to a company database and serves views, look-ups and rights checks from
 * it. Sign-on checks everything on local values and fills the session's members only at the end;
 * signing off detaches the open views before it lets go of the store. Work that needs a signed-on
 * user goes through store(), which refuses when there is none. Store failures are turned into a
 * Refusal through fail(), which also enters them in the error list, except in validateUser, which
 * just answers false. Schemas and the held company record are caches that last no longer than the
 * sign-on.
 */
#include "Session.h"

#include "Behaviour.h"
#include "Records.h"
#include "Store.h"
#include "Values.h"
#include "View.h"
#include "ViewSchema.h"

#include "platform/settings/Paths.h"

#include <QDir>
#include <QRegularExpression>
#include <QSqlQuery>

namespace erp::sim {
namespace {

QString g_installationDir;

// Used alike for an empty user ID, a failed password check and a user without a record, so the
// message does not tell which it was.
const char* const kBadSignOn = "The user ID or password is not valid.";

} // namespace

Session::Session(EntrySink sink) : m_sink(std::move(sink)) {}

Session::~Session() {
    signOff();
}

// A folder set by setInstallationDir wins over the environment variable, which wins over the data
// folder. Setting an empty folder brings the other two back into play.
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

// Does not return. Callers rely on that: store() dereferences the pointer right after it, and
// lookUp ends on it without returning a value.
void Session::fail(const QString& description, bool locked) {
    if (m_sink) m_sink(Entry::Error, description);
    throw Refusal{Refusal::Refused, description, locked};
}

void Session::warn(const QString& description) {
    if (m_sink) m_sink(Entry::Warning, description);
}

void Session::signOn(const QString& userId, const QString& password, const QString& companyId,
                     const QDate& sessionDate) {
    // Signing off comes first, so a refused sign-on leaves nobody signed on, not the previous
    // user.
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
        // Only a lock keeps its own message and flag; any other failure to open is reported as a
        // company that does not exist.
        if (f.locked) fail(f.description, true);
        fail(QString("The company \"%1\" does not exist.").arg(company));
    }
    signOnStore(store, userId, password, sessionDate, company);
}

// With a store handed in there is no company ID to compare, so the one recorded in the database is
// taken.
void Session::signOn(std::shared_ptr<Store> store, const QString& userId, const QString& password,
                     const QDate& sessionDate) {
    signOff();
    if (!store) fail("No company database was given.");
    signOnStore(std::move(store), userId, password, sessionDate, QString());
}

void Session::signOnStore(std::shared_ptr<Store> store, const QString& userId,
                          const QString& password, const QDate& date,
                          const QString& expectedCompany) {
    const QString user = userId.trimmed().toUpper();
    QString company;
    // The refusals raised inside this block pass the handler below untouched, because Refusal is
    // not a StoreFailure.
    try {
        QSqlQuery q = store->select(
            QString("SELECT %1 FROM %2").arg(store->quoted("ORGID"), store->quoted("CS0001")), {});
        if (q.next()) company = q.value(0).toString().trimmed().toUpper();
        // The database must name the company asked for: a file BETA.sqlite whose ORGID is ACME is
        // refused.
        if (company.isEmpty() || (!expectedCompany.isEmpty() && company != expectedCompany))
            fail(QString("The company \"%1\" does not exist.")
                     .arg(expectedCompany.isEmpty() ? company : expectedCompany));
        if (user.isEmpty() || !store->checkPassword(user, password)) fail(kBadSignOn);
        QSqlQuery u = store->select(QString("SELECT %1, %2 FROM %3 WHERE %4 = ?")
                                        .arg(store->quoted("DISABLED"), store->quoted("LOCKEDOUT"),
                                             store->quoted("AS0003"), store->quoted("USERID")),
                                    {user});
        if (!u.next()) fail(kBadSignOn);
        // Comes after the password check, so only someone who gave the right password learns the
        // state of the account.
        if (u.value(0).toInt() != 0 || u.value(1).toInt() != 0)
            fail(QString("The user %1 may not sign on: the account is disabled or locked out.")
                     .arg(user));
        m_releases = store->releases();
    } catch (const StoreFailure& f) {
        fail(f.locked ? f.description : "The company database cannot be read: " + f.description,
             f.locked);
    }
    // Nothing below can refuse the sign-on, so the store, user and company are set together.
    m_store = std::move(store);
    m_userId = user;
    m_companyId = company;
    m_date = date.isValid() ? date : QDate::currentDate();
    m_schemas.clear();
}

void Session::signOff() {
    m_heldCompany.reset();
    // The loop walks a copy, so it holds even if detaching a view changes m_views.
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

// Gives an empty text for a module that is not active, which schema() relies on. The call to
// store() is there only to refuse when nobody is signed on.
QString Session::release(const QString& moduleId) {
    store();
    return m_releases.value(moduleId.trimmed().toUpper());
}

QMap<QString, QString> Session::releases() {
    store();
    return m_releases;
}

// Works out what a view looks like in this company: fields outside the module's release are left
// out, and the result is kept until the next sign-on or sign-off. A user must be signed on, since
// m_store is used directly; openView makes sure of that first.
std::shared_ptr<const ViewSchema> Session::schema(const QString& viewId) {
    const QString id = viewId.trimmed().toUpper();
    if (auto it = m_schemas.constFind(id); it != m_schemas.constEnd()) return *it;
    const ViewDef* def = Catalogue::instance().view(id);
    if (!def) fail(QString("The view %1 does not exist.").arg(viewId.trimmed()));
    // Stays empty for a system module, which switches off the release checks on the view and on
    // its fields.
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
    s->table = m_store->quoted(def->table);
    QStringList cols;
    for (const FieldDef& f : def->fields) {
        if (!rel.isEmpty() && !releaseWithin(rel, f.minRelease, f.maxRelease)) continue;
        s->index.insert(f.name, int(s->fields.size()));
        s->columns << m_store->quoted(f.name);
        if (!f.transient) {
            // Links the columns of selectList to positions in fields. With fields A, B and C where
            // B is transient, stored is 0, 2 and the list reads A, C, so the second column read
            // belongs to field 2.
            s->stored.append(int(s->fields.size()));
            cols << s->columns.last();
        }
        s->fields.append(&f);
        s->blanks.append(blankValue(f));
    }
    s->selectList = cols.join(", ");
    // Has to follow the loop, because the key's positions refer to the fields that were kept.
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
    // If preparing fails, the view is destroyed as the Refusal leaves this method.
    try {
        view->m_behaviour->prepare(*view, true);
    } catch (const StoreFailure& f) {
        fail(f.description, f.locked);
    }
    return view;
}

std::optional<QVariantMap> Session::lookUp(const QString& viewId, const QVariantMap& equals,
                                           const QStringList& only) {
    Store& s = store();
    const ViewDef* def = Catalogue::instance().view(viewId);
    if (!def) fail(QString("The view %1 does not exist.").arg(viewId.trimmed()));
    for (auto it = equals.begin(); it != equals.end(); ++it) {
        const FieldDef* f = def->field(it.key());
        // A text longer than the field cannot be stored in it, so the answer is known without a
        // query: 7 characters never match a field of size 6. An unknown field is let through here
        // for findRecords to refuse.
        if (f && f->type == FieldType::Text && it.value().toString().size() > f->size)
            return std::nullopt;
    }
    try {
        const QList<QVariantMap> found = findRecords(s, def->id, equals, 1, only);
        if (found.isEmpty()) return std::nullopt;
        return found.first();
    } catch (const StoreFailure& f) {
        fail(f.description, f.locked);
    }
}

// While reads are held, the first call fetches the whole record and later calls pick their fields
// from that copy, so changes made to the record in the meantime are not seen. Otherwise each call
// reads the database.
QVariantMap Session::company(const QStringList& only) {
    if (!m_companyHeld) return companyRecord(only);
    if (!m_heldCompany) m_heldCompany = companyRecord({});
    if (only.isEmpty()) return *m_heldCompany;
    QVariantMap fields;
    for (const QString& name : only) {
        const auto held = m_heldCompany->constFind(name);
        // A name the record lacks is read as asked, to fail as an unheld read does.
        if (held == m_heldCompany->cend()) return companyRecord(only);
        fields.insert(name, held.value());
    }
    return fields;
}

QVariantMap Session::companyRecord(const QStringList& only) {
    const auto c = lookUp("CS0001", {}, only);
    if (!c) fail("The company profile is missing.");
    return *c;
}

// Drops the copy whichever way it is switched, so calling it again with true makes the next read
// fetch the record afresh.
void Session::holdCompanyReads(bool held) {
    m_companyHeld = held;
    m_heldCompany.reset();
}

// Views ask it on every new record: only the one field is read.
QString Session::homeCurrency() {
    return company({QStringLiteral("HOMECUR")}).value(QStringLiteral("HOMECUR")).toString();
}

// Makes the same checks as sign-on but leaves the session and the error list alone. A false answer
// can also mean that nobody is signed on or that the store failed.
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

bool Session::hasResource(const QString& userId, const QString& programId,
                          const QString& resourceId) {
    const QString user = userId.trimmed().toUpper();
    if (user == "ADMIN") return true;
    Store& s = store();
    try {
        // An AS0002 row gives the user a profile for one program in one company, and the AS0001
        // rows list that profile's resources. The join needs both program and profile to match, so
        // a profile of the same name in another program grants nothing. Rights are looked up for
        // the signed-on company, whichever user is asked about.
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

} // namespace erp::sim
