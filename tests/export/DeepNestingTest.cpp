// The export runs on the user interface thread, inside the window's show handler: nesting
// thousands deep must not need a stack that grows with the depth.
#include "DeepDiagram.h"
#include "ExportSupport.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <memory>

namespace {

// Runs run to its end on a thread with a stack of stackBytes.
template <typename Run>
void OnStackOf(size_t stackBytes, Run run) {
  pthread_attr_t attributes;
  ASSERT_EQ(pthread_attr_init(&attributes), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, stackBytes), 0);
  pthread_t thread;
  auto start = +[](void* r) -> void* {
    (*static_cast<Run*>(r))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attributes, start, &run), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

}  // namespace

TEST(DeepNesting, ExportsOnAStackFarSmallerThanItsDepthWouldNeedWithRecursion) {
  const int depth = 3000;
  for (bool statementAfterEach : {false, true}) {
    TVorm v;
    NestedIfThen(v, depth, statementAfterEach);
    std::vector<std::string> lines, errors;
    OnStackOf(256 * 1024, [&] {
      auto run = std::make_unique<ExportRun>();
      lines = run->Show(v);
      errors = run->Errors.Messages;
    });
    EXPECT_TRUE(errors.empty());
    // begin, if, then and begin of each level, the innermost statement, the statements after
    // the ifs, end; of each level, the last statement and end;.
    ASSERT_EQ(lines.size(), static_cast<size_t>(4 * depth + 4 + (statementAfterEach ? depth - 1 : 0)));
    EXPECT_EQ(lines[3 * depth + 1], std::string(2 * depth + 2, ' ') + "x := 0");
    EXPECT_EQ(lines.back(), "end;");
  }
}
