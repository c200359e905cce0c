// Find Next, Replace and Replace All on a document window without widgets, and the real dialogs
// offscreen.
#include "EditorFixture.h"
#include "ListCells.h"
#include "FakeMainHost.h"
#include "FindDialogs.h"
#include "Main.h"
#include "MainFormLogic.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Exercises find and replace in MainFormLogic on one document window without widgets, and after
// that the real dialogs on a TMainForm. The selection doubles as the search position: a search
// goes on after the selected entry, starts at the top when nothing is selected and never wraps
// round. Tests fill the diagram with Blocks(), run a command, and compare the selection, the block
// texts and the messages recorded by FakeDialogs.
class FindReplace : public ::testing::Test {
protected:
  FakeDialogs Dialogs;
  FakeMainHost Host;
  MainFormLogic Logic{Host, Dialogs};
  ChildDLogic* Doc = nullptr;

  void SetUp() override {
    // Host and Logic need each other. Logic takes Host in its constructor, so Host can be given
    // Logic only here, and it must have it before it makes a window.
    Host.Services = &Logic;
    Doc = &Host.CreateDocumentWindow();
  }
  // Square blocks of these texts, stacked downwards, with a link after each pair.
  std::vector<TVormObj*> Blocks(const std::vector<std::string>& texts) {
    // The pointers come back in the order of the texts, but the diagram owns the blocks. Tops lie
    // at 10, 410, 810 and so on, far enough apart that centring on another block moves the view.
    std::vector<TVormObj*> blocks;
    int y = 10;
    for (const std::string& t : texts) {
      blocks.push_back(AddBlock(*Doc->FVorm, bkSquare, {10, y, 90, y + 20}, t));
      y += 400;
    }
    return blocks;
  }
  // Checks the caption and icon of each message and empties the record, so a call returns what was
  // said since the last one.
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const auto& m : Dialogs.Messages) {
      EXPECT_EQ(m.Caption, "Quendrel.");
      EXPECT_EQ(m.Icon, MsgIcon::Information);
      texts.push_back(m.Text);
    }
    Dialogs.Messages.clear();
    return texts;
  }
  const std::vector<std::string> NotFound{"Search string not found"};
  const std::vector<std::string> Cycling{"Possible cycling. Can not replased. "};
};

}  // namespace

TEST_F(FindReplace, FindNextWalksForwardFromTheSelectionAndStopsAfterTheLastMatch) {
  // "abc" is in the second and the fourth text when case is ignored, so the search has to step
  // over "two".
  const auto b = Blocks({"one", "xABCy", "two", "abc"});
  // A link is an entry of the diagram too. It comes after the blocks, so the last search has to
  // pass over it.
  AddLink(*Doc->FVorm, b[0], b[1]);
  Logic.FindDialog1Find("abc", false);
  EXPECT_EQ(Doc->FSelection, std::vector<TVormObj*>{b[1]});
  // The view is centred on the block found.
  EXPECT_GT(Doc->FOrigin.Y, 0);
  const TPoint firstOrigin = Doc->FOrigin;
  Logic.FindDialog1Find("abc", false);
  EXPECT_EQ(Doc->FSelection, std::vector<TVormObj*>{b[3]});
  EXPECT_NE(Doc->FOrigin.Y, firstOrigin.Y);
  EXPECT_TRUE(Messages().empty());
  // No wrap: the last match stays selected.
  Logic.FindDialog1Find("abc", false);
  EXPECT_EQ(Messages(), NotFound);
  EXPECT_EQ(Doc->FSelection, std::vector<TVormObj*>{b[3]});
  // Starting again needs an empty selection.
  Doc->FSelection.clear();
  Logic.FindDialog1Find("abc", false);
  EXPECT_EQ(Doc->FSelection, std::vector<TVormObj*>{b[1]});
}

