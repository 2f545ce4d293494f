/*
 * Shows a boolean field as index 0 or 1 and, while the link is editing, writes the chosen index
 * back as false or true.
 */
#include "widgets/db_bool_combo.h"

#include <QSignalBlocker>

DbBoolCombo::DbBoolCombo(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (link_.editing() && index >= 0) link_.field()->SetValue(index == 1);
    });
}

void DbBoolCombo::setField(const data::DataSource& source, data::Field& field,
                           const QString& falseText, const QString& trueText) {
    {
        // Blocked so that refilling the list sends no index change to the handler that stores into
        // the field.
        const QSignalBlocker blocker(this);
        clear();
        addItems({falseText, trueText});
    }
    link_.bind(
        source, field,
        [this](const data::Field*) {
            // Blocked so that showing the stored value is not written back as a fresh choice.
            const QSignalBlocker blocker(this);
            setCurrentIndex(link_.field()->AsBoolean() ? 1 : 0);
        },
        [this] { setEnabled(link_.editing()); });
}
