// Turns a routine into a framed diagram and writes it as a diagram file.
#pragma once
#include "Convert.h"
#include "FileNames.h"

#include <string>

class TFileBatch;
class TVorm;

// Lays out the routine's body with its "begin" and "end" ellipses and the title block holding
// the header, into vorm, which is cleared first. False, with vorm untouched, when the body
// fails CheckBlocks. Raises EConvertError when the diagram cannot be written in the file format.
bool BuildRoutineDiagram(const std::string& header, const StringList& body, TVorm& vorm);

// Full name of the file for the routine: the name part of the header made safe for a file name
// inside targetFolder, and not yet among written (case ignored).
std::string RoutineFileName(const std::string& header, const std::string& targetFolder,
                            TFileNames& written);

// Writes the routine's diagram into targetFolder as part of files, adds the file's full name to
// written and returns it, or returns the empty text when the body fails CheckBlocks. Raises
// EConvertError or the file's error.
std::string MakeRoutineDiagram(const std::string& header, const StringList& body,
                               const std::string& targetFolder, TFileNames& written, TFileBatch& files);
