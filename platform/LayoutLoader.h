#pragma once
// Reads a form's layout, compiled into the program as RCDATA under the form's class name in capitals
// (TFRMMAIN for TfrmMain), and builds the form from it: text to a tree, the tree to controls through
// the class and property tables, then the Loaded notification. Anything unknown or missing is an
// ELayoutError naming the layout and the line.

#include "platform/PublishedTable.h"

class TForm;

void LoadFormLayout(TForm* form, const TPublishedTable& table);
// The same for a layout given as text (tests).
void LoadFormLayoutText(TForm* form, const TPublishedTable& table, const String& layoutName, const String& text);
