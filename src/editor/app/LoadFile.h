// The program's export for plug-ins: opens a diagram file as the Open command does for one file.
#pragma once

extern "C" void LoadFile(const char* fileName);
