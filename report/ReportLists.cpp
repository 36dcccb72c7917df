/*
 * Keeps the report lists in ini files, by company and kind of report. INIFile() turns a kind into
 * a path and calls for a missing file to be created; the other public functions get their path
 * through it, so even a read can lead to a new file. A list is a Number in the Reports section and
 * the sections Report #1 up to that number, each with Name, Location and Type. Reading goes
 * through them in that order; writing builds the whole list in a copy before it replaces the file.
 */
#include "ReportLists.h"

#include "modGeneral.h"

#include "dbsetup/Setup.h"
#include "dbsetup/modDBSetup.h"
#include "platform/erp/Session.h"
#include "platform/runtime/Error.h"
#include "platform/settings/ProfileFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <optional>

namespace bvreport::modGeneral {

namespace {

// The ending of a kind's file name and the Setup method that creates the file; a kind without a
// case in listKind falls to the custom list.
struct ListKind {
    const char* ending;
    void (Setup::*create)(QString&);
};

ListKind listKind(int kind) {
    switch (kind) {
    case eRptQuote:
        return {"_QuoteReports.ini", &Setup::Create_QuoteINI};
    case eRptCustomerList:
        return {"_CustomerListReports.ini", &Setup::Create_CustomerListrINI};
    case eRptItemList:
        return {"_ItemListReports.ini", &Setup::Create_ItemListNI};
    case eRptWinLossGraph:
        return {"_WinLossReports.ini", &Setup::Create_WinLossINI};
    case eRptLostReasonGraph:
        return {"_LostReasonReports.ini", &Setup::Create_LostReasonsINI};
    case eRptOverviewQuotes:
        return {"_OverviewReports.ini", &Setup::Create_OverviewINI};
    case eRptOrderChecklist:
    case eRptPickingSlip:
    case eRptOrderConfirmation:
    case eRptAllOrder:
        return {"_OrderReports.ini", &Setup::Create_OrderINI};
    case eRptExpireQuotes:
        return {"_ExpirationReports.ini", &Setup::Create_ExpirationINI};
    case eRptBackOrder:
        return {"_BackOrderReports.ini", &Setup::Create_BackOrderINI};
    default:
        return {"_CustomReports.ini", &Setup::Create_CustomINI};
    }
}

// Blanks around the digits are allowed, so " 12 " gives 12, but an empty text or 1.5 throws.
int wholeNumber(const QString& text, const QString& what) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok)
        throw runtime::Error(runtime::errTypeMismatch,
                             QStringLiteral("Type mismatch: %1").arg(what));
    return v;
}

} // namespace

QString INIFile(int kind) {
    return reporter().run(QStringLiteral("modGeneral.INIFile"), QString(), [&] {
        QString company = reportSession().company().id.trimmed();
        const ListKind list = listKind(kind);
        // Company ABC and the quote kind give ABC_QuoteReports.ini after the folder, which must
        // bring its own closing separator. The path is fixed before the create method gets company
        // by reference, so a change made there does not alter it.
        const QString path = modDBSetup::Report_Folder() + company + QLatin1String(list.ending);
        if (!QFileInfo::exists(path)) {
            Setup setup;
            (setup.*list.create)(company);
        }
        return path;
    });
}

QString Read_INIValue(int kind, const QString& section, const QString& key) {
    return settings::getPrivateProfileString(section, key, QString(), INIFile(kind));
}

void Write_INIValue(const QString& section, const QString& key, const QString& value, int kind) {
    settings::writePrivateProfileString(section, key, value, INIFile(kind));
}

void Delete_INISection(int kind, const QString& section) {
    settings::deletePrivateProfileSection(section, INIFile(kind));
}

