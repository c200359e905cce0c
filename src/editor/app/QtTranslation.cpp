/*
 * Installs Qt's Russian catalogue while the object lives; the application keeps only a pointer to
 * FTranslator, so the destructor takes it out again.
 */
#include "QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>

QtRussianTranslation::QtRussianTranslation() {
  if (FTranslator.load("qtbase_ru", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&FTranslator);
}

QtRussianTranslation::~QtRussianTranslation() { QCoreApplication::removeTranslator(&FTranslator); }
