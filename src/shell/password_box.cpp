/*
 * Sets up a line edit for passwords: masked, at most kMaxLength characters, no context menu, and a
 * validator that refuses control, format, surrogate, private-use and unassigned characters;
 * TypedPassword passes the text through NormalizedPassword.
 */
#include "shell/password_box.h"

#include <QRegularExpressionValidator>

#include "shell/password_hash.h"

PasswordBox::PasswordBox(QWidget* parent) : QLineEdit(parent) {
    setObjectName("PasswordEdit");
    setEchoMode(QLineEdit::Password);
    setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // "*"
    setMaxLength(kMaxLength);
    setFrame(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[^\\p{Cc}\\p{Cf}\\p{Cs}\\p{Co}\\p{Cn}]*")), this));
}

QString PasswordBox::TypedPassword() const {
    return NormalizedPassword(text());
}
