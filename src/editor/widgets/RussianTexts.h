// The Russian interface texts: a table in the resources that replaces the forms' design
// captions, hints, list items and columns once at start-up.
#pragma once
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

class QWidget;

struct TextTableEntry {
  QString Key;  // as written in the table, for reports
  QString Form;
  QString Component;  // empty for the form itself or one of its fields
  QString Property;   // Caption, Hint, Items[i], Columns[i].Caption, Filter, or a field's name
  QString Text;
};

// Reads the table from the program's resources.
std::vector<TextTableEntry> RussianTextTable();

// What the table's keys name: the forms by form name, and the texts that are no property of a
// component (a main-window field, the open dialog's filter, message constants) by their key.
struct TextTargets {
  std::map<QString, QWidget*> Forms;
  std::map<QString, std::function<void(const QString&)>> Fields;
};

// Assigns every entry in table order; answers the keys that name nothing, or a component
// whose kind has no such property, in a sentence each.
QStringList ApplyTextTable(const std::vector<TextTableEntry>& table, const TextTargets& targets);

// The forms the table touches, in the order the table assigns them.
extern const char* const TranslatedForms[10];