TEST_F(FindReplace, MatchCaseAndFoldingOfOnlyLatinLetters) {
  // "Привет" and "ПРИВЕТ" in code page 1251.
  const std::string lower = "\xcf\xf0\xe8\xe2\xe5\xf2", upper = "\xcf\xd0\xc8\xc2\xc5\xd2";
  const auto b = Blocks({"xABCy", upper});
  const struct {
    // A null Found means that no block may match and the message must appear. Case is ignored for
    // A to Z alone, so the lower-case Cyrillic word does not find the upper-case one, while the
    // same bytes do.
    std::string Search;
    bool MatchCase;
    TVormObj* Found;
  } cases[] = {{"abc", false, b[0]}, {"abc", true, nullptr}, {"ABC", true, b[0]},
               {lower, false, nullptr}, {upper, false, b[1]}};
  for (const auto& c : cases) {
    // Each case starts at the top; otherwise the match of the one before would be skipped.
    Doc->FSelection.clear();
    Logic.FindDialog1Find(c.Search, c.MatchCase);
    if (c.Found) {
      EXPECT_EQ(Doc->FSelection, std::vector<TVormObj*>{c.Found}) << c.Search;
    } else {
      EXPECT_EQ(Messages(), NotFound) << c.Search;
    }
  }
}

TEST_F(FindReplace, AnEntryAfterEveryMatchFindsNothing) {
  const auto b = Blocks({"abc", "def"});
  TVormObj* link = AddLink(*Doc->FVorm, b[0], b[1]);
  // The link is the last entry, so nothing is left to search, although "abc" stands before it. The
  // selection must stay as it was.
  Doc->FSelection = {link};
  Logic.FindDialog1Find("abc", false);
  EXPECT_EQ(Messages(), NotFound);
  EXPECT_EQ(Doc->FSelection, std::vector<TVormObj*>{link});
}

TEST_F(FindReplace, NothingHappensWithoutAnActiveWindow) {
  // With no active document both commands return without even the message for a text not found.
  Host.Active = nullptr;
  Logic.FindDialog1Find("abc", false);
  Logic.ReplaceDialog1Replace("a", "b", false, false);
  EXPECT_TRUE(Dialogs.Messages.empty());
}

TEST_F(FindReplace, ReplaceChangesEveryOccurrenceInTheNextMatchingBlock) {
  const auto b = Blocks({"x", "a-a-a", "a"});
  // All three letters of the next matching block change in one step, but the "a" in the block
  // after it waits for the next call.
  Logic.ReplaceDialog1Replace("a", "b", false, false);
  EXPECT_EQ(BlockTexts(*Doc->FVorm), (std::vector<std::string>{"x", "b-b-b", "a"}));
  EXPECT_EQ(Doc->FSelection, std::vector<TVormObj*>{b[1]});
  EXPECT_TRUE(Doc->FModified);
  Logic.ReplaceDialog1Replace("a", "b", false, false);
  EXPECT_EQ(Doc->FSelection, std::vector<TVormObj*>{b[2]});
  // The last match is selected, so nothing follows it. The message comes and the texts stay.
  Logic.ReplaceDialog1Replace("a", "b", false, false);
  EXPECT_EQ(Messages(), NotFound);
  EXPECT_EQ(BlockTexts(*Doc->FVorm), (std::vector<std::string>{"x", "b-b-b", "b"}));
}

TEST_F(FindReplace, NulsInTheReplacementBecomeBlanks) {
  Blocks({"a-a"});
  // The length of 3 carries the NUL into the string; without it the replacement would end after
  // "x".
  Logic.ReplaceDialog1Replace("a", std::string("x\0y", 3), false, false);
  EXPECT_EQ(BlockTexts(*Doc->FVorm), std::vector<std::string>{"x y-x y"});
}

TEST_F(FindReplace, AReplacementHoldingTheSearchTextIsRefused) {
  // A replacement is refused if it contains the search text under the case rule in force. "A"
  // contains "a" when case is ignored, but not when it has to match; the same holds for "aB"
  // inside "xaBx" and the search "Ab".
  const struct {
    std::string Search, Replacement;
    bool MatchCase, Refused;
  } cases[] = {{"a", "ab", false, true}, {"a", "ab", true, true},  {"a", "A", false, true},
               {"a", "A", true, false},  {"Ab", "xaBx", false, true}, {"Ab", "xaBx", true, false}};
  for (const auto& c : cases) {
    Doc->FVorm->Clear();
    // The selection points at blocks that Clear() has just removed, so it has to be emptied with
    // them.
    Doc->FSelection.clear();
    Doc->FModified = false;
    Blocks({"a Ab"});
    // Replacing one block and replacing all must refuse alike.
    for (bool all : {false, true}) {
      Logic.ReplaceDialog1Replace(c.Search, c.Replacement, c.MatchCase, all);
      if (c.Refused) {
        EXPECT_EQ(Messages(), Cycling) << c.Search << " " << c.Replacement;
        EXPECT_EQ(BlockTexts(*Doc->FVorm), std::vector<std::string>{"a Ab"});
        EXPECT_FALSE(Doc->FModified);
      }
    }
    if (!c.Refused) {
      EXPECT_NE(BlockTexts(*Doc->FVorm), std::vector<std::string>{"a Ab"});
    }
  }
}

