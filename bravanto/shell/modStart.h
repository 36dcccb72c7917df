#pragma once
#include <QIcon>
#include <QString>

// The program's start: the themed look, the first-start settings, the product key's name and
// version, then the sign-on window. The registry procedures work on the machine-wide store
// (the local-machine root is the only root the program uses).
namespace modStart {

// The program's title and version, as the product key and the windows show them.
inline const QString kProgramTitle = QStringLiteral("Bravanto");
constexpr int kVersionMajor = 1;
constexpr int kVersionMinor = 0;
constexpr int kVersionRevision = 0;
// "major.minor.revision", each without leading zeros.
QString Version_Text();
// The program's icon, which its own windows carry.
QIcon Program_Icon();

// The installation's initial administrator password of the company setup area: this value
// of the product key, hashed into security setting "004" by the first start and then removed.
inline const QString kInitialAdminPasswordValue = QStringLiteral("InitialAdminPassword");

// The application's look, names and version, its fonts and its net under the windows' handlers;
// before any window is made.
void Prepare_Application();
// The machine's settings as a start finds them: on the first start the security settings and,
// on a machine not configured yet, the first-start values; on a later one the name and version.
void Prepare_Settings();
// Runs the start-up and shows the sign-on window; the caller then runs the event loop.
void Main();
// Sets g_bolWinXP and returns a description of the operating system.
QString GetOS();
// The first-start values of the product key, the company slots and the per-user store.
void Set_DefaultSettings();

QString Get_RegistryValue(const QString& subKey, const QString& valueName,
                          const QString& defaultValue);
// Creates the key when missing; a value that cannot be written is lost without a message.
void Set_RegistryValue(const QString& subKey, const QString& valueName, const QString& value);

} // namespace modStart
