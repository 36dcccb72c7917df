#pragma once
#include <QString>

// Where Bravanto keeps its settings and data. Each location is read from the environment at
// every call, so tests can move them per test.
namespace settings {

// Machine-wide settings (product key, company slots, security settings, data sources):
// $BRAVANTO_MACHINE_DIR, else $XDG_DATA_HOME/Corvanel/Bravanto/machine.
QString machineDir();

// The per-user settings file: $XDG_CONFIG_HOME/Corvanel/Bravanto.conf.
QString userSettingsFile();

// Data (SQLite quote databases, the demo ERP company, exports, logs):
// $BRAVANTO_DATA_DIR, else $XDG_DATA_HOME/Bravanto.
QString dataDir();

} // namespace settings