TEST_F(FindReplace, ATextThatWouldPassItsLimitKeepsItsOldTextAndGivesTheCyclingMessage) {
  // One replacement of "a" by "bbb" adds two characters and would just reach MaxBlockText; the
  // second would already pass it, and every letter of this text matches.
  const std::string big(MaxBlockText - 2, 'a');
  Blocks({"a", big, "a"});
  Logic.ReplaceDialog1Replace("a", "bbb", true, true);
  EXPECT_EQ(Messages(), Cycling);
  // Replace All stops at the text that would grow too long. The block before it keeps its new
  // text, so the document counts as modified, and the "a" after it is not reached.
  EXPECT_EQ(BlockTexts(*Doc->FVorm), (std::vector<std::string>{"bbb", big, "a"}));
  EXPECT_TRUE(Doc->FModified);
}

TEST_F(FindReplace, ReplaceAllCoversOnlyTheEntriesAfterTheFirstSelectedOne) {
  const auto b = Blocks({"a1", "a2", "a3", "a4", "a5", "a6", "a7"});
  // The first one selected counts, not the topmost: the range starts after b[4], so a6 and a7
  // change, while a2 to a4 stay although they follow b[0].
  Doc->FSelection = {b[4], b[0]};
  const TPoint origin = Doc->FOrigin;
  Logic.ReplaceDialog1Replace("A", "b", false, true);
  EXPECT_EQ(BlockTexts(*Doc->FVorm), (std::vector<std::string>{"a1", "a2", "a3", "a4", "a5", "b6", "b7"}));
  // Unlike a single replace, Replace All moves neither the selection nor the view.
  EXPECT_EQ(Doc->FSelection, (std::vector<TVormObj*>{b[4], b[0]}));
  EXPECT_EQ(Doc->FOrigin, origin);
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(Doc->FModified);
}

TEST_F(FindReplace, ReplaceAllWithoutAMatchChangesNothingAndSaysNothing) {
  Blocks({"x", "y"});
  Logic.ReplaceDialog1Replace("z", "w", false, true);
  // A single replace would report the text as not found here; Replace All stays silent.
  EXPECT_TRUE(Messages().empty());
  EXPECT_FALSE(Doc->FModified);
  EXPECT_EQ(BlockTexts(*Doc->FVorm), (std::vector<std::string>{"x", "y"}));
}

