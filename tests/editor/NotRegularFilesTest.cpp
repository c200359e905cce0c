// Only regular files are opened: a named pipe where a diagram or the user-block list is looked
// for fails like a missing file instead of waiting for a writer.
#include "EditorFixture.h"
#include "Main.h"
#include "NamedPipe.h"
#include "Types.h"

#include <gtest/gtest.h>

TEST(NotRegularFiles, APipeNamedAsADiagramOpensNoWindow) {
  FakeDialogs dialogs;
  TMainForm form(dialogs);
  TempFolder folder;
  NamedPipe pipe(folder.Path("pipe.qvd"));
  ASSERT_TRUE(pipe.Made());
  form.OpenFile(pipe.Path());
  Settle();
  EXPECT_TRUE(form.DocumentWindows().empty());
  EXPECT_FALSE(pipe.SomeoneWaited());
  // The program goes on with the next file.
  WriteDiagram(folder.Path("a.qvd"), {"a"});
  form.OpenFile(folder.Path("a.qvd"));
  EXPECT_EQ(form.DocumentWindows().size(), 1u);
}

TEST(NotRegularFiles, APipeInTheUserBlockListsPlaceLeavesTheListEmpty) {
  FakeDialogs dialogs;
  TMainForm form(dialogs);
  TempFolder folder;
  NamedPipe pipe(folder.Path("UserBlock.qvu"));
  ASSERT_TRUE(pipe.Made());
  form.Logic().LoadUserBlocks(pipe.Path());
  EXPECT_EQ(form.Logic().FUserBlockList->GetCount(), 0);
  EXPECT_TRUE(dialogs.Messages.empty());
  EXPECT_FALSE(pipe.SomeoneWaited());
}
