// Faces the program's windows and diagrams name but the system lacks are drawn with installed
// faces of the same metrics, not with the nearest faces fontconfig would choose, which are wider
// ("MS Sans Serif") or taller ("Courier") and so no longer fit the layouts made for them.
#pragma once
#include <string>

// Installs the replacements for the whole program; later calls do nothing.
void UseScreenFaces();
// A face name as the system's font list shows it: without the foundry tag.
std::string FamilyWithoutFoundry(const std::string& family);
