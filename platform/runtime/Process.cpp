/*
 * Pins the time zone first, then sets up memory reuse.
 */
#include "Process.h"

#include "Dates.h"
#include "Memory.h"

namespace runtime {

void prepareProcess() {
    pinLocalTimeZone();
    keepFreedMemoryForReuse();
}

} // namespace runtime
