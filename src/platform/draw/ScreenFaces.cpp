#include "ScreenFaces.h"

#include <QFont>
#include <QString>

void UseScreenFaces() {
  static const bool installed = [] {
    // A face of the name itself, when installed, still comes first.
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
    QFont::insertSubstitution("Courier", "Liberation Mono");
    return true;
  }();
  (void)installed;
}

std::string FamilyWithoutFoundry(const std::string& family) {
  // Qt names a family that several foundries make "Family [Foundry]".
  if (family.size() > 2 && family.back() == ']') {
    const size_t open = family.rfind(" [");
    if (open != std::string::npos && open > 0) return family.substr(0, open);
  }
  return family;
}
