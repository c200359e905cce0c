// What Qt itself writes on the program's windows (stock buttons, the file and colour dialogs,
// edit menus) in Russian, the interface's language, from the translations installed with Qt.
#pragma once
#include <QTranslator>

class QtRussianTranslation {
public:
  // In force from here until destroyed; without the installed translation Qt's texts stay English.
  QtRussianTranslation();
  ~QtRussianTranslation();
  QtRussianTranslation(const QtRussianTranslation&) = delete;
  QtRussianTranslation& operator=(const QtRussianTranslation&) = delete;

private:
  QTranslator FTranslator;
};
