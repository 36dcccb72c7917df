#pragma once
#include "Error.h"
#include "Trace.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <optional>

namespace erp {

namespace sim {
class Session;
class Store;
} // namespace sim

class View;

// The company record of the signed-on company.
struct Company {
    QString id;
    QString name;
    QString address1, address2, address3, address4;
    QString city, state, postalCode, country;
    QString locationType, locationCode;
    QString phone, fax, contact, countryCode;
    long phoneFormat = 0; // non-zero: phone and fax are shown as (###) ###-####
    QString homeCurrency;
    long multicurrency = 0; // non-zero: the company keeps several currencies
    QString rateType;       // the default rate type
};

// A currency's decimals and how its amounts are shown.
struct Currency {
    QString code;
    QString description;
    int decimals = 2;
    QString symbol;
    // 1 symbol, blank, amount; 2 symbol and amount; 3 amount, blank, symbol; 4 amount and symbol
    int symbolPosition = 2;
    QString thousandsSeparator;
    QString decimalSeparator;
    // 1 amount followed by "-"; 2 "-" followed by the amount; 3 the amount in parentheses
    int negativeDisplay = 2;
};

// An active application of the company and its release.
struct Application {
    QString moduleId;
    QString release;
};

// A report the ERP was asked to print (see Report), as the session records it.
struct PrintedReport {
    QString reportId;
    QList<QPair<QString, QString>> parameters; // in the order they were set; a name set again
                                               // keeps its place and takes the new value
    int destination = 0;
    int mode = 0; // the argument of print
};

// An operation of the order print-state view (OE0270) that was processed.
struct PrintStateChange {
    int operation = 0; // 3 confirmations printed, 4 picking slips printed, 13 print session
    QString fromOrder, toOrder, fromLocation, toLocation;
    qlonglong sessionHandle = 0;
};

// A signed-on user's session with one ERP company: opens views, gives the company and currency
// records, the active applications and the error list. Every refused operation adds an entry
// to the error list and throws erp::Error.
class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The folder that holds the companies (one database <COMPANYID>.sqlite each):
    // the folder set by setInstallationDir, else $BRAVANTO_ERP_DIR, else <data folder>/erp.
    static QString installationDir();
    static void setInstallationDir(const QString& folder); // empty: back to the default
    static QString companyFile(const QString& companyId);

    // Signs on to a company of the installation. flags are accepted and unused.
    void signOn(const QString& userId, const QString& password, const QString& companyId,
                const QDate& sessionDate, int flags = 0);
    // Signs on to a company database opened by the caller (tests and tools that make one).
    void signOn(std::shared_ptr<sim::Store> store, const QString& userId, const QString& password,
                const QDate& sessionDate, int flags = 0);
    // Signs off; views still open stop working.
    void signOff();
    bool isSignedOn() const;

    // Opens a view of the catalogue. The view's module must be active and the view must exist
    // in the module's release.
    std::unique_ptr<View> openView(const QString& viewId, const QString& moduleId);

    Company company();
    // An unknown currency code is an error.
    Currency currency(const QString& code);
    // While one lives, company() and currency() answer from their first read instead of reading
    // again: held over work that asks for them often and changes them never, such as opening a
    // quote.
    class ReadsHold {
    public:
        explicit ReadsHold(Session& session);
        ~ReadsHold();
        ReadsHold(const ReadsHold&) = delete;
        ReadsHold& operator=(const ReadsHold&) = delete;

    private:
        Session& m_session;
    };
    QList<Application> activeApplications();
    // The release of an active module; empty when the module is not active.
    QString release(const QString& moduleId);
    QString userId() const;
    QString companyId() const;
    QDate sessionDate() const;

    ErrorList& errors() { return m_errors; }

    // True when the user and password are valid for the signed-on company and the user may
    // sign on (not disabled, not locked out). Leaves the error list alone.
    bool validateUser(const QString& userId, const QString& password);
    // True when the user holds a resource of a program through a security profile of the
    // signed-on company; ADMIN holds every resource.
    bool hasResource(const QString& userId, const QString& programId, const QString& resourceId);

    // What the session printed and which print states it changed, oldest first.
    const QList<PrintedReport>& printedReports() const { return m_printed; }
    QList<PrintStateChange> printStateChanges() const;

    // The company database the session works on (tests and tools that link the simulator).
    sim::Store& store();

    // While set, every call of the session's views (also those opened before) and every read
    // of the company and currency records goes to observer as well (measuring tools; nullptr:
    // none).
    void setTraceObserver(TraceObserver* observer) { m_trace->observer = observer; }

private:
    friend class Report;
    // Adds an entry to the error list and throws erp::Error.
    [[noreturn]] void fail(const QString& description, bool locked = false);
    void recordPrint(const PrintedReport& report) { m_printed.append(report); }
    void dropHeldReads();

    ErrorList m_errors;
    std::unique_ptr<sim::Session> m_sim;
    std::shared_ptr<detail::TraceSlot> m_trace = std::make_shared<detail::TraceSlot>();
    QList<PrintedReport> m_printed;
    int m_readsHolds = 0;
    std::optional<Company> m_heldCompany;
    QHash<QString, Currency> m_heldCurrencies; // by code as asked
};

// The ERP's user check: 0 when the user id (blank-filled or cut to 8 characters by the
// caller) and password are valid for the session's company and the user may sign on, 1
// otherwise. reserved is accepted and unused.
int usrValidate(Session& session, int reserved, const QString& userId, const QString& password);

} // namespace erp
