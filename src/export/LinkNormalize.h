// The export's first steps: they rewrite its private copy of a diagram until every link runs
// from block to block, with no bend points, junctions or links hung on links left. Run in this
// order; each rescans from the first entry after every change and gives exactly that result,
// without the cost of the rescans.
#pragma once

class ExportErrorSink;
class TVorm;

// Joins Points that a link connects directly.
void MergeLinkedPoints(TVorm& vorm);
// Replaces each Point that is not a junction, and its two links, by one link.
void MergeBendPoints(TVorm& vorm);
// Splits every link that links hang on at a new Point in its middle.
void SplitJoinedLinks(TVorm& vorm);
// Sends the links of every Point straight to the block the Point flows into; a Point from which
// no link leaves is reported and ends the step.
void RemoveJunctionPoints(TVorm& vorm, ExportErrorSink& errors);

// The four in order.
void NormalizeLinks(TVorm& vorm, ExportErrorSink& errors);
