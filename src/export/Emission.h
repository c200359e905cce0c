// Writes the procedure body: "begin", the text of the block the "begin" Ellipse leads to, "end;".
#pragma once
#include "ExportErrors.h"
#include "FlowGraph.h"

#include <string>
#include <vector>

// False, with the error shown and lines untouched, when the diagram has no usable start.
bool EmitProcedureText(const FlowGraph& graph, ExportErrorSink& errors, std::vector<std::string>& lines);
