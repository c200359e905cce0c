/*
 * Loads the picture from the program's Qt resources; a failed load gives a null image.
 */
#include "ProgramIcon.h"

QImage ProgramIcon() { return QImage(":/editor/Florivant.xpm"); }
