#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

namespace bvtest {

// The folder that every test process of one run shares: BRAVANTO_TEST_CACHE_DIR, which
// scripts/test points at a fresh folder for each run. Without it, a folder of this process,
// so a test started by hand builds what it needs for itself.
QString runCacheDir();

// Makes the file `name` in the run's cache folder once per run: the first process that needs
// it calls make(path) while the others wait for it, then every process reads the same file.
// make writes the file at path and returns false, with *error set, when it cannot. Returns the
// file, or an empty text with *error set.
QString runCacheFile(const QString& name,
                     const std::function<bool(const QString& path, QString* error)>& make,
                     QString* error);

// A short digest of data, for names that must change whenever what they are made from does.
QString digestOf(const QByteArray& data);

} // namespace bvtest
