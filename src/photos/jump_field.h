// The field that jumps to a photo by its number: a spin field for whole numbers that Enter
// confirms, while Esc or leaving it dismisses it. It keeps both keys to itself, so that they
// neither close nor confirm the window it sits in.
#pragma once

#include <QSpinBox>

class JumpField : public QSpinBox {
    Q_OBJECT
  public:
    explicit JumpField(QWidget* parent);

  signals:
    void confirmed(int number);
    void dismissed();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
