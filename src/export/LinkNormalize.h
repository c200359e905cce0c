// The export's first steps: they rewrite its private copy of a diagram until every link runs
// from block to block, with no bend points, junctions or links hung on links left. Run in this
// order on one graph of the copy; each rescans from the first entry after every change and gives
// exactly that result, without the cost of the rescans.
#pragma once

class ExportErrorSink;
class LinkGraph;

// Joins Points that a link connects directly.
void MergeLinkedPoints(LinkGraph& g);
// Replaces each Point that is not a junction, and its two links, by one link.
void MergeBendPoints(LinkGraph& g);
// Splits every link that links hang on at a new Point in its middle.
void SplitJoinedLinks(LinkGraph& g);
// Sends the links of every Point straight to the block the Point flows into; a Point from which
// no link leaves is reported and ends the step.
void RemoveJunctionPoints(LinkGraph& g, ExportErrorSink& errors);
