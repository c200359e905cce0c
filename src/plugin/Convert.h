// Reads a Pascal unit into statement entries and finds its routines with their bodies.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

using StringList = std::vector<std::string>;

// One procedure or function that has a body.
struct TRoutine {
  std::string Header;  // "procedure " or "function " and the entry with the name
  StringList Body;     // the entries from its "begin" to the matching "end", both included
};

using RoutineList = std::vector<TRoutine>;

// What the dialog works with once a unit is read.
struct TPascalUnit {
  StringList Statements;
  RoutineList Routines;
};

// Drops the three kinds of comment and collapses runs of spaces, outside string literals.
void StripComments(std::string& text);
// Cuts the stripped text from "implementation" on into entries.
void SplitStatements(const std::string& text, StringList& statements);
// Every routine with a body, nested ones before the routines that hold them.
RoutineList FindRoutines(const StringList& statements);
// Collects the body of the routine whose name entry lies just before position; routines
// declared on the way are appended to routines. Position is left on the body's last entry.
void CollectRoutine(const StringList& statements, size_t& position, StringList& body,
                    RoutineList& routines);

// The unit's bytes as read from its file: every line end becomes CR LF and NUL bytes blanks.
TPascalUnit ReadUnit(std::string text);
// "Cannot open file %s" when the file cannot be read.
TPascalUnit LoadUnit(const std::string& fileName);
