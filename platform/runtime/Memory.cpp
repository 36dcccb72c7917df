#include "Memory.h"

#include <QtGlobal>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace runtime {

void keepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    if (qEnvironmentVariableIsSet("GLIBC_TUNABLES")) return;
    // The highest values glibc's adaptive thresholds reach by themselves on a 64-bit system;
    // set from the start, they also stay there.
    constexpr int kMostMapped = 32 * 1024 * 1024;
    constexpr int kMostKept = 2 * kMostMapped;
    const bool set =
        mallopt(M_MMAP_THRESHOLD, kMostMapped) == 1 && mallopt(M_TRIM_THRESHOLD, kMostKept) == 1;
    Q_ASSERT(set);
    Q_UNUSED(set);
#endif
}

} // namespace runtime
