#include "journal/date_picker.h"

#include <QDateEdit>

#include "kit/date_format.h"

QDateEdit* MakeDatePicker(QWidget* parent, const char* name) {
    auto* picker = new QDateEdit(QDate::currentDate(), parent);
    picker->setObjectName(name);
    picker->setDisplayFormat(ShortDateFormat());
    picker->setCalendarPopup(true);
    return picker;
}
