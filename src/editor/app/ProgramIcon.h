// The program's own picture: a small flowchart, 32 by 32 pixels.
#pragma once
#include <QImage>

QImage ProgramIcon();
