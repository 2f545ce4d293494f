/*
 * Builds the photo album dialog over a data source on the photo table and keeps its widgets
 * following that table. Record changes re-show the picture, number and buttons through
 * FollowTable. State changes between browse, insert and edit update visibility, buttons and focus.
 * Button handlers drive the table directly (Insert, Edit, Post, Cancel, Delete, Next, Prior) and
 * leave the redrawing to the notifications that follow. A new picture path is checked for length
 * and code page before it reaches the row, and replaced by a kept copy only on saving. Closing
 * always passes FormCloseQuery, so the window ends only with the table out of insert and edit.
 */
#include "photos/photo_album_window.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <utility>

#include "data/folder_swap.h"
#include "data/picture_place.h"
#include "data/record_book.h"
#include "engine/codepage.h"
#include "engine/engine_error.h"
#include "kit/dialog_button.h"
#include "kit/fonts.h"
#include "kit/help_window.h"
#include "kit/message_dialog.h"
#include "kit/modal_window.h"
#include "kit/picture_dialog.h"
#include "kit/program_env.h"
#include "kit/resources.h"
#include "kit/string_res.h"
#include "kit/wait_cursor.h"
#include "kit/window_host.h"
#include "photos/description_edit.h"
#include "photos/jump_field.h"
#include "photos/photo_area.h"
#include "widgets/backdrop.h"
#include "widgets/image_button.h"
#include "widgets/outlined_label.h"

namespace {

constexpr QSize kClientSize(700, 508);
constexpr QRect kTitleRect(179, 6, 354, 34);
constexpr QRect kPictureRect(10, 50, 678, 345);
// The notice's place within the picture area.
constexpr QRect kNoticeRect(192, 107, 291, 127);
constexpr QRect kDescriptionRect(29, 413, 638, 36);
// Every bar button takes this top and height through MakeButton.
constexpr int kButtonTop = 465;
constexpr int kButtonHeight = 32;
constexpr int kButtonFontSize = 13;
// The arrows take their x and width from these rectangles, leaving the gap between them for the
// number label and the jump field.
constexpr QRect kPrevRect(552, 465, 32, 32);
constexpr QRect kNextRect(662, 465, 32, 32);

// The first character of the text that the table's code page (1252) cannot hold; empty when
// it can hold them all.
QString UnstorableCharacter(const std::string& utf8) {
    // Each code point is tested alone, so the first one that fails is the one reported. An empty
    // text never enters the loop and returns empty.
    for (const char32_t letter : QString::fromStdString(utf8).toUcs4()) {
        const QString one = QString::fromUcs4(&letter, 1);
        if (!engine::Utf8ToCp1252(one.toStdString())) return one;
    }
    return {};
}
constexpr QRect kNumberRect(585, 472, 74, 19);
// The jump field sits over the number label, slightly larger, and covers it while open.
constexpr QRect kJumpRect(585, 469, 76, 21);
// The longest description and picture path a row keeps.
constexpr int kMaxText = 250;
const QColor kPictureAreaColor(96, 96, 96);
const QColor kDisabledCaptionColor(112, 112, 112);
// The face's white description strip and grey button strip.
constexpr QRect kDescriptionStrip(10, 401, 678, 56);
constexpr QRect kButtonStrip(4, 461, 692, 40);

}  // namespace

