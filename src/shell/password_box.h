// The password edit box of the two password dialogs. It shows one "*" per character and holds
// at most 10; the password checked or stored is always exactly what it holds (with a-z
// counted as A-Z), whatever keys, selection or pasting changed it. Characters that are not
// printable are refused.
#pragma once

#include <QLineEdit>

class PasswordBox : public QLineEdit {
    Q_OBJECT
  public:
    static constexpr int kMaxLength = 10;

    explicit PasswordBox(QWidget* parent);

    // The password as it is checked and stored (the box's TypedPassword).
    QString TypedPassword() const;
};
