/*
 * Binds a spin box to one field through `link_`, which receives `showField` and `followState` as
 * its two callbacks. The spin box's own `valueChanged` signal runs `storeValue`. `showField`
 * raises `showing_` while it sets the value, so that showing the field does not write it straight
 * back. The read-only state is always recomputed from both the lock and the link's editing state.
 */
#include "widgets/db_spin_edit.h"

#include <QFocusEvent>
#include <QScopedValueRollback>
#include <string>

DbSpinEdit::DbSpinEdit(QWidget* parent) : QSpinBox(parent) {
    connect(this, &QSpinBox::valueChanged, this, &DbSpinEdit::storeValue);
}

void DbSpinEdit::setField(const data::DataSource& source, data::Field& field, Stores stores) {
    stores_ = stores;
    link_.bind(
        source, field, [this](const data::Field*) { showField(); }, [this] { followState(); });
}

void DbSpinEdit::setMask(const QString& mask) {
    // Only the count of '#' matters, and any other character in the mask is ignored. Zero leaves
    // validation entirely to QSpinBox.
    mask_digits_ = static_cast<int>(mask.count(u'#'));
}

void DbSpinEdit::setLocked(bool locked) {
    locked_ = locked;
    followState();
}

QValidator::State DbSpinEdit::validate(QString& input, int& pos) const {
    if (mask_digits_ > 0) {
        // With "####", both "20245" (too long) and "-5" or "12a" (not all digits) are rejected
        // before QSpinBox checks the range.
        if (input.size() > mask_digits_) return QValidator::Invalid;
        for (QChar c : input) {
            if (!c.isDigit()) return QValidator::Invalid;
        }
    }
    return QSpinBox::validate(input, pos);
}

void DbSpinEdit::focusInEvent(QFocusEvent* event) {
    QSpinBox::focusInEvent(event);
    // A mouse click keeps the caret where the user clicked, while Tab or a focus set by the
    // program selects the whole text.
    if (event->reason() != Qt::MouseFocusReason) selectAll();
}

void DbSpinEdit::showField() {
    const engine::Value value = link_.field()->Value();
    // A null or non-numeric value shows `minimum()`. Text that does not parse, such as "abc",
    // gives toInt's 0, which `setValue` then keeps within the range.
    int shown = minimum();
    if (value.IsInteger()) shown = value.Integer();
    if (value.IsText()) shown = QString::fromStdString(value.Text()).toInt();
    // The rollback restores `showing_` when `showField` returns, so `storeValue` ignores the
    // `valueChanged` that this `setValue` emits.
    const QScopedValueRollback<bool> showing(showing_, true);
    setValue(shown);
}

void DbSpinEdit::storeValue(int value) {
    // Nothing is written while the lock is on or while the table holds no insert or edit.
    if (showing_ || !link_.editing() || locked_) return;
    link_.field()->SetValue(stores_ == Stores::Text ? engine::Value(std::to_string(value))
                                                    : engine::Value(value));
}

void DbSpinEdit::followState() {
    setReadOnly(locked_ || !link_.editing());
}
