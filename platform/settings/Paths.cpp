/*
 * Takes each location from an environment variable, or from a default under the home folder.
 */
#include "Paths.h"

#include <QDir>

namespace settings {
namespace {
QString fromEnv(const char* var, const QString& fallback) {
    QString v = qEnvironmentVariable(var);
    // A variable set to nothing counts as unset. Only the variable's value is cleaned; the
    // fallback is returned as it was built.
    return v.isEmpty() ? fallback : QDir::cleanPath(v);
}

QString xdgDataHome() { return fromEnv("XDG_DATA_HOME", QDir::homePath() + "/.local/share"); }
} // namespace

QString machineDir() {
    return fromEnv("BRAVANTO_MACHINE_DIR", xdgDataHome() + "/Corvanel/Bravanto/machine");
}

QString userSettingsFile() {
    return fromEnv("XDG_CONFIG_HOME", QDir::homePath() + "/.config") + "/Corvanel/Bravanto.conf";
}

QString dataDir() { return fromEnv("BRAVANTO_DATA_DIR", xdgDataHome() + "/Bravanto"); }

} // namespace settings
