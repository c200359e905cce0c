// Puts the Russian interface texts on the program's forms, once, at start-up.
#pragma once
#include <QStringList>

class TMainForm;

// Answers the table's keys that named nothing; the start-up ignores them.
QStringList ApplyRussianTexts(TMainForm& mainForm);
