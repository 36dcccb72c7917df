// The company slots of the machine settings, and the report lists and report settings a new
// company starts with.
#include "frmSetup.h"

#include "SlotStore.h"
#include "modDBSetup.h"

#include "editbox/TeskEditbox.h"
#include "platform/db/DataSources.h"
#include "platform/runtime/Error.h"
#include "platform/settings/KeyStore.h"
#include "platform/ui/MsgBox.h"

using Slot = dbsetup::SlotStore::Value;

namespace {

void setConfigured(bool configured) {
    modDBSetup::Set_RegistryValue(settings::kProductKey, QStringLiteral("Configured"),
                                  configured ? QStringLiteral("True") : QStringLiteral("False"));
}

bool confirmed(const QString& prompt, const QString& title) {
    return ui::MsgBox(prompt, ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2, title) ==
           ui::vbYes;
}

} // namespace

// The company slots that reach their quote database through the data source, as a person reads
// them ("company slot 1 (SAMINC)"); empty when none does.
QString frmSetup::Slots_Using(const QString& dataSource) const {
    QStringList users;
    for (int n = 1; n <= dbsetup::SlotStore::kSlots; ++n) {
        const bvCompanyInformation& slot = m_udtCompany[n - 1];
        if (!slot.APDB.trimmed().isEmpty() &&
            slot.DSN.trimmed().compare(dataSource.trimmed(), Qt::CaseInsensitive) == 0)
            users << QStringLiteral("company slot %1 (%2)").arg(n).arg(slot.APDB.trimmed());
    }
    return users.join(QStringLiteral(" and "));
}

// Adding a company never silently takes a data source or a company slot away from the database
// it leads to: the quotes there would no longer be reached. The user is asked first; false (with
// m_strError) when the user keeps them as they are. target is the data source the new company
// will use; makesDataSource says whether the wizard writes it or only uses an existing one.
bool frmSetup::Confirm_TakeOver(const adodb::DataSource& target, bool makesDataSource) {
    const QString wanted = adodb::describeDatabase(target);
    if (makesDataSource) {
        const auto existing = adodb::findDataSource(target.name);
        if (existing && !adodb::sameDatabase(*existing, target)) {
            const QString old = adodb::describeDatabase(*existing);
            const QString users = Slots_Using(target.name);
            const QString prompt =
                QStringLiteral("The data source %1 already leads to the database %2%3.\r\n\n"
                               "Pointed to the new database, %4, it no longer reaches the quotes "
                               "of the old one.\r\n\nPoint the data source %1 to the new "
                               "database?")
                    .arg(target.name, old,
                         users.isEmpty()
                             ? QString()
                             : QStringLiteral(", which ") + users + QStringLiteral(" uses"),
                         wanted);
            if (!confirmed(prompt, QStringLiteral("Data Source in Use"))) {
                m_strError =
                    QStringLiteral("The data source %1 was left as it was.").arg(target.name);
                return false;
            }
        }
    }
    const QString id = txtNewDB->text().trimmed();
    for (int n = 1; n <= dbsetup::SlotStore::kSlots; ++n) {
        const bvCompanyInformation& slot = m_udtCompany[n - 1];
        if (id.isEmpty() || slot.APDB != id) continue;
        // A slot on the same data source was asked about above.
        const QString dsn = slot.DSN.trimmed();
        if (dsn.isEmpty() || dsn.compare(target.name, Qt::CaseInsensitive) == 0) return true;
        const auto current = adodb::findDataSource(dsn);
        if (!current || adodb::sameDatabase(*current, target)) return true;
        const QString old = adodb::describeDatabase(*current);
        const QString prompt =
            QStringLiteral("The company %1 is already set up in company slot %2, which leads to "
                           "the database %3.\r\n\nTaken over by the new database, %4, the slot "
                           "no longer reaches the quotes of the old one.\r\n\nPoint company "
                           "slot %2 to the new database?")
                .arg(id)
                .arg(n)
                .arg(old, wanted);
        if (confirmed(prompt, QStringLiteral("Company Already Set Up"))) return true;
        m_strError = QStringLiteral("Company slot %1 was left as it was.").arg(n);
        return false;
    }
    return true;
}

