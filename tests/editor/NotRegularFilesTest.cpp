// Only regular files are opened: a named pipe where a diagram or the user-block list is looked
// for fails like a missing file instead of waiting for a writer.
#include "EditorFixture.h"
#include "Main.h"
#include "NamedPipe.h"
#include "Types.h"

#include <gtest/gtest.h>

namespace {

class NotRegularFiles : public ::testing::Test {
protected:
  FakeDialogs Dialogs;
  TMainForm Form{Dialogs};
  TempFolder Folder;
  NamedPipe Pipe{Folder.Path("pipe")};

  void SetUp() override { ASSERT_TRUE(Pipe.Made()); }
};

}  // namespace

TEST_F(NotRegularFiles, APipeNamedAsADiagramOpensNoWindow) {
  Form.OpenFile(Pipe.Path());
  Settle();
  EXPECT_TRUE(Form.DocumentWindows().empty());
  EXPECT_FALSE(Pipe.SomeoneWaited());
  // The program goes on with the next file.
  WriteDiagram(Folder.Path("a.qvd"), {"a"});
  Form.OpenFile(Folder.Path("a.qvd"));
  EXPECT_EQ(Form.DocumentWindows().size(), 1u);
}

TEST_F(NotRegularFiles, APipeInTheUserBlockListsPlaceLeavesTheListEmpty) {
  Form.Logic().LoadUserBlocks(Pipe.Path());
  EXPECT_EQ(Form.Logic().FUserBlockList->GetCount(), 0);
  EXPECT_TRUE(Dialogs.Messages.empty());
  EXPECT_FALSE(Pipe.SomeoneWaited());
}
