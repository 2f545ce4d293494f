// The photo album window: the open user's photos one at a time, each a picture file on disk
// with a short description, in the order they were added and numbered from 1. The user steps
// through them, jumps to one by its number, zooms a large one to full size, adds a photo (a
// new row, then a picture file, then a description), changes or deletes the photo shown.
// Pictures are only referred to by their path, never copied.
//
// The window never leaves the shared photo table in insert or edit: closing asks whether to
// save, and a row that cannot be saved is cancelled.
#pragma once

#include "data/data_source.h"
#include "kit/skinned_dialog.h"

namespace data {
class RecordBook;
}
class DescriptionEdit;
class ImageButton;
class JumpField;
class OutlinedLabel;
class PhotoArea;
class QLabel;
class WindowHost;

class PhotoAlbumWindow : public SkinnedDialog {
    Q_OBJECT
  public:
    PhotoAlbumWindow(data::RecordBook& book, WindowHost& host);

    // Creates the window for the open user, shows it modally with the wallpaper off and
    // destroys it.
    static void Execute(data::RecordBook& book, WindowHost& host);

    void NewBtnClick();
    void EditBtnClick();
    void DelBtnClick();
    void OkBtnClick();
    void CancelBtnClick();
    void PictBtnClick();
    void StretchBtnClick();
    // Previous (tag 0) and Next (tag 1).
    void PrevNextBtnClick(int tag);
    void NumLabelClick();
    void PicNumConfirmed(int number);
    void ExitBtnClick();
    // The question on closing a photo being added or changed: Yes saves, No drops it. False
    // when the table refused to store the photo: the window then stays open on it.
    bool FormCloseQuery();

  public slots:
    void done(int result) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Esc while a photo is added or changed ends that first, asking as closing does; only a
    // browsing window closes.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    ImageButton* MakeButton(const char* name, int caption, int x, int width, int glyph,
                            int disabledGlyph, int hoverGlyph);
    data::EngineTable& Photos() const { return photos_source_.DataSet(); }
    bool Browsing() const;
    int PhotoCount() const;
    int PhotoNumber() const;

    // On every move to another row: the number, the buttons and the row's picture.
    void FollowTable();
    void PhotosSourceStateChange();
    void ShowPhotoNumber();
    void UpdateButtons();
    void UpdatePictureVisibility();
    // The current row's picture, or nothing when the row names no file.
    void ShowCurrentPicture();
    // Whether the path can be kept in the photo's row; says why not when it cannot.
    bool AcceptablePath(const QString& path) const;
    // With the option to keep copies, when the photo is saved: the picture copied into "Pictures"
    // beside the data (one of the same bytes there already is taken), its path; empty, and the
    // failure shown, when it could not be copied or its path could not be stored.
    QString KeptCopyOf(const QString& path) const;
    // Where the picture-open dialog starts: the shown photo's folder when there is one.
    QString PictureFolder() const;
    void HideJumpField();

    data::RecordBook& book_;
    WindowHost& host_;
    data::DataSource photos_source_;
    bool building_ = true;
    // A picture was chosen in the present edit. Its copy is made only when the photo is saved,
    // so that a cancelled edit leaves no copy behind.
    bool picture_chosen_ = false;

    OutlinedLabel* PhotoTitleLabel;
    PhotoArea* PictureArea;
    OutlinedLabel* NoDataLabel;
    DescriptionEdit* Description;
    ImageButton* NewBtn;
    ImageButton* EditBtn;
    ImageButton* DelBtn;
    ImageButton* OkBtn;
    ImageButton* CancelBtn;
    ImageButton* PictBtn;
    ImageButton* StretchBtn;
    ImageButton* ExitBtn;
    ImageButton* PrevBtn;
    ImageButton* NextBtn;
    QLabel* NumLabel;
    JumpField* PicNum;

    data::Subscription state_change_;
    data::Subscription data_change_;
};