// Members are initialised in declaration order, so photos_source_ exists before Description is
// bound to it in the body. Each MakeButton call gives the bar position, width and three glyph
// indexes.
PhotoAlbumWindow::PhotoAlbumWindow(data::RecordBook& book, WindowHost& host)
    : SkinnedDialog(kClientSize, host, QStringLiteral("PHOTOBOOK")),
      book_(book),
      host_(host),
      photos_source_(book.PhotoTable()),
      PhotoTitleLabel(new OutlinedLabel(this)),
      PictureArea(new PhotoArea(this)),
      NoDataLabel(new OutlinedLabel(this)),
      Description(new DescriptionEdit(kMaxText, this)),
      NewBtn(MakeButton("NewBtn", SNewBtn, 4, 59, 0, 6, 29)),
      EditBtn(MakeButton("EditBtn", SChangeBtn, 64, 78, 1, 7, 31)),
      DelBtn(MakeButton("DelBtn", SDeleteBtn, 143, 70, 2, 8, 27)),
      OkBtn(MakeButton("OkBtn", SSaveBtn, 214, 61, 4, 10, 33)),
      CancelBtn(MakeButton("CancelBtn", SBookCancelBtn, 276, 73, 3, 9, 32)),
      PictBtn(MakeButton("PictBtn", SPhotoPictBtn, 350, 69, 21, 38, 37)),
      StretchBtn(MakeButton("StretchBtn", SPhotoZoomBtn, 420, 67, 35, 44, 36)),
      ExitBtn(MakeButton("ExitBtn", SCloseExitBtn, 488, 57, 5, 11, 43)),
      PrevBtn(
          MakeButton("PrevBtn", SPreviousPhotoHint, kPrevRect.x(), kPrevRect.width(), 13, 15, 41)),
      NextBtn(MakeButton("NextBtn", SNextPhotoHint, kNextRect.x(), kNextRect.width(), 14, 16, 42)),
      NumLabel(new QLabel(this)),
      PicNum(new JumpField(this)) {
    setObjectName("PhotoAlbumWindow");
    InstallHelpKey(this, kPhotoAlbumTopic);
    setWindowTitle(LoadStr(SPhotoAlbumTitle));

    // Each strip is stacked just under the title label, which was created before every other
    // control here, so the strips lie beneath them all.
    for (const auto& [place, colour] : {std::pair(kDescriptionStrip, QColor(Qt::white)),
                                        std::pair(kButtonStrip, QColor(Qt::lightGray))}) {
        auto* strip = new QFrame(this);
        strip->setGeometry(place);
        strip->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        strip->setAutoFillBackground(true);
        QPalette face = strip->palette();
        face.setColor(QPalette::Window, colour);
        strip->setPalette(face);
        strip->stackUnder(PhotoTitleLabel);
        MarkAsBackdrop(strip);
    }

    PhotoTitleLabel->setObjectName("PhotoTitleLabel");
    PhotoTitleLabel->setGeometry(kTitleRect);
    PhotoTitleLabel->setFont(DesignFont(QStringLiteral("Arial"), 21, true));
    PhotoTitleLabel->setFaceColor(Qt::yellow);
    PhotoTitleLabel->setExtrudeDepth(2);
    PhotoTitleLabel->setAlignment(Qt::AlignCenter);
    PhotoTitleLabel->setText(LoadStr(SPhotoAlbumTitle));

    PictureArea->setObjectName("PictureArea");
    PictureArea->view()->setObjectName("PictureView");
    PictureArea->setGeometry(kPictureRect);
    QPalette area = PictureArea->palette();
    area.setColor(QPalette::Window, kPictureAreaColor);
    area.setColor(QPalette::WindowText, Qt::white);
    // The scroll bars keep the window's colours.
    PictureArea->viewport()->setPalette(area);
    PictureArea->viewport()->setAutoFillBackground(true);
    PictureArea->view()->setPalette(area);
    // Clicking the picture hides an open jump field.
    connect(PictureArea->view(), &PhotoView::clicked, this, &PhotoAlbumWindow::HideJumpField);

    NoDataLabel->setObjectName("NoDataLabel");
    // The notice rectangle is relative to the picture area and is moved by its top-left: (192,
    // 107) becomes (202, 157).
    NoDataLabel->setGeometry(kNoticeRect.translated(kPictureRect.topLeft()));
    // Shown over the empty picture area.
    MarkAsOverlay(NoDataLabel);
    NoDataLabel->setFont(DesignFont(QStringLiteral("Arial"), 21, true));
    NoDataLabel->setFaceColor(Qt::red);
    NoDataLabel->setExtrudeDepth(2);
    NoDataLabel->setAlignment(Qt::AlignCenter);
    NoDataLabel->setText(LoadStr(SNoPhotosNotice));
    NoDataLabel->hide();

    Description->setObjectName("Description");
    Description->setGeometry(kDescriptionRect);
    Description->setFrameShape(QFrame::NoFrame);
    // Bound through the same source, so the box follows the current row and the table's edit
    // state.
    Description->setField(photos_source_, Photos().FieldByName("Desc"));

    // The arrows show only their glyph; their caption, without the mnemonic ampersand, becomes the
    // tool tip.
    for (ImageButton* arrow : {PrevBtn, NextBtn}) {
        arrow->setCaptionShown(false);
        // Click focus keeps the arrows out of the tab order.
        arrow->setFocusPolicy(Qt::ClickFocus);
        arrow->setToolTip(arrow->text().remove(u'&'));
        arrow->setText(QString());
    }
    NumLabel->setObjectName("NumLabel");
    NumLabel->setGeometry(kNumberRect);
    NumLabel->setFont(DesignFont(QStringLiteral("Arial"), 16, true));
    NumLabel->setAlignment(Qt::AlignCenter);
    NumLabel->setCursor(Qt::PointingHandCursor);
    NumLabel->setToolTip(LoadStr(SJumpToPhotoHint));
    // A QLabel has no click signal, so eventFilter turns a mouse press on it into NumLabelClick.
    NumLabel->installEventFilter(this);
    PicNum->setObjectName("PicNum");
    PicNum->setGeometry(kJumpRect);
    PicNum->hide();

    connect(NewBtn, &ImageButton::clicked, this, &PhotoAlbumWindow::NewBtnClick);
    connect(EditBtn, &ImageButton::clicked, this, &PhotoAlbumWindow::EditBtnClick);
    connect(DelBtn, &ImageButton::clicked, this, &PhotoAlbumWindow::DelBtnClick);
    connect(OkBtn, &ImageButton::clicked, this, &PhotoAlbumWindow::OkBtnClick);
    connect(CancelBtn, &ImageButton::clicked, this, &PhotoAlbumWindow::CancelBtnClick);
    connect(PictBtn, &ImageButton::clicked, this, &PhotoAlbumWindow::PictBtnClick);
    connect(StretchBtn, &ImageButton::clicked, this, &PhotoAlbumWindow::StretchBtnClick);
    connect(ExitBtn, &ImageButton::clicked, this, &PhotoAlbumWindow::ExitBtnClick);
    // The tag tells PrevNextBtnClick which way to move.
    connect(PrevBtn, &ImageButton::clicked, this, [this] { PrevNextBtnClick(0); });
    connect(NextBtn, &ImageButton::clicked, this, [this] { PrevNextBtnClick(1); });
    connect(PicNum, &JumpField::confirmed, this, &PhotoAlbumWindow::PicNumConfirmed);
    connect(PicNum, &JumpField::dismissed, this, &PhotoAlbumWindow::HideJumpField);

    // Follows the table from now on: record changes only, a single field's change is the
    // window's own doing.
    data_change_ = photos_source_.OnDataChange([this](const data::Field* field) {
        if (field == nullptr) FollowTable();
    });
    state_change_ = photos_source_.OnStateChange([this] { PhotosSourceStateChange(); });
    // The first call fills the window from the current row before it is shown.
    FollowTable();
    // Cleared last, so a state change during construction does not move focus to New.
    building_ = false;
}

