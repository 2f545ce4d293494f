/*
 * Edits a decimal field through a double spin box. Field changes are shown with storeValue muted,
 * while user changes are rounded to the edit's decimals and stored at the field's own scale while
 * the link is editing.
 */
#include "widgets/db_decimal_spin_edit.h"

#include <QFocusEvent>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <cmath>

DbDecimalSpinEdit::DbDecimalSpinEdit(QWidget* parent) : QDoubleSpinBox(parent) {
    connect(this, &QDoubleSpinBox::valueChanged, this, &DbDecimalSpinEdit::storeValue);
}

void DbDecimalSpinEdit::setField(const data::DataSource& source, data::Field& field,
                                 int storedDecimals) {
    stored_decimals_ = storedDecimals;
    link_.bind(
        source, field,
        [this](const data::Field* changed) {
            // The echo of the edit's own value leaves the finer value it shows alone.
            if (changed == nullptr || link_.field()->AsDecimal() != storedForm(value())) {
                showField();
            }
        },
        [this] { setReadOnly(!link_.editing()); });
}

QString DbDecimalSpinEdit::textFromValue(double value) const {
    // Trailing zeros and a bare point are dropped: with 3 decimals, 2.5 reads "2.5" rather than
    // "2.500", and 4.0 reads "4".
    QString text = QString::number(value, 'f', decimals());
    if (text.contains(u'.')) {
        while (text.endsWith(u'0')) text.chop(1);
        if (text.endsWith(u'.')) text.chop(1);
    }
    return text;
}

QValidator::State DbDecimalSpinEdit::validate(QString& input, int& pos) const {
    // Allows up to whole_digits_ digits before the point and decimals() after; an empty text or a
    // lone point also passes this shape before the base check.
    const QRegularExpression shape(
        QStringLiteral("^\\d{0,%1}(\\.\\d{0,%2})?$").arg(whole_digits_).arg(decimals()));
    if (!shape.match(input).hasMatch()) return QValidator::Invalid;
    return QDoubleSpinBox::validate(input, pos);
}

void DbDecimalSpinEdit::focusInEvent(QFocusEvent* event) {
    QDoubleSpinBox::focusInEvent(event);
    // Focus by keyboard selects the text for overtyping; a mouse click keeps the caret where it
    // landed.
    if (event->reason() != Qt::MouseFocusReason) selectAll();
}

engine::Decimal DbDecimalSpinEdit::storedForm(double value) const {
    // With 2 decimals, 1.25 becomes 125 units at scale 2 before it takes the stored scale.
    const double scale = std::pow(10.0, decimals());
    return engine::Decimal(static_cast<engine::Int128>(std::llround(value * scale)), decimals())
        .Rescaled(stored_decimals_);
}

void DbDecimalSpinEdit::showField() {
    // While this is set, storeValue ignores the valueChanged that setValue fires, so showing a
    // value never writes it back.
    const QScopedValueRollback<bool> showing(showing_, true);
    const engine::Decimal stored = link_.field()->AsDecimal();
    setValue(static_cast<double>(stored.Units()) / std::pow(10.0, stored.Scale()));
}

void DbDecimalSpinEdit::storeValue(double value) {
    if (showing_ || !link_.editing()) return;
    link_.field()->SetValue(engine::Value(storedForm(value)));
}
