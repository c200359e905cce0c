// The ids of the program's screen cursors, which the windows' logic sets without knowing Qt.
#pragma once

enum ScreenCursorId {
  crLink = 1,
  crBlockLink = 2,
  crHandClosed = 3,
  crMove = 4,
  crSizeNS = 5,
  crSizeNESW = 6,
  crSizeWE = 7,
  crSizeNWSE = 8,
  crCornerPlus = 9,
  crCornerMinus = 10,
  crHand = 11,
};

// The default arrow.
inline constexpr int crDefault = 0;
// The platform's text cursor.
inline constexpr int crIBeam = -4;
