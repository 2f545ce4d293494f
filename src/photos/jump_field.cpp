/*
 * Turns a spin box into a jump field: Enter commits the typed text and reports the value, while
 * Esc and losing focus report dismissal.
 */
#include "photos/jump_field.h"

#include <QKeyEvent>

JumpField::JumpField(QWidget* parent) : QSpinBox(parent) {}

void JumpField::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Takes in text still being typed, so value() reflects it.
            interpretText();
            event->accept();
            emit confirmed(value());
            return;
        case Qt::Key_Escape:
            event->accept();
            emit dismissed();
            return;
        default:
            QSpinBox::keyPressEvent(event);
    }
}

void JumpField::focusOutEvent(QFocusEvent* event) {
    QSpinBox::focusOutEvent(event);
    emit dismissed();
}