void Read_ReportList(int kind,
                     const std::function<void(const bvReportInformation&, int position)>& take) {
    const QString file = INIFile(kind);
    const QString number = settings::getPrivateProfileString(
                               QStringLiteral("Reports"), QStringLiteral("Number"), QString(), file)
                               .trimmed();
    // No Number means an empty list, not an error; take is then never called.
    if (number.isEmpty()) return;
    const bool orderKind = kind == eRptOrderChecklist || kind == eRptPickingSlip ||
                           kind == eRptOrderConfirmation || kind == eRptAllOrder;
    const int count = wholeNumber(number, QStringLiteral("Number"));
    int position = 0;
    for (int k = 1; k <= count; ++k) {
        const QString section = QStringLiteral("Report #%1").arg(k);
        auto read = [&](const char* key) {
            return settings::getPrivateProfileString(section, QLatin1String(key), QString(), file);
        };
        // The order kinds choose their entries by type first.
        std::optional<int> type;
        // For these kinds a Type that is no number throws even where the Name is blank; for the
        // others a blank entry is skipped before its Type is read.
        if (orderKind) type = wholeNumber(read("Type"), QStringLiteral("Type"));
        const QString name = read("Name");
        if (name.trimmed().isEmpty()) continue;
        if (!type) type = wholeNumber(read("Type"), QStringLiteral("Type"));
        // The position counts entries handed over, not sections: with Number 3 and a blank Name in
        // #2, #1 gets 0 and #3 gets 1.
        take({name, read("Location"), short(*type)}, position++);
    }
}

std::vector<bvReportInformation> Read_ReportList(int kind) {
    std::vector<bvReportInformation> list;
    Read_ReportList(kind, [&](const bvReportInformation& e, int) { list.push_back(e); });
    return list;
}

bool Write_ReportList(int kind, const std::vector<bvReportInformation>& list) {
    return reporter().run(QStringLiteral("modGeneral.Write_ReportList"), false, [&] {
        const QString file = INIFile(kind);
        if (file.isEmpty()) return false;
        // Build the new list in a copy beside the file, then put it in the file's place.
        QTemporaryFile copy(file + QStringLiteral(".XXXXXX"));
        if (!copy.open()) throw runtime::Error(runtime::errFileAccess, copy.errorString());
        QFile old(file);
        // The copy starts with the old content, so that sections and keys not written below are
        // carried over.
        if (old.open(QIODevice::ReadOnly)) copy.write(old.readAll());
        // Closed because the settings functions work on the file by its name; the object still
        // removes it if a throw ends the function.
        copy.close();
        const QString temp = copy.fileName();
        // Old entries beyond the new count go, so a shorter list leaves no stale sections.
        const int oldCount =
            settings::getPrivateProfileString(QStringLiteral("Reports"), QStringLiteral("Number"),
                                              QStringLiteral("0"), temp)
                .trimmed()
                .toInt();
        // Going from 5 entries to 3 deletes #4 and #5; a list as long or longer skips the loop.
        for (int k = int(list.size()) + 1; k <= oldCount; ++k)
            settings::deletePrivateProfileSection(QStringLiteral("Report #%1").arg(k), temp);
        bool ok =
            settings::writePrivateProfileString(QStringLiteral("Reports"), QStringLiteral("Number"),
                                                QString::number(list.size()), temp);
        for (size_t i = 0; i < list.size(); ++i) {
            const QString section = QStringLiteral("Report #%1").arg(i + 1);
            const bvReportInformation& e = list[i];
            // After one failed write ok stays false and the remaining writes are skipped.
            ok = ok &&
                 settings::writePrivateProfileString(section, QStringLiteral("Name"), e.Name,
                                                     temp) &&
                 settings::writePrivateProfileString(section, QStringLiteral("Location"),
                                                     e.Location, temp) &&
                 settings::writePrivateProfileString(section, QStringLiteral("Type"),
                                                     QString::number(e.Type), temp);
        }
        // Thrown before the old file is touched, so a failed write leaves the list as it was.
        if (!ok)
            throw runtime::Error(runtime::errFileAccess,
                                 QStringLiteral("The report list could not be written."));
        // QFile::rename does not overwrite, so the old file has to go first.
        QFile::remove(file);
        if (!QFile::rename(temp, file))
            throw runtime::Error(runtime::errFileAccess,
                                 QStringLiteral("The report list could not be replaced."));
        copy.setAutoRemove(false);
        return true;
    });
}

} // namespace bvreport::modGeneral
