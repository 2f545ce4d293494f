// The date fields of the journal's prompts: the program's short date format, a drop-down
// calendar, today at start.
#pragma once

class DateField;
class QWidget;

DateField* MakeDatePicker(QWidget* parent, const char* name);
