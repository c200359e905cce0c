/*
 * Finds the Ellipse that says "begin", follows its single link to a block and wraps that block's
 * text into a procedure body. The first check that fails shows its message and ends the work,
 * before lines is assigned.
 */
#include "Emission.h"

#include "CodePage.h"
#include "StatementText.h"

namespace {

// The lowest id wins when several match. Comparing the size first avoids building the full string
// of every Ellipse.
int FindBeginEllipse(const FlowGraph& graph) {
  for (int id = 0; id < graph.Size(); ++id)
    // A text that comes out as "begin" holds no line break, so nothing in it collapsed.
    if (graph[id].Alive && graph.IsBlockOfKind(id, bkEllipse) && graph.TextOf(id).Size() == 5 &&
        AsciiLowerCase(graph.TextOf(id).Str()) == "begin")
      return id;
  return FlowGraph::None;
}

}  // namespace

bool EmitProcedureText(const FlowGraph& graph, ExportErrorSink& errors, std::vector<std::string>& lines) {
  const int start = FindBeginEllipse(graph);
  if (start == FlowGraph::None) {
    errors.ShowExportError("Can not find \"begin\"");
    return false;
  }
  const std::vector<int>& links = graph[start].Attached;
  if (links.empty()) {
    errors.ShowExportError("\"begin\" have not outgoing links");
    return false;
  }
  if (links.size() > 1) {
    errors.ShowExportError("\"begin\" have more than 1 outgoing link");
    return false;
  }
  const int link = links.front();
  // Only a link directed into start is refused; one with a style other than 1 or 2 passes.
  if (graph.Enters(link, start)) {
    errors.ShowExportError("\"begin\" have incoming link");
    return false;
  }
  const int body = graph.FarEnd(link, start);
  if (!graph.IsBlockEntry(body)) {
    errors.ShowExportError("Link instead of block");
    return false;
  }
  lines = SplitTextLines("begin\r\n" + graph.TextOf(body).Str() + "\r\nend;");
  return true;
}