// The glyph indexes pick the normal, disabled and hover pictures out of the shared ButtonGlyphs
// set.
ImageButton* PhotoAlbumWindow::MakeButton(const char* name, int caption, int x, int width,
                                          int glyph, int disabledGlyph, int hoverGlyph) {
    ImageButton* button = MakeGlyphButton(this, name, caption, kButtonFontSize, glyph, hoverGlyph);
    button->setGlyphs(ButtonGlyphs().pixmap(glyph), ButtonGlyphs().pixmap(disabledGlyph),
                      ButtonGlyphs().pixmap(hoverGlyph));
    button->setGeometry(x, kButtonTop, width, kButtonHeight);
    // A disabled caption stays legible on the grey strip.
    QPalette colours = button->palette();
    colours.setColor(QPalette::Disabled, QPalette::WindowText, kDisabledCaptionColor);
    button->setPalette(colours);
    return button;
}

// The window is registered with the host while it runs. Unregister is declared after form, so its
// destructor clears the registration before form is destroyed, even when ExecWithoutWallpaper
// throws.
void PhotoAlbumWindow::Execute(data::RecordBook& book, WindowHost& host) {
    PhotoAlbumWindow form(book, host);
    host.SetFeatureWindow(Opener::Photo, &form);
    struct Unregister {
        WindowHost& host;
        ~Unregister() { host.SetFeatureWindow(Opener::Photo, nullptr); }
    } unregister{host};
    ExecWithoutWallpaper(form, host);
}

