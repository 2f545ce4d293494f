/*
 * Reads and writes the care dialogs' optional whole numbers: blank text is valid with no value.
 */
#include "care/optional_number.h"

OptionalNumber ReadOptionalNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return {};
    bool ok = false;
    const int value = trimmed.toInt(&ok);
    // Text such as "1.5", "12a" or a number out of int range is invalid.
    if (!ok) return {false, std::nullopt};
    return {true, value};
}

QString OptionalNumberText(const std::optional<int32_t>& value) {
    return value ? QString::number(*value) : QString();
}
