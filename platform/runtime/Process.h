#pragma once

namespace runtime {

// The process-wide choices the program makes at its start: the local time zone read once
// (pinLocalTimeZone, Dates.h) and freed memory kept for reuse (keepFreedMemoryForReuse,
// Memory.h). Call first in main, before any thread, window or date-time exists. Tests and
// benches call it too, so that they run as the program does.
void prepareProcess();

} // namespace runtime
