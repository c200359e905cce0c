/*
 * Builds the diagram of one routine and adds it to a file batch. The layout converts the
 * statements, BuildRoutineDiagram frames them with ellipses, arrows and a title, and
 * MakeRoutineDiagram picks a file name and serialises the result. The name is taken in written
 * only at the end, so a routine that raises an error earlier uses up none.
 */
#include "RoutineDiagram.h"

#include "CodePage.h"
#include "Entries.h"
#include "FileBatch.h"
#include "Numeric.h"
#include "PascalKeywords.h"
#include "RoutineLayout.h"
#include "VormForConverter.h"
#include "Vorm.h"

namespace {

// Positions on a block are fractions of its size from 0 to 65535, so 32767 is the middle.
constexpr TPoint TOP{32767, 0};
constexpr TPoint BOTTOM{32767, 65535};

// Leaves room for a counter and ".qvd" within the 255 bytes a file name may hold.
constexpr size_t MaxBaseName = 200;

TVormObj* AddBox(TVorm& vorm, uint8_t kind, TRect rect, std::string text) {
  Block data;
  data.Kind = kind;
  data.Rect = rect;
  data.Text = std::move(text);
  return vorm.GetItem(vorm.Add(TVormItem::OfBlock(data)));
}

void AddArrow(TVorm& vorm, TVormObj* from, TVormObj* to) {
  Link data;
  data.Style = 1;
  data.End1 = from;
  data.End2 = to;
  data.Pos1 = BOTTOM;
  data.Pos2 = TOP;
  vorm.Add(TVormItem::OfLink(data));
}

// The name part of the header as a UTF-8 file name, kept from leaving the folder or naming no
// file at all.
std::string SafeBaseName(const std::string& header) {
  // "function Sum(a: Byte): Byte;" gives "Sum". A header without a blank gives an empty name, for
  // which "routine" is used.
  size_t blank = header.find(' ');
  std::string name = blank == std::string::npos ? std::string() : header.substr(blank + 1);
  name = pascal_entries::Trimmed(name.substr(0, name.find_first_of("(:;")));
  std::string safe = name;
  for (size_t k = 0; k < name.size(); ++k) {
    unsigned char c = static_cast<unsigned char>(name[k]);
    // A single dot stays, as in "TForm1.Click"; a run such as ".." becomes "__".
    bool dotRun = c == '.' && ((k + 1 < name.size() && name[k + 1] == '.') || (k > 0 && name[k - 1] == '.'));
    if (c == '/' || c == '\\' || c < 32 || dotRun) safe[k] = '_';
  }
  // Unit texts are code-page bytes; file names are UTF-8.
  safe = Cp1251ToUtf8(safe);
  // The cut may fall inside a multi-byte character; moving back over continuation bytes (10xxxxxx)
  // avoids keeping half of one.
  if (safe.size() > MaxBaseName) {
    size_t cut = MaxBaseName;
    while (cut > 0 && (static_cast<unsigned char>(safe[cut]) & 0xC0) == 0x80) --cut;
    safe.resize(cut);
  }
  return safe.empty() ? "routine" : safe;
}

}  // namespace

bool BuildRoutineDiagram(const std::string& header, const StringList& body, TVorm& vorm) {
  if (CheckBlocks(body) != 0) return false;
  StringList inner(body);
  // The outer begin and end are shown as ellipses, so their entries are dropped. An empty body
  // passes CheckBlocks too, hence the tests.
  if (!inner.empty()) inner.erase(inner.begin());
  if (!inner.empty()) inner.pop_back();

  vorm.Clear();
  TFragmentEnds ends = ConvertStatements(inner, vorm);
  // The layout starts at 0, 0; the shift frees the strip from y 10 to 30 for the begin ellipse.
  MoveBlocks(vorm, {10, 40});

  const TRect& f = ends.First->AsBlock()->Data.Rect;
  long double middle = (static_cast<long double>(f.Left) + f.Right) * 0.5L;
  TVormObj* begin = AddBox(vorm, bkEllipse,
                           {static_cast<int32_t>(Trunc(middle - 40)), 10,
                            static_cast<int32_t>(Trunc(middle + 40)), 30},
                           "begin");
  AddArrow(vorm, begin, ends.First);

  // ends.Last can be a link, as after an if, and has no block rectangle then; EndPoint serves both
  // kinds.
  TPoint p = vorm.EndPoint(BOTTOM, ends.Last);
  TVormObj* end = AddBox(vorm, bkEllipse, {p.X - 40, p.Y + 10, p.X + 40, p.Y + 30}, "end");
  AddArrow(vorm, ends.Last, end);

  AddBox(vorm, bkText, {0, 0, 160, 40}, header);

  std::string problem = FormatProblem(vorm);
  if (!problem.empty()) throw EConvertError(problem);
  return true;
}

std::string RoutineFileName(const std::string& header, const std::string& targetFolder,
                            TFileNames& written) {
  return written.Free(targetFolder + SafeBaseName(header), ".qvd");
}

std::string MakeRoutineDiagram(const std::string& header, const StringList& body,
                               const std::string& targetFolder, TFileNames& written, TFileBatch& files) {
  TVorm vorm;
  if (!BuildRoutineDiagram(header, body, vorm)) return {};
  std::string name = RoutineFileName(header, targetFolder, written);
  TMemoryStream bytes;
  vorm.SaveToStream(bytes);
  files.Add(name, bytes.Bytes());
  written.Take(name);
  return name;
}
