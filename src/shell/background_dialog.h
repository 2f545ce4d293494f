// The background chooser of the open user: the built-in picture or a picture file.
#pragma once

#include "kit/skinned_dialog.h"

class ImageButton;
class OutlinedLabel;
class QRadioButton;
class UserBackground;
class WindowHost;

class BackgroundDialog : public SkinnedDialog {
    Q_OBJECT
  public:
    // "&Custom" is selected when `custom`, else "&Default".
    BackgroundDialog(bool custom, QWidget* parent);

    // Runs the chooser for the open user. Custom asks for a picture file in "BitMaps"; a file
    // that does not decode is reported and the picture shown stays.
    static void Execute(UserBackground& background, WindowHost& host);

    bool CustomChosen() const;

  private:
    OutlinedLabel* ShowLabel;
    QWidget* BackType;
    QRadioButton* DefaultItem;
    QRadioButton* CustomItem;
    ImageButton* OkBtn;
    ImageButton* CancelBtn;
};
