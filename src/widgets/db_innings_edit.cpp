/*
 * Converts innings text into thirds of an inning and back for the spin edit: readInnings parses
 * either whole-and-thirds text or a decimal whose fraction OutsOfFraction maps to outs, and
 * validate grades partial input with the same parser. textFromValue and stepBy turn the value into
 * whole outs by multiplying by three and rounding.
 */
#include "widgets/db_innings_edit.h"

#include <QRegularExpression>
#include <cmath>

#include "data/display_text.h"

namespace {

constexpr int kThirdsDecimals = 3;  // a third held as .333, two as .667

double Thirds(int outs) {
    return outs / 3.0;
}

// Thousandths of an inning after the point, to outs: the scorekeeper's .1 and .2 are one and
// two outs; other fractions go to the nearest third by the program's rule.
int OutsOfFraction(const QString& digits) {
    if (digits == QStringLiteral("1")) return 1;
    if (digits == QStringLiteral("2")) return 2;
    // Pads on the right to three digits and cuts to three: "5" gives 500 (two outs), "3333" gives
    // 333 (one out), and an empty fraction gives 0.
    const int thousandths = QStringLiteral("%1").arg(digits, -3, u'0').left(3).toInt();
    if (thousandths == 0) return 0;
    if (thousandths <= 340) return 1;
    if (thousandths <= 670) return 2;
    return 3;
}

}  // namespace

DbInningsEdit::DbInningsEdit(QWidget* parent) : DbDecimalSpinEdit(parent) {
    setDecimals(kThirdsDecimals);
}

QString DbInningsEdit::textFromValue(double value) const {
    // Example: 6.667 gives 20 outs, 20/3 × 100 rounds to 667, so the value passes as 6.67 in
    // hundredths.
    const int outs = static_cast<int>(std::lround(value * 3));
    const engine::Decimal hundredths(static_cast<engine::Int128>(std::lround(Thirds(outs) * 100)),
                                     2);
    return QString::fromStdString(data::InningsText(engine::Value(hundredths)));
}

double DbInningsEdit::valueFromText(const QString& text) const {
    return readInnings(text).value_or(0);
}

void DbInningsEdit::stepBy(int steps) {
    // Example: 6.333 is 19 outs; one step up gives 20, shown as six and two thirds.
    setValue(Thirds(static_cast<int>(std::lround(value() * 3)) + steps));
    selectAll();
}

std::optional<double> DbInningsEdit::readInnings(const QString& text) {
    static const QRegularExpression kDecimal(QStringLiteral("^(\\d*)(?:\\.(\\d*))?$"));
    static const QRegularExpression kThirds(QStringLiteral("^(\\d*)[- ]?([12])/3$"));
    const QString typed = text.trimmed();
    if (const QRegularExpressionMatch thirds = kThirds.match(typed); thirds.hasMatch()) {
        return Thirds(thirds.captured(1).toInt() * 3 + thirds.captured(2).toInt());
    }
    const QRegularExpressionMatch decimal = kDecimal.match(typed);
    if (!decimal.hasMatch() || typed.isEmpty() || typed == QStringLiteral(".")) return std::nullopt;
    // "6.1" gives 18 + 1 = 19 outs, ".2" two outs, and "6." six whole innings.
    return Thirds(decimal.captured(1).toInt() * 3 + OutsOfFraction(decimal.captured(2)));
}

QValidator::State DbInningsEdit::validate(QString& input, int&) const {
    static const QRegularExpression kPartial(
        QStringLiteral("^\\d{0,2}([.][0-9]{0,3}|[- ]?([12](/3?)?)?)$"));
    if (!kPartial.match(input.trimmed()).hasMatch()) return QValidator::Invalid;
    const std::optional<double> innings = readInnings(input);
    // Text that may still grow into an innings, such as "6-" or "6 2/", is Intermediate rather
    // than Invalid.
    if (!innings || *innings > maximum()) return QValidator::Intermediate;
    return QValidator::Acceptable;
}
