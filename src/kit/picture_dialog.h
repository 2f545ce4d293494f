// The picture-file open dialog (PictureDialog): an existing file of a format the
// program's image readers decode, with a preview of the picture under the pointer.
#pragma once

#include <QFileDialog>

#include "kit/string_res.h"

class QLabel;

class PictureOpenDialog : public QFileDialog {
    Q_OBJECT
  public:
    // `caption` is the string table entry the dialog is titled with.
    PictureOpenDialog(const QString& folder, QWidget* parent, int caption = SPictureDialogCaption);

    // The file patterns of every format Qt's image readers decode here ("*.bmp *.gif ...").
    static QStringList PicturePatterns();
    // The chosen file, or empty when the dialog was cancelled.
    static QString GetFileName(const QString& folder, QWidget* parent,
                               int caption = SPictureDialogCaption);

  private:
    void ShowPreview(const QString& path);

    QLabel* preview_;
};
