#include "LargeBlocks.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Arrays on either side of the smallest block that is mapped and of one large page, grown past
// their room and copied, keep what was written into them.
TEST(LargeBlocks, ArraysOfAnySizeKeepTheirContents) {
  for (size_t count : {size_t{1}, size_t{1000}, (size_t{1} << 19) / 8 - 1, (size_t{1} << 19) / 8,
                       (size_t{2} << 20) / 8 - 1, (size_t{2} << 20) / 8, size_t{700001}}) {
    LargeArray<uint64_t> a;
    a.reserve(count);
    for (size_t i = 0; i < count; ++i) a.push_back(i * 2654435761u);
    a.push_back(7);
    const LargeArray<uint64_t> copy = a;
    ASSERT_EQ(copy.size(), count + 1);
    for (size_t i = 0; i < count; ++i) ASSERT_EQ(copy[i], i * 2654435761u) << count;
    EXPECT_EQ(copy.back(), 7u);
  }
}

}  // namespace