bool PhotoAlbumWindow::Browsing() const {
    return Photos().State() == data::DataSetState::kBrowse;
}

int PhotoAlbumWindow::PhotoCount() const {
    return static_cast<int>(Photos().RecordCount());
}

int PhotoAlbumWindow::PhotoNumber() const {
    return static_cast<int>(Photos().RecordNumber());
}

// The picture is loaded before UpdateButtons, which reads scaledDown() of the new picture to
// decide on Zoom.
void PhotoAlbumWindow::FollowTable() {
    ShowCurrentPicture();
    ShowPhotoNumber();
    UpdatePictureVisibility();
    UpdateButtons();
}

void PhotoAlbumWindow::PhotosSourceStateChange() {
    HideJumpField();
    // Back in browse, a picture chosen in the finished edit no longer awaits copying.
    if (Browsing()) picture_chosen_ = false;
    UpdatePictureVisibility();
    UpdateButtons();
    if (Browsing() && !building_) NewBtn->setFocus();
    repaint();
}

void PhotoAlbumWindow::ShowPhotoNumber() {
    // While a photo is added or changed the label keeps the number of the photo it came from.
    if (!Browsing()) return;
    const int count = PhotoCount();
    // For the second of three photos, SPhotoOfCount is formatted with "2" and "3".
    NumLabel->setText(count == 0 ? LoadStr(SNoPics)
                                 : FmtLoadStr(SPhotoOfCount, {QString::number(PhotoNumber()),
                                                              QString::number(count)}));
}

void PhotoAlbumWindow::UpdateButtons() {
    const bool browsing = Browsing();
    const bool editing = Photos().InEditOrInsert();
    // onPhoto needs browsing as well as a row, so Change, Delete, Zoom and both arrows are off
    // during insert or edit.
    const bool onPhoto = browsing && !Photos().IsEmpty();
    NewBtn->setEnabled(browsing);
    EditBtn->setEnabled(onPhoto);
    DelBtn->setEnabled(onPhoto);
    OkBtn->setEnabled(editing);
    CancelBtn->setEnabled(editing);
    PictBtn->setEnabled(editing);
    ExitBtn->setEnabled(browsing);
    // Zoom stays enabled while zoomed, to switch back.
    StretchBtn->setEnabled(onPhoto && PictureArea->scaledDown());
    // At photo 1 of 3 Previous is off and Next on, at 3 of 3 the reverse, and a single photo
    // disables both.
    const int number = onPhoto ? PhotoNumber() : 0;
    PrevBtn->setEnabled(onPhoto && number > 1);
    NextBtn->setEnabled(onPhoto && number < PhotoCount());
}

void PhotoAlbumWindow::UpdatePictureVisibility() {
    // An insert on an empty table still shows the view, so the picture chosen for it has somewhere
    // to appear.
    const bool shown = !Photos().IsEmpty() || Photos().InEditOrInsert();
    PictureArea->view()->setVisible(shown);
    NoDataLabel->setVisible(!shown);
}

void PhotoAlbumWindow::ShowCurrentPicture() {
    const data::Field& photo = Photos().FieldByName("Photo");
    if (photo.IsNull()) {
        PictureArea->clear();
    } else {
        PictureArea->showFile(QString::fromStdString(photo.AsString()));
    }
}

void PhotoAlbumWindow::NewBtnClick() {
    // Insert makes the new row current, and its UserNum is taken from the user table's current
    // row, tying the photo to the open user.
    Photos().Insert();
    Photos().FieldByName("UserNum").SetValue(book_.UserTable().FieldByName("UserNum").AsInteger());
    // The new row has no picture yet, so the area is emptied of the previous row's.
    PictureArea->clear();
    PictBtn->setFocus();
    UpdatePictureVisibility();
}

void PhotoAlbumWindow::EditBtnClick() {
    Photos().Edit();
    Description->setFocus();
}

