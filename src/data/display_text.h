#pragma once
// How stored values read wherever a view shows them: the three text handlers of the computed
// fields, and the plain text of every other value. Each text serves display and editing alike.

#include <string>

#include "engine/value.h"

namespace data {

// Batting, slugging and on-base averages: always at least three decimals ("0.250", "1.000"),
// with the display's decimal separator.
std::string AverageText(const engine::Value& value);
// Innings: whole innings and the outs as a third ("6-1/3", "0-2/3", "7").
std::string InningsText(const engine::Value& value);
// Won and lost flags: "Yes" or "No".
std::string YesNoText(const engine::Value& value);
// Any value without a handler: decimals in shortest form ("3.9", "4"), dates in the program's
// short date format, null as "".
std::string PlainText(const engine::Value& value);
// The plain text as a view shows it: decimals with the display's decimal separator.
std::string DisplayText(const engine::Value& value);

// The decimal separator of shown values, fixed by the shell at start-up from the system's
// regional setting; "." until set. Stored values and exported text always use ".".
void SetDecimalSeparator(std::string separator);

// The program's short date format, fixed by the shell at start-up: "dd" the two-digit day,
// "mm" the two-digit month, "yyyy" the four-digit year (letters in either case), any other
// character as written. "mm/dd/yyyy" until set.
void SetShortDateFormat(std::string format);
const std::string& ShortDateFormat();
std::string DateText(engine::Date date, const std::string& format);

}  // namespace data
