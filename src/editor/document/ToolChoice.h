// The editing tool the main window's tool bars chose, which the document windows read on every
// mouse action.
#pragma once
#include <cstdint>

enum TEditTool : uint8_t { etSelect, etEditText, etLinkPoint, etLink, etMoveDocument, etBlock };

struct ToolChoice {
  uint8_t FTool = etSelect;
  // The kind the block tool makes: 0..9 built in, 15 + i user block i.
  uint8_t FBlockKind = 0;
  // The picture ToolButton15 shows: 7 + the style of new links.
  int LinkStyleImage = 7;
  // The picture ToolButton16 shows: 11 the bend-point tool adds points, 12 it deletes them.
  int LinkPointImage = 11;
};
