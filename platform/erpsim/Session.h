#pragma once
#include "Refusal.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

namespace erp::sim {

class Store;
class View;
struct ViewSchema;

// The ERP's side of a signed-on user's session with one company: opens views, reads the
// company's records for its client and keeps what the session printed. Every refused
// operation is entered in the error list (through the entry sink) and throws Refusal.
class Session {
public:
    enum class Entry { Warning, Error };
    // Where the entries of the error list go: the client keeps the list.
    using EntrySink = std::function<void(Entry kind, const QString& description)>;

    explicit Session(EntrySink sink = {});
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The folder that holds the companies (one database <COMPANYID>.sqlite each):
    // the folder set by setInstallationDir, else $BRAVANTO_ERP_DIR, else <data folder>/erp.
    static QString installationDir();
    static void setInstallationDir(const QString& folder); // empty: back to the default
    static QString companyFile(const QString& companyId);

    // Signs on to a company of the installation.
    void signOn(const QString& userId, const QString& password, const QString& companyId,
                const QDate& sessionDate);
    // Signs on to a company store opened by the caller (for example on PostgreSQL).
    void signOn(std::shared_ptr<Store> store, const QString& userId, const QString& password,
                const QDate& sessionDate);
    // Signs off; views still open stop working.
    void signOff();
    bool isSignedOn() const { return m_store != nullptr; }

    // Opens a view of the catalogue. The view's module must be active and the view must exist
    // in the module's release.
    std::unique_ptr<View> openView(const QString& viewId, const QString& moduleId);

    // The record of a view whose fields equal the values given (the first in key order); none
    // when a text is longer than its field. Only the fields named in only, when it is not empty.
    std::optional<QVariantMap> lookUp(const QString& viewId, const QVariantMap& equals,
                                      const QStringList& only = {});
    // The company profile (CS0001); only the fields named in only, when it is not empty.
    QVariantMap company(const QStringList& only = {});
    QString homeCurrency();
    // While held, company() answers every list of fields from one read of the whole record (the
    // client holds it over work that changes no company record, such as opening a quote).
    void holdCompanyReads(bool held);
    // Active modules and their releases ("AR" -> "60A").
    QMap<QString, QString> releases();
    // The release of an active module; empty when the module is not active.
    QString release(const QString& moduleId);
    QString userId() const { return m_userId; }
    QString companyId() const { return m_companyId; }
    QDate sessionDate() const { return m_date; }

    // True when the user and password are valid for the signed-on company and the user may
    // sign on (not disabled, not locked out). Adds no entry.
    bool validateUser(const QString& userId, const QString& password);
    // True when the user holds a resource of a program through a security profile of the
    // signed-on company; ADMIN holds every resource.
    bool hasResource(const QString& userId, const QString& programId, const QString& resourceId);

    // The operations of the order print-state view (OE0270) that were processed, oldest first:
    // OPTYPE, FROMORDER, TOORDER, FROMLOC, TOLOC and SESHNDL of each.
    const QList<QVariantMap>& printStateChanges() const { return m_printStates; }
    void recordPrintState(const QVariantMap& change) { m_printStates.append(change); }

    // For views and their behaviours.
    Store& store();
    std::shared_ptr<const ViewSchema> schema(const QString& viewId);
    // Enters an error in the error list and throws Refusal.
    [[noreturn]] void fail(const QString& description, bool locked = false);
    // Enters a warning (the operation goes on).
    void warn(const QString& description);
    void attach(View* view) { m_views.insert(view); }
    void detach(View* view) { m_views.remove(view); }
    const QSet<View*>& openViews() const { return m_views; }

private:
    void signOnStore(std::shared_ptr<Store> store, const QString& userId, const QString& password,
                     const QDate& date, const QString& expectedCompany);
    QVariantMap companyRecord(const QStringList& only);

    EntrySink m_sink;
    std::shared_ptr<Store> m_store;
    QString m_userId;
    QString m_companyId;
    QDate m_date;
    QMap<QString, QString> m_releases;
    QHash<QString, std::shared_ptr<const ViewSchema>> m_schemas;
    QSet<View*> m_views;
    QList<QVariantMap> m_printStates;
    bool m_companyHeld = false;
    std::optional<QVariantMap> m_heldCompany; // every field
};

} // namespace erp::sim
