// The program's pictures: the tool-bar strips and the screen cursors, drawn for this program and
// kept in its resources.
#pragma once
#include <QCursor>
#include <QIcon>
#include <QList>
#include <QString>

// Cuts a strip into 16-pixel-wide pictures; magenta (255, 0, 255) is transparent.
QList<QIcon> LoadPictureStrip(const QString& name);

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

// Loads cursors 1 to 11; done once while the main window is created.
void LoadScreenCursors();
// Cursor id 1 to 11; any other id gives the default arrow.
QCursor ScreenCursor(int id);
