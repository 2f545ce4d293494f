/*
 * Creates a named date field that shows the program's short date format and starts on today.
 */
#include "journal/date_picker.h"

#include "kit/date_format.h"
#include "widgets/date_field.h"

DateField* MakeDatePicker(QWidget* parent, const char* name) {
    auto* picker = new DateField(parent);
    picker->setObjectName(name);
    picker->setDisplayFormat(ShortDateFormat());
    picker->setDate(QDate::currentDate());
    return picker;
}
