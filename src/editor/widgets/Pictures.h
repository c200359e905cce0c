// The program's pictures: the tool-bar strips and the screen cursors, drawn for this program and
// kept in its resources.
#pragma once
#include "ScreenCursors.h"

#include <QCursor>
#include <QIcon>
#include <QList>
#include <QString>

// Cuts a strip into 16-pixel-wide pictures; magenta (255, 0, 255) is transparent.
QList<QIcon> LoadPictureStrip(const QString& name);

// Loads cursors 1 to 11; done once while the main window is created.
void LoadScreenCursors();
// Cursor id 1 to 11; any other id gives the default arrow.
QCursor ScreenCursor(int id);