void PhotoAlbumWindow::PictBtnClick() {
    // The button is disabled outside insert and edit, but the method is public and checks again.
    if (!Photos().InEditOrInsert()) return;
    const QString path = PictureOpenDialog::GetFileName(PictureFolder(), this, SPhotoDialogCaption);
    // A cancelled dialog gives an empty path, and an unacceptable one has already been reported by
    // AcceptablePath.
    if (path.isEmpty() || !AcceptablePath(path)) return;
    PictureArea->view()->show();
    NoDataLabel->hide();
    const PhotoArea::Shown shown = PictureArea->showFile(path);
    if (shown != PhotoArea::Shown::kPicture) {
        // The row keeps the picture it had.
        ShowMsg(shown == PhotoArea::Shown::kTooLarge
                    ? FmtLoadStr(SPhotoTooLarge, {QDir::toNativeSeparators(path)})
                    : LoadStr(SPictureUnreadable),
                mbOk);
        // Reloading from the field puts the row's previous picture, or nothing, back on screen.
        ShowCurrentPicture();
        return;
    }
    // The path reaches the field only after it loaded. picture_chosen_ then marks it for copying
    // when the photo is saved.
    Photos().FieldByName("Photo").SetValue(path.toStdString());
    picture_chosen_ = true;
    Description->setFocus();
}

QString PhotoAlbumWindow::KeptCopyOf(const QString& path) const {
    QString copy;
    try {
        // The exception's text is what the user is shown when copying fails.
        copy = QString::fromStdString(data::KeepPictureCopy(
            path.toStdString(), data::PicturesFolderOf(host_.Env().DataFolder().toStdString())));
    } catch (const std::exception& failure) {
        ShowMsg(FmtLoadStr(SPictureCopyFailed, {QString::fromUtf8(failure.what())}), mbOk);
        return {};
    }
    // The copy's own path must still pass the same checks as a chosen one before the row takes it.
    return AcceptablePath(copy) ? copy : QString();
}

bool PhotoAlbumWindow::AcceptablePath(const QString& path) const {
    // A cut path would name a file that does not exist; a path the table cannot hold is
    // refused by it on saving. Both are refused here, before the row changes.
    if (path.size() > kMaxText) {
        ShowMsg(LoadStr(SPhotoPathTooLong), mbOk);
        return false;
    }
    if (!engine::Utf8ToCp1252(path.toStdString())) {
        ShowMsg(LoadStr(SPhotoPathUnstorable), mbOk);
        return false;
    }
    return true;
}

QString PhotoAlbumWindow::PictureFolder() const {
    const QFileInfo shown(QString::fromStdString(Photos().FieldByName("Photo").AsString()));
    // An empty field gives an empty file name, and a folder that no longer exists also falls back
    // to the home folder.
    if (!shown.fileName().isEmpty() && shown.dir().exists()) return shown.absolutePath();
    return QDir::homePath();
}

void PhotoAlbumWindow::OkBtnClick() {
    // Save is refused while the area shows no picture, so a row is never posted without one.
    if (!PictureArea->hasPicture()) {
        ShowMsg(LoadStr(SNoPictureToSave), mbOk);
        return;
    }
    // Checked before posting, so the user is told which character to remove and is put back in the
    // box.
    const QString unstorable = UnstorableCharacter(Photos().FieldByName("Desc").AsString());
    if (!unstorable.isEmpty()) {
        ShowMsg(FmtLoadStr(SPhotoDescUnstorable, {unstorable}), mbOk);
        Description->setFocus();
        return;
    }
    // Only a picture chosen in this edit is copied. When copying fails, the row stays in insert or
    // edit.
    if (picture_chosen_ && host_.Env().options.keep_picture_copies) {
        const QString copy =
            KeptCopyOf(QString::fromStdString(Photos().FieldByName("Photo").AsString()));
        if (copy.isEmpty()) return;
        Photos().FieldByName("Photo").SetValue(copy.toStdString());
    }
    // The hourglass lasts until the method returns, covering the whole Post.
    const WaitCursor hourglass;
    try {
        // A successful Post returns the table to browse, and the state notification then resets
        // picture_chosen_, the buttons and focus.
        Photos().Post();
    } catch (const engine::EEngineError& error) {
        // The row stays as entered, so that it can be put right and saved again.
        ShowMsg(QString::fromUtf8(error.what()), mbOk);
    }
}

