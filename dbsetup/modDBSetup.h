#pragma once
#include "common/ErrorReporting.h"
#include "platform/db/Error.h"
#include "platform/db/Types.h"

#include <QFont>
#include <QIcon>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;

// What the windows of the setup library share: library state, button look, error boxes, the
// machine settings, password scrambling, the ERP sign-on proof and the report-list writers.
namespace modDBSetup {

// The per-user settings application of the whole system.
inline const QString kAppName = QStringLiteral("Corvanel\\Bravanto");
inline const QString kErrorTitle = QStringLiteral("Company Setup Error");
inline const QString kLibraryTitle = QStringLiteral("BV DBSetup");

// Themed look of the push buttons, from the caller of the Setup method that shows a window.
extern bool g_bolWinXP;
// The engine chosen in the engine window (a WhichEngine value).
extern int g_intChosenEngine;
// "bv" followed by the new company's id: the name of its database and data source.
extern QString g_strDBName;

// Push buttons of the library's windows: never pressed by Enter through the dialog (the
// windows decide themselves what Enter does).
QPushButton* newButton(QWidget* parent, const QString& caption);
void Set_ButtonStyle(QWidget& form);
// The library's window icon.
QIcon libraryIcon();
// A label; a bordered one holds a value (" " followed by it).
QLabel* newLabel(QWidget* parent, const QString& caption, bool bordered = false);
// The font of the windows' lead texts (9.75 pt).
QFont leadFont();
// A lead text at the top of a window or page, wrapped where it is longer than its place.
QLabel* newLeadLabel(QWidget* parent, const QString& caption);
// A dialog window of the library: fixed border, no minimise and maximise buttons, the
// library's icon, inner size in twips.
void setUpDialog(QWidget& form, const QString& caption, int widthTwips, int heightTwips);
// Clears every option of a group, which a radio button cannot do by itself.
void clearOptions(std::initializer_list<QRadioButton*> options);

// The library's general error box: number, "; ", description, an empty line, the procedure
// line and the contact line.
QString errorMessageText(long number, const QString& description, const QString& procedure);
void ErrorMessenger(long number, const QString& description, const QString& procedure);
// One box per database error of the list (titled "ADO Database Error"); with an empty list the
// general box with number and description.
QString adoErrorText(const adodb::ErrorEntry& entry, const QString& procedure);
void ErrorADO(const adodb::ErrorList& errors, long number, const QString& description,
              const QString& procedure);

// The library's boxes as a reporter, for the failures that leave a handler of its windows.
const common::Reporter& reporter();

// Runs the body of a procedure; a failure it throws goes to the general error box under the
// procedure's name. True when the body ran to its end.
bool Run(const QString& procedure, const std::function<void()>& body);

// The machine-wide store (key paths below the root, "Software\Corvanel\Bravanto"); the company
// slots have their own store (SlotStore.h).
QString Get_RegistryValue(const QString& keyPath, const QString& name, const QString& defaultValue);
// False when the value could not be written.
bool Set_RegistryValue(const QString& keyPath, const QString& name, const QString& text);

// The machine-wide security settings ("004", "007", "008", "010", "011").
QString Get_SecurityValue(const QString& name, const QString& defaultValue);
bool Set_SecurityValue(const QString& name, const QString& text);

void Select_AllText(QLineEdit& box);
// Appends the data sources of a driver ("PostgreSQL", "SQLite") to the list, in the order of
// the registry; the driver name is compared exactly.
void Load_ODBCSources(QListWidget& list, const QString& driver);

// Password scrambling through the password library; Encrypt trims first.
QString Encrypt(const QString& text);
QString Decrypt(const QString& text);

// Signs on to the ERP company and off again at once, proving the password. Throws erp::Error
// (or runtime::Error) when the ERP refuses.
void SignOn_ERP(const QString& user, const QString& password, const QString& companyId);

// The connection text of a company slot's quote database, as the sign-on builds it: the
// slot's data source; on engine 1 with a stored login, DBDSN<n> with that login.
QString Slot_ConnectionText(int slot);

// The program folder: $BRAVANTO_PROGRAM_DIR, else the folder of the running program.
QString Program_Folder();
// The report folder: the program folder followed by "/Reports/".
QString Report_Folder();

// The report-list writers. Each writes its default list into the folder (which ends with "/")
// as the trimmed company id followed by its file ending; a failure shows the error box.
void Create_INIQuote(const QString& company, const QString& folder);
void Create_INIOverview(const QString& company, const QString& folder);
void Create_INICustomerList(const QString& company, const QString& folder);
void Create_INIItemList(const QString& company, const QString& folder);
void Create_INIWinLoss(const QString& company, const QString& folder);
void Create_INILostReasons(const QString& company, const QString& folder);
void Create_INIOrder(const QString& company, const QString& folder);
void Create_INICustom(const QString& company, const QString& folder);
void Create_INIExpiration(const QString& company, const QString& folder);
void Create_INIBackOrder(const QString& company, const QString& folder);

// The first report and e-mail settings of a company for the current user: the nineteen keys of
// the section "<trimmed company>_Report", in their order, over what is there (the PDF format,
// the default printer and quote report, the export and log folders in the data folder). Throws
// runtime::Error naming the key that could not be written; the keys before it stay written.
void Write_ReportSettings(const QString& company);

} // namespace modDBSetup