TEST(FindDialogs, TheMainWindowsDialogsSearchTheActiveWindowWithTheirOwnTexts) {
  FakeDialogs dialogs;
  TMainForm form(dialogs);
  form.show();
  // Without a document window the dialogs do not open.
  form.Action("Find1")->trigger();
  EXPECT_FALSE(form.FindDialog1->isVisible());
  MainFormLogic& logic = form.Logic();
  logic.FileNewItemClick();
  ChildDLogic* doc = form.ActiveDocument();
  const auto texts = {"find me", "Replace me"};
  std::vector<TVormObj*> blocks;
  int y = 10;
  for (const char* t : texts) blocks.push_back(AddBlock(*doc->FVorm, bkSquare, {10, y, 90, y + 20}, t)), y += 40;

  form.Action("Find1")->trigger();
  ASSERT_TRUE(form.FindDialog1->isVisible());
  // The main window has to stay usable while the user steps through the matches.
  EXPECT_FALSE(form.FindDialog1->isModal());
  QTest::keyClicks(form.FindDialog1->FindEdit, "FIND ME");
  QTest::mouseClick(form.FindDialog1->FindNextButton, Qt::LeftButton);
  // Found in spite of the capitals, since the box for matching case is not ticked.
  EXPECT_EQ(doc->FSelection, std::vector<TVormObj*>{blocks[0]});

  // The replace dialog takes the find dialog's place and uses its own texts and case choice.
  form.Action("Replace1")->trigger();
  EXPECT_TRUE(form.ReplaceDialog1->isVisible());
  EXPECT_FALSE(form.FindDialog1->isVisible());
  QTest::keyClicks(form.ReplaceDialog1->FindEdit, "Replace");
  form.ReplaceDialog1->MatchCaseBox->setChecked(true);
  QTest::keyClicks(form.ReplaceDialog1->ReplaceEdit, "Changed");
  QTest::mouseClick(form.ReplaceDialog1->FindNextButton, Qt::LeftButton);
  EXPECT_EQ(doc->FSelection, std::vector<TVormObj*>{blocks[1]});
  // Replace All begins after the selected entry, so with blocks[1] still selected the one matching
  // block would be left out.
  doc->FSelection.clear();
  // Shows the object list before the replacement, so that its rows have to be brought up to date
  // by it.
  form.Action("Listing")->trigger();
  QTest::mouseClick(form.ReplaceDialog1->ReplaceAllButton, Qt::LeftButton);
  EXPECT_EQ(BlockTexts(*doc->FVorm), (std::vector<std::string>{"find me", "Changed me"}));
  // The object list shows the new text.
  ASSERT_EQ(RowCount(form.ListView1), 2);
  EXPECT_EQ(CellText(form.ListView1, 1, 0), "Changed me");
  EXPECT_TRUE(doc->FModified);
  EXPECT_TRUE(doc->FSelection.empty());
  EXPECT_TRUE(dialogs.Messages.empty());

  form.Action("Find1")->trigger();
  EXPECT_FALSE(form.ReplaceDialog1->isVisible());
  EXPECT_TRUE(form.FindDialog1->isVisible());
  // Closing the last document window closes the dialog.
  doc->FModified = false;
  form.DiscardDocument(*doc);
  Settle();
  EXPECT_FALSE(form.FindDialog1->isVisible());
  // The dialog is hidden, not emptied: the search text is still there for the next use.
  EXPECT_EQ(form.FindDialog1->FindEdit->text(), "FIND ME");
  logic.FileNewItemClick();
  form.Action("Replace1")->trigger();
  ASSERT_TRUE(form.ReplaceDialog1->isVisible());
  // The same for the other dialog, which must not stay open without a document to work on.
  form.DiscardDocument(*form.ActiveDocument());
  Settle();
  EXPECT_FALSE(form.ReplaceDialog1->isVisible());
}

TEST(FindDialogs, TheirTextsAreRussianAndTheirMnemonicsWork) {
  // Qt needs its application object before the first widget is made, and no main form is created
  // here.
  TestApplication();
  const struct {
    bool Replacing;
    QString Title;
    QStringList Labels, Buttons;
  } cases[] = {{false, "Найти", {"&Найти:"}, {"Найти &далее", "Отмена"}},
               {true, "Заменить", {"&Найти:", "За&менить на:"}, {"Найти &далее", "&Заменить", "Заменить &все", "Отмена"}}};
  for (const auto& c : cases) {
    TFindDialog dialog(c.Replacing);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // Alt with a letter is dispatched in the active window, so the test waits for activation
    // before it sends keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(dialog.windowTitle().toStdString(), c.Title.toStdString());
    QStringList labels, buttons;
    // A label shows its "&" as a mnemonic only when it has a field to go to.
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
      labels << label->text();
      EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString();
    }
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) buttons << button->text();
    // Joined with a bar so that number, order and wording are compared in one go, and a failure
    // prints the whole list.
    EXPECT_EQ(labels.join('|').toStdString(), c.Labels.join('|').toStdString());
    EXPECT_EQ(buttons.join('|').toStdString(), c.Buttons.join('|').toStdString());
    EXPECT_EQ(dialog.MatchCaseBox->text().toStdString(), "С &учётом регистра");
    // Alt with a label's letter puts the keyboard into its field.
    const auto altWith = [](char16_t letter) {
      // Qt has no named constants for Cyrillic letters and uses the code of the capital as the
      // key, so "н" is sent as the key for "Н" with the small letter as its text.
      QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key(QChar(letter).toUpper().unicode()),
                          QString(QChar(letter)), Qt::AltModifier);
    };
    // Moves the focus off the edit field first; otherwise the check below could pass without the
    // mnemonic doing anything.
    dialog.MatchCaseBox->setFocus();
    altWith(u'н');
    EXPECT_TRUE(dialog.FindEdit->hasFocus());
    if (c.Replacing) {
      altWith(u'м');
      EXPECT_TRUE(dialog.ReplaceEdit->hasFocus());
    }
  }
}