void PhotoAlbumWindow::CancelBtnClick() {
    // A cancelled insert on an empty table leaves nothing to show, so visibility is checked again.
    Photos().Cancel();
    UpdatePictureVisibility();
}

void PhotoAlbumWindow::DelBtnClick() {
    if (ShowMsg(LoadStr(SDeleteQuestion), mbYes | mbNo) != idYes) {
        PictureArea->view()->update();
        return;
    }
    const WaitCursor hourglass;
    try {
        // A failed delete leaves the row in place and is only reported.
        Photos().Delete();
    } catch (const engine::EEngineError&) {
        ShowMsg(LoadStr(SDeleteFailed), mbOk);
    }
}

void PhotoAlbumWindow::StretchBtnClick() {
    // A false result is reported as an unreadable picture. The buttons are updated either way,
    // since scaledDown() decides whether Zoom stays enabled.
    if (!PictureArea->toggleZoom()) ShowMsg(LoadStr(SPictureUnreadable), mbOk);
    UpdateButtons();
}

void PhotoAlbumWindow::PrevNextBtnClick(int tag) {
    const WaitCursor hourglass;
    // The bounds are checked again because the method is public and may run when the arrow would
    // be disabled.
    if (tag == 1) {
        if (PhotoNumber() < PhotoCount()) Photos().Next();
    } else if (PhotoNumber() > 1) {
        Photos().Prior();
    }
}

void PhotoAlbumWindow::NumLabelClick() {
    // Offered only while browsing at least two photos. The range is 1 to the count (1 to 5 for
    // five photos), starting at the current number.
    if (PhotoCount() < 2 || !Browsing()) return;
    PicNum->setRange(1, PhotoCount());
    PicNum->setValue(PhotoNumber());
    PicNum->show();
    PicNum->raise();
    PicNum->setFocus();
    // Selecting everything lets typing replace the shown number at once.
    PicNum->selectAll();
}

void PhotoAlbumWindow::PicNumConfirmed(int number) {
    // Hiding first moves focus away, and the dismissed signal that follows only hides the field
    // again.
    HideJumpField();
    Photos().SetRecordNumber(number);
}

void PhotoAlbumWindow::HideJumpField() {
    PicNum->hide();
}

bool PhotoAlbumWindow::eventFilter(QObject* watched, QEvent* event) {
    // The event is still passed on, so the press is not consumed here.
    if (watched == NumLabel && event->type() == QEvent::MouseButtonPress) NumLabelClick();
    return SkinnedDialog::eventFilter(watched, event);
}

void PhotoAlbumWindow::ExitBtnClick() {
    // Closing reaches done(), where FormCloseQuery decides.
    close();
}

bool PhotoAlbumWindow::FormCloseQuery() {
    // A browsing table closes without a question.
    if (!Photos().InEditOrInsert()) return true;
    if (ShowMsg(LoadStr(SSaveChangesQuestion), mbYes | mbNo) == idYes) {
        // savable separates the two ways OkBtnClick can leave the row open. Without a picture the
        // row is dropped below; a refusal by the other checks, the copy or the table keeps it
        // open.
        const bool savable = PictureArea->hasPicture();
        OkBtnClick();
        // A photo the table could not store stays open to be put right: closing would lose
        // what was entered.
        if (savable && Photos().InEditOrInsert()) return false;
    }
    // A row Save refused (no picture) is dropped: the shared table never stays in insert or
    // edit once the window has gone.
    if (Photos().InEditOrInsert()) CancelBtnClick();
    return true;
}

void PhotoAlbumWindow::keyPressEvent(QKeyEvent* event) {
    // Esc in insert or edit only ends the edit through FormCloseQuery; a later Esc while browsing
    // closes through the base class.
    if (event->key() == Qt::Key_Escape && !Browsing()) {
        FormCloseQuery();
        return;
    }
    SkinnedDialog::keyPressEvent(event);
}

void PhotoAlbumWindow::done(int result) {
    // The buttons, Esc and close requests that end in done() all meet the save question here, and
    // a false answer keeps the window open.
    if (!FormCloseQuery()) return;
    SkinnedDialog::done(result);
}
