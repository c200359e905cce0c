// The four passes that take the editor's drawing aids out of the export's working copy: bend and
// junction Points, and links that end on other links, so that every link runs block to block.
#pragma once
#include "ExportErrors.h"
#include "FlowGraph.h"

void MergeLinkedPoints(FlowGraph& graph);
void MergeBendPoints(FlowGraph& graph);
void SplitJoinedLinks(FlowGraph& graph);
void RemoveJunctionPoints(FlowGraph& graph, ExportErrorSink& errors);
