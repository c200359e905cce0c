// The main window's commands that open the property and Options dialogs.
#pragma once
#include <vector>

class ChildDLogic;
class Dialogs;

// Properties of the one entry selected in the document: the link-properties dialog for a link,
// the block-properties dialog for a block other than a Point; OK changes the entry.
void Properties1Click(ChildDLogic* document, Dialogs& dialogs);
// The Options dialog; after OK every document takes the background colour. True after OK.
bool OptionsClick(const std::vector<ChildDLogic*>& documents, Dialogs& dialogs);
