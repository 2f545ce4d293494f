/*
 * Ties buttons to one enabled flag: each added button takes the current state, runs execute when
 * clicked and follows enabledChanged, which setEnabled emits only when the flag really changes.
 */
#include "widgets/data_action.h"

#include <QAbstractButton>

DataAction::DataAction(QObject* parent) : QObject(parent) {}

void DataAction::addButton(QAbstractButton* button) {
    button->setEnabled(enabled_);
    connect(button, &QAbstractButton::clicked, this, &DataAction::execute);
    connect(this, &DataAction::enabledChanged, button, &QAbstractButton::setEnabled);
}

void DataAction::execute() {
    if (on_execute_) on_execute_();
}

void DataAction::update() {
    if (on_update_) setEnabled(on_update_());
}

void DataAction::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    emit enabledChanged(enabled);
}