void frmSetup::Load_CompanyInfo() {
    m_intCompanies = 0;
    const dbsetup::SlotStore store;
    for (int n = 1; n <= dbsetup::SlotStore::kSlots; ++n) {
        // A missing Number reads as one more than the companies counted so far. The database
        // values only serve the questions before a slot is taken over: an engine that is no
        // number reads as none rather than keeping the wizard from opening.
        bvCompanyInformation& slot = m_udtCompany[n - 1];
        slot.APDB = store.value(n, Slot::APDB);
        slot.Number = store.number(n, short(m_intCompanies + 1));
        slot.BVDB = store.value(n, Slot::BVDB);
        slot.DSN = store.value(n, Slot::DSN);
        slot.WhichEngine = store.value(n, Slot::Engine).trimmed().toInt();
        if (!slot.APDB.trimmed().isEmpty()) ++m_intCompanies;
    }
}

// Puts the company of the new-company page into a slot: the slot that already holds it, else
// the first free one.
void frmSetup::Save_CompanyInfo() {
    const QString id = txtNewDB->text().trimmed();
    int index = -1;
    for (int i = 0; i < 5 && index < 0; ++i)
        if (!id.isEmpty() && m_udtCompany[i].APDB == id) index = i;
    if (index < 0) {
        for (int i = 0; i < 5 && index < 0; ++i)
            if (m_udtCompany[i].APDB.isEmpty()) index = i;
        if (index < 0) {
            m_bolConfig = true;
            return;
        }
        ++m_intCompanies;
    }
    const int n = index + 1;
    bvCompanyInformation& slot = m_udtCompany[index];
    slot.APDB = id;
    slot.Number = short(n);
    dbsetup::SlotStore store;
    store.setValue(n, Slot::APDB, id);
    store.setValue(n, Slot::Number, QString::number(n));
    setConfigured(true);
    Create_INIFiles(slot);
    Create_ReportRegSettings(slot);
    m_bolConfig = true;
}

void frmSetup::Save_DatabaseInfo() {
    QString name;
    if (m_bolManual)
        Get_DSNDatabase();
    else
        name = m_bolExisting ? m_strDatabase : modDBSetup::g_strDBName;
    const QString id = modDBSetup::g_strDBName.mid(2);
    int index = -1;
    for (int i = 0; i < 5 && index < 0; ++i)
        if (m_udtCompany[i].APDB == id) index = i;
    if (index >= 0) {
        const int n = index + 1;
        bvCompanyInformation& slot = m_udtCompany[index];
        slot.BVDB = m_bolManual ? m_strManualDB.trimmed() : name.trimmed();
        slot.DSN = m_bolManual ? m_strManualDSN.trimmed() : name.trimmed();
        slot.WhichEngine = m_intEngine;
        dbsetup::SlotStore store;
        store.setValue(n, Slot::BVDB, slot.BVDB);
        store.setValue(n, Slot::DSN, slot.DSN);
        store.setValue(n, Slot::Engine, QString::number(m_intEngine));
        setConfigured(true);
    }
    m_bolConfig = true;
}

bool frmSetup::Remove_Database(short slot) {
    if (slot <= 0) return false;
    return modDBSetup::Run(QStringLiteral("frmSetup.Remove_Database"), [&] {
        if (slot > 5) throw runtime::Error::standard(runtime::errSubscript);
        const int n = slot;
        m_udtCompany[n - 1].APDB.clear();
        m_udtCompany[n - 1].BVDB.clear();
        m_udtCompany[n - 1].DSN.clear();
        m_udtCompany[n - 1].WhichEngine = 0;
        bool any = false;
        for (const bvCompanyInformation& company : m_udtCompany)
            any = any || !company.APDB.trimmed().isEmpty();
        if (!any) setConfigured(false);
        dbsetup::SlotStore().clear(n);
        --m_intCompanies;
    });
}

void frmSetup::Create_INIFiles(const bvCompanyInformation& company) {
    modDBSetup::Run(QStringLiteral("frmSetup.Create_INIFiles"), [&] {
        const QString id = company.APDB.trimmed();
        const QString folder = modDBSetup::Report_Folder();
        modDBSetup::Create_INIQuote(id, folder);
        modDBSetup::Create_INIOverview(id, folder);
        modDBSetup::Create_INICustomerList(id, folder);
        modDBSetup::Create_INIItemList(id, folder);
        modDBSetup::Create_INIWinLoss(id, folder);
        modDBSetup::Create_INILostReasons(id, folder);
        modDBSetup::Create_INIOrder(id, folder);
        modDBSetup::Create_INIExpiration(id, folder);
        modDBSetup::Create_INICustom(id, folder);
    });
}

void frmSetup::Create_ReportRegSettings(const bvCompanyInformation& company) {
    modDBSetup::Run(QStringLiteral("frmSetup.Create_ReportRegSettings"),
                    [&] { modDBSetup::Write_ReportSettings(company.APDB); });
}
