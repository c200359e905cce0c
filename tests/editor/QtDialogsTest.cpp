// Dialog filters of the "Name|pattern" form as Qt name filters.
#include "QtDialogs.h"

#include <gtest/gtest.h>

TEST(QtDialogs, FiltersBecomeQtNameFilters) {
  const struct {
    std::string Filter;
    std::vector<std::string> NameFilters;
  } cases[] = {
      {"Block-diagrams files  (*.qvd)|*.qvd|All files (*.*)|*.*", {"Block-diagrams files  (*.qvd)", "All files (*)"}},
      {"Блок-схемы(*.qvd)|*.qvd|Все файлы|*.*", {"Блок-схемы(*.qvd)", "Все файлы (*)"}},
      {"BMP-files (*.bmp)|*.bmp|EMF-files (*.emf)|*.emf|", {"BMP-files (*.bmp)", "EMF-files (*.emf)"}},
      {"Pictures|*.gif", {"Pictures (*.gif)"}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitFilter(c.Filter), c.NameFilters) << c.Filter;
}
