// The date pickers of the journal's prompts: the program's short date format, a drop-down
// calendar, today at start.
#pragma once

class QDateEdit;
class QWidget;

QDateEdit* MakeDatePicker(QWidget* parent, const char* name);
