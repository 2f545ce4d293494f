// The picture-file open dialog (OpenPictureDialog1): an existing file of a format the
// program's image readers decode, with a preview of the picture under the pointer.
#pragma once

#include <QFileDialog>

class QLabel;

class PictureOpenDialog : public QFileDialog {
    Q_OBJECT
  public:
    PictureOpenDialog(const QString& folder, QWidget* parent);

    // The file patterns of every format Qt's image readers decode here ("*.bmp *.gif ...").
    static QStringList PicturePatterns();
    // The chosen file, or empty when the dialog was cancelled.
    static QString GetFileName(const QString& folder, QWidget* parent);

  private:
    void ShowPreview(const QString& path);

    QLabel* preview_;
};
