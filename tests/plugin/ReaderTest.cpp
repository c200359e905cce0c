#include "Convert.h"
#include "Errors.h"

#include <gtest/gtest.h>

namespace {

// The entries a piece of source gives after the "implementation" entry.
StringList Entries(const std::string& source) {
  StringList all = ReadUnit("implementation\r\n" + source + "\r\n").Statements;
  EXPECT_FALSE(all.empty());
  if (!all.empty()) all.erase(all.begin());
  return all;
}

std::string Joined(const StringList& entries) {
  std::string s;
  for (size_t i = 0; i < entries.size(); ++i) s += (i ? "|" : "") + entries[i];
  return s;
}

std::string Stripped(std::string text) {
  StripComments(text);
  return text;
}

struct WorkedCase {
  const char* source;
  const char* entries;
};

TEST(ReaderTest, WorkedResultsOfTheThreePasses) {
  const WorkedCase cases[] = {
      {"x := 1;", "x :=1"},
      {"x:=1;", "x:=1"},
      {"Foo(a, b);", "Foo(a, b)"},
      {"if a > b then Max := a else Max := b;", "if|a > b|then|Max := a|else|Max :=b"},
      {"for i := 1 to 10 do", "for|i := 1|to|10|do"},
      {"while i < 10 do begin Inc(i); end;", "while|i < 10|do|begin|Inc(i)|end"},
      {"repeat Dec(n) until n = 0;", "repeat|Dec (n)|until|n =0"},
      {"case k of 1: x := 2; end;", "case|k|of|1:|x :=2|end"},
      {"begin end;", " "},
      {"with Canvas do Pen.Width := 2;", "Pen.Width :=2"},
      {"procedure TForm1.Button1Click(Sender: TObject);", "procedure|TForm1.Button1Click(Sender: TObject)"},
      {"function Sum(a, b: Integer): Integer;", "function|Sum(a, b: Integer):|Integer"},
  };
  for (const auto& c : cases) EXPECT_EQ(Joined(Entries(c.source)), c.entries) << c.source;
}

TEST(ReaderTest, StatementsAndKeywords) {
  const WorkedCase cases[] = {
      // Keywords in any case are found and stored in lower case; texts keep their case.
      {"BEGIN X := 1; End;", "begin|X :=1|end"},
      // Without ";" the blanks stay; with it the last word joins.
      {"begin x := 1 end", "begin|x := 1|end"},
      // A string with ";" and "(" inside stays in one entry.
      {"s := 'a;b(';", "s :='a;b('"},
      {"s := 'it''s';", "s :='it''s'"},
      // A parameter list over several lines becomes one entry, a blank per line end.
      {"Foo(a,\r\n  b);", "Foo(a,  b)"},
      // A tab does not separate words.
      {"begin\tx := 1; end;", "begin\tx :=1|end"},
      // A ";" after a separator is a token of its own; with nothing pending it is an empty entry.
      {"x := 1 ;", "x := 1"},
      {"x; ;", "x|"},
      // "with A, B do S" leaves only S.
      {"with A, B do S;", "S"},
      // "constructor" is no keyword, and the word before a ";" joins the text without a blank.
      {"constructor Create;", "constructorCreate"},
      // A colon followed by anything but "=" ends the token and starts the next.
      {"a : b;", "a:|b"},
  };
  for (const auto& c : cases) EXPECT_EQ(Joined(Entries(c.source)), c.entries) << c.source;
}

TEST(ReaderTest, EmptyBlocksAndWithHeadsGoInOrder) {
  const WorkedCase cases[] = {
      // The blank left by an empty block never pairs with a later "end".
      {"begin begin end; end;", "begin| |end"},
      {"begin end; begin end; x;", " | |x"},
      // A "with" head that goes can bring a "begin" and an "end" together.
      {"begin with a do end;", " "},
      {"with a do with b do x;", "x"},
      {"begin with a do with b do end; y;", " |y"},
      {"x; with a do begin end; y;", "x| |y"},
  };
  for (const auto& c : cases) EXPECT_EQ(Joined(Entries(c.source)), c.entries) << c.source;
}

TEST(ReaderTest, CommentsOfAllThreeKinds) {
  EXPECT_EQ(Stripped("a(* x *)b"), "ab");
  EXPECT_EQ(Stripped("a(*)b*)c"), "ac");  // "(*)" does not close
  EXPECT_EQ(Stripped("a(* open"), "a");
  EXPECT_EQ(Stripped("a{$R *.dfm}b"), "ab");
  EXPECT_EQ(Stripped("a{ open"), "a");
  EXPECT_EQ(Stripped("a // note\r\nb"), "a \rb");
  EXPECT_EQ(Stripped("a // last line"), "a ");
  // Comment marks, spaces and line ends inside strings are kept.
  EXPECT_EQ(Stripped("'(* {x} //  '"), "'(* {x} //  '");
  EXPECT_EQ(Stripped("x := 'open {"), "x := 'open {");
  EXPECT_EQ(Stripped("a    b\r\nc\rd"), "a b\rc\rd");
  EXPECT_EQ(Stripped("a/b(c"), "a/b(c");
  // Ends of text right after a look-ahead character.
  EXPECT_EQ(Stripped("x("), "x(");
  EXPECT_EQ(Stripped("x/"), "x/");
  EXPECT_EQ(Stripped("x\r"), "x\r");
  EXPECT_EQ(Stripped("x   "), "x ");
}

TEST(ReaderTest, LineEndsOfEveryKindReadAlike) {
  const std::string crlf = "implementation\r\nprocedure P;\r\nbegin // c\r\n  x := 1;\r\nend;\r\n";
  auto endingWith = [&](const char* lineEnd) {
    std::string out;
    for (char c : crlf) {
      if (c == '\n')
        out += lineEnd;
      else if (c != '\r')
        out += c;
    }
    return out;
  };
  TPascalUnit expected = ReadUnit(crlf);
  ASSERT_EQ(expected.Routines.size(), 1u);
  EXPECT_EQ(Joined(expected.Routines[0].Body), "begin|x :=1|end");
  EXPECT_EQ(ReadUnit(endingWith("\n")).Statements, expected.Statements);
  EXPECT_EQ(ReadUnit(endingWith("\r")).Statements, expected.Statements);
}

TEST(ReaderTest, NulBytesBecomeBlanks) {
  std::string text("implementation procedure P; begin x\0y; end;", 43);
  TPascalUnit unit = ReadUnit(text);
  ASSERT_EQ(unit.Routines.size(), 1u);
  EXPECT_EQ(Joined(unit.Routines[0].Body), "begin|xy|end");
}

TEST(ReaderTest, UnitWithoutImplementationHasNothing) {
  TPascalUnit unit = ReadUnit("unit A;\r\ninterface\r\nprocedure P;\r\nbegin end.\r\n");
  EXPECT_TRUE(unit.Statements.empty());
  EXPECT_TRUE(unit.Routines.empty());
}

TEST(ReaderTest, ClosingDotOfTheUnitIsDropped) {
  TPascalUnit unit = ReadUnit("implementation\r\nprocedure P;\r\nbegin\r\n  x := 1;\r\nend;\r\nend.\r\n");
  EXPECT_EQ(Joined(unit.Statements), "implementation|procedure|P|begin|x :=1|end|end");
}

TEST(ReaderTest, RoutinesWithTheirBodies) {
  TPascalUnit unit = ReadUnit(
      "implementation\r\n"
      "function Sum(a, b: Integer): Integer;\r\n"
      "var t: Integer;\r\n"
      "begin\r\n"
      "  case a of 1: begin t := 1; end; end;\r\n"
      "  Result := a + b;\r\n"
      "end;\r\n"
      "procedure Outer;\r\n"
      "  procedure Inner;\r\n"
      "  begin Beep; end;\r\n"
      "begin\r\n"
      "  Inner;\r\n"
      "end;\r\n");
  ASSERT_EQ(unit.Routines.size(), 3u);
  EXPECT_EQ(unit.Routines[0].Header, "function Sum(a, b: Integer):");
  EXPECT_EQ(Joined(unit.Routines[0].Body), "begin|case|a|of|1:|begin|t :=1|end|end|Result := a +b|end");
  // Nested routines come before the routine that holds them.
  EXPECT_EQ(unit.Routines[1].Header, "procedure Inner");
  EXPECT_EQ(Joined(unit.Routines[1].Body), "begin|Beep|end");
  EXPECT_EQ(unit.Routines[2].Header, "procedure Outer");
  EXPECT_EQ(Joined(unit.Routines[2].Body), "begin|Inner|end");
}

TEST(ReaderTest, EmptyBodiesAndForwardDeclarations) {
  TPascalUnit unit = ReadUnit(
      "implementation\r\n"
      "procedure Empty;\r\nbegin end;\r\n"
      "procedure Later; forward;\r\n"
      "procedure Now;\r\nbegin Go; end;\r\n"
      "initialization\r\nbegin Start; end.\r\n");
  // The empty body is " " and no body; the forward declaration becomes the routine of the
  // next free "begin", and the routine met on the way its nested routine.
  ASSERT_EQ(unit.Routines.size(), 2u);
  EXPECT_EQ(unit.Routines[0].Header, "procedure Now");
  EXPECT_EQ(Joined(unit.Routines[0].Body), "begin|Go|end");
  EXPECT_EQ(unit.Routines[1].Header, "procedure Later");
  EXPECT_EQ(Joined(unit.Routines[1].Body), "begin|Start|end");
}

TEST(ReaderTest, DeeplyNestedDeclarationsDoNotExhaustTheStack) {
  std::string text = "implementation\r\n";
  for (int k = 0; k < 200000; ++k) text += "procedure P;\r\n";
  text += "begin x; end;\r\n";
  TPascalUnit unit = ReadUnit(text);
  // The innermost declaration takes the body; the others find no "begin" left.
  ASSERT_EQ(unit.Routines.size(), 1u);
  EXPECT_EQ(Joined(unit.Routines.front().Body), "begin|x|end");
}

TEST(ReaderTest, BrokenEndsReadWithinTheData) {
  // Each of these stops in the middle of something; none may read past the entries.
  for (const char* tail : {"procedure", "function F", "procedure P; begin", "with", "with a",
                           "x := 'open", "Foo(a, (b", "a :", "procedure P; var x: Integer;"}) {
    TPascalUnit unit = ReadUnit(std::string("implementation\r\n") + tail);
    for (const TRoutine& r : unit.Routines) EXPECT_FALSE(r.Body.empty()) << tail;
  }
  EXPECT_EQ(Joined(Entries("begin x; end; with")), "begin|x|end");
  EXPECT_EQ(Joined(Entries("begin x; end; with a")), "begin|x|end");
}

TEST(ReaderTest, LoadUnitReportsAFileThatCannotBeOpened) {
  EXPECT_THROW(LoadUnit("/nonexistent/unit.pas"), EPlatformError);
}

}  // namespace
