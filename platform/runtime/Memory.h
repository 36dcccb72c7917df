#pragma once

namespace runtime {

// Keeps memory the program frees, up to glibc's own bounds, for its next allocations instead
// of handing it back to the system at once. Writing a PDF takes and frees two buffers of
// 16 MB a page: left to its defaults, glibc returns them each time, and every page then pays
// for fresh zeroed pages again. Call at program start, before any thread exists. A tuning set
// from outside (GLIBC_TUNABLES) wins; other C libraries are left as they are.
void keepFreedMemoryForReuse();

} // namespace runtime
