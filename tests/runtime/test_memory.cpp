// Memory freed in large blocks (as the PDF writer frees its page buffers) stays with the
// program for the next block of that size instead of going back to the system.
#include "platform/runtime/Memory.h"

#include <QtGlobal>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

#if defined(__GLIBC__)
TEST(KeepFreedMemory, APageBufferComesFromTheHeapAndStaysThereWhenFreed) {
    if (qEnvironmentVariableIsSet("GLIBC_TUNABLES"))
        GTEST_SKIP() << "the C library's tuning is set from outside";
    runtime::keepFreedMemoryForReuse();
    constexpr size_t kBlock = 16u * 1024 * 1024;
    const struct mallinfo2 before = mallinfo2();

    void* block = std::malloc(kBlock);
    ASSERT_NE(block, nullptr);
    std::memset(block, 1, kBlock);
    EXPECT_EQ(mallinfo2().hblkhd, before.hblkhd) << "the block was mapped apart";

    std::free(block);
    const struct mallinfo2 freed = mallinfo2();
    EXPECT_GE(freed.arena, before.arena + kBlock) << "the heap gave the block back";
    EXPECT_GE(freed.fordblks, kBlock);

    // The next page's buffer takes the same memory.
    void* again = std::malloc(kBlock);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(mallinfo2().arena, freed.arena);
    std::free(again);
}
#endif

} // namespace
