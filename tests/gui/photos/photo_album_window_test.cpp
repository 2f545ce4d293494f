// The photo album window: the album without photos, the jump field, saving without a picture,
// fit and zoom of small and large pictures, the numbers after deleting and adding, a photo
// whose file is gone or too large to decode, paths and descriptions too long to keep, and
// closing with a photo being added.
#include <QFileDialog>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QScrollBar>
#include <QtTest>

#include "kit/message_dialog.h"
#include "kit/picture_file.h"
#include "kit/string_res.h"
#include "photos/description_edit.h"
#include "photos/jump_field.h"
#include "photos/photo_album_window.h"
#include "photos/photo_area.h"
#include "data/folder_swap.h"
#include "kit/program_env.h"
#include "support/book_fixture.h"
#include "widgets/image_button.h"
#include "widgets/outlined_label.h"

namespace {

// Saves a plain picture of the size and returns its path.
QString SavePicture(const QTemporaryDir& folder, const QString& name, QSize size) {
    // Failing hard on a save error keeps later steps from working with a file that is not there.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString path = folder.filePath(name);
    if (!picture.save(path)) qFatal("cannot save %s", qPrintable(path));
    return path;
}

// A photo row of the book's user, stored as the window stores one.
void AddPhoto(BookFixture& book, const QString& path, const std::string& description = "") {
    // Inserts and posts one row in the photo table for the book's user. Desc is left unset when no
    // description is given.
    data::EngineTable& photos = book.records().PhotoTable();
    photos.Insert();
    photos.FieldByName("UserNum").SetValue(book.user_num());
    if (!description.empty()) photos.FieldByName("Desc").SetValue(description);
    photos.FieldByName("Photo").SetValue(path.toStdString());
    photos.Post();
}

// Chooses the file in the picture-open dialog as soon as it shows.
void PickFileWhenAsked(const QString& path) {
    // The handler is registered before the click that opens the file dialog. It selects the path
    // and accepts, so the modal dialog returns at once with that file.
    WhenModalShows([path](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        QVERIFY(files != nullptr);
        files->selectFile(path);
        static_cast<QDialog*>(files)->accept();
    });
}

// Lists the enabled buttons in a fixed order, joined by spaces, so a state can be checked as one
// string such as "NewBtn ExitBtn".
QString EnabledButtons(QWidget* form) {
    QStringList enabled;
    for (const char* name : {"NewBtn", "EditBtn", "DelBtn", "OkBtn", "CancelBtn", "PictBtn",
                             "StretchBtn", "ExitBtn", "PrevBtn", "NextBtn"}) {
        if (Find<ImageButton>(form, name)->isEnabled()) enabled << name;
    }
    return enabled.join(' ');
}

QString Number(QWidget* form) {
    return Find<QLabel>(form, "NumLabel")->text();
}

PhotoView* View(QWidget* form) {
    return Find<PhotoView>(form, "PictureView");
}

void ClickNumber(QWidget* form) {
    QTest::mouseClick(Find<QLabel>(form, "NumLabel"), Qt::LeftButton);
}

// Reads the Photo field of the table's current row.
std::string StoredPath(BookFixture& book) {
    return book.records().PhotoTable().FieldByName("Photo").AsString();
}

// A PNG chunk: length, type, data and the CRC-32 of type and data.
QByteArray PngChunk(const char* type, const QByteArray& data) {
    // The CRC covers the type and the data, so both go into one buffer.
    const QByteArray body = QByteArray(type) + data;
    // Bitwise reflected CRC-32. Each byte is XORed into the low bits, then eight shifts follow. 0u
    // - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // applied only then, without a branch.
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : body) {
        crc ^= static_cast<quint8>(byte);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0u - (crc & 1)));
    }
    QByteArray chunk;
    QDataStream out(&chunk, QIODevice::WriteOnly);
    // QDataStream writes big-endian by default, as PNG needs. The length counts the data only, not
    // the type or the CRC.
    out << quint32(data.size());
    out.writeRawData(body.constData(), body.size());
    out << ~crc;
    return chunk;
}

// A valid black-and-white PNG of side x side pixels: a few kilobytes on disk however many
// pixels it holds.
QString SaveHugePng(const QTemporaryDir& folder, const QString& name, quint32 side) {
    // The IHDR fields: width, height, bit depth 1, colour type 0, then compression, filter and
    // interlace methods 0.
    QByteArray header;
    QDataStream out(&header, QIODevice::WriteOnly);
    out << side << side << quint8(1) << quint8(0) << quint8(0) << quint8(0) << quint8(0);
    // Each row: filter byte 0, then side / 8 bytes of black.
    const QByteArray rows(qsizetype(side / 8 + 1) * side, '\0');
    // qCompress puts a 4-byte length ahead of the zlib data, and mid(4) removes it. Worked: side
    // 16000 gives 2001 bytes a row and 32,016,000 zero bytes, which compress to little.
    const QByteArray compressed = qCompress(rows, 9).mid(4);  // a zlib stream, unprefixed
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(file.fileName()));
    // The eight-byte PNG signature comes first, before the chunks.
    file.write("\x89PNG\r\n\x1a\n");
    // Chunks go in the order PNG requires: IHDR, then IDAT, then IEND with no data.
    file.write(PngChunk("IHDR", header) + PngChunk("IDAT", compressed) + PngChunk("IEND", {}));
    return file.fileName();
}

}  // namespace

class PhotoAlbumFormTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { InitShellForTests(); }

    // An empty album shows "No Pics", the outlined notice in place of the picture view, and only
    // New and Exit enabled.
    void albumWithoutPhotos() {
        BookFixture book;
        PhotoAlbumWindow form(book.records(), book.host());
        form.show();

        QCOMPARE(Number(&form), QString("No Pics"));
        auto* notice = Find<OutlinedLabel>(&form, "NoDataLabel");
        QVERIFY(notice->isVisible() && !View(&form)->isVisible());
        QCOMPARE(notice->text().split('\n'),
                 QStringList({"No Photos", "Entered Yet", "", "Click New, then Click Photo",
                              "To Add a Photo"}));
        QCOMPARE(EnabledButtons(&form), QString("NewBtn ExitBtn"));
        ClickNumber(&form);
        // Clicking the number does not open the jump field while there are no photos.
        QVERIFY(!Find<JumpField>(&form, "PicNum")->isVisible());

        // Adding shows the (empty) picture view; cancelling brings the notice back.
        Click(&form, "NewBtn");
        QVERIFY(View(&form)->isVisible() && !notice->isVisible());
        // While a photo is being added, only OK, Cancel and the picture button are enabled.
        QCOMPARE(EnabledButtons(&form), QString("OkBtn CancelBtn PictBtn"));
        Click(&form, "CancelBtn");
        QVERIFY(notice->isVisible() && !View(&form)->isVisible());
    }

    void jumpFieldFromTwoPhotos_data() {
        QTest::addColumn<int>("photos");
        QTest::addColumn<bool>("opens");
        QTest::newRow("one") << 1 << false;
        QTest::newRow("two") << 2 << true;
    }
    // The jump field opens only when there are two or more photos to move between.
    void jumpFieldFromTwoPhotos() {
        QFETCH(int, photos);
        QFETCH(bool, opens);
        QTemporaryDir folder;
        BookFixture book;
        for (int i = 0; i < photos; ++i) {
            AddPhoto(book, SavePicture(folder, QString("p%1.png").arg(i), {20, 10}));
        }
        PhotoAlbumWindow form(book.records(), book.host());
        form.show();
        ClickNumber(&form);
        QCOMPARE(Find<JumpField>(&form, "PicNum")->isVisible(), opens);
    }

    void jumpingToTheFirstPhoto() {
        QTemporaryDir folder;
        BookFixture book;
        for (int i = 1; i <= 3; ++i) {
            AddPhoto(book, SavePicture(folder, QString("p%1.png").arg(i), {20, 10}),
                     "photo " + std::to_string(i));
        }
        PhotoAlbumWindow form(book.records(), book.host());
        form.show();
        // Waiting for exposure ensures the key clicks reach the shown field.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(Number(&form), QString("3 of 3"));  // the table stands on the last one
        auto* field = Find<JumpField>(&form, "PicNum");

        // Esc hides the field without moving.
        ClickNumber(&form);
        // The field opens on the current number, and its maximum is the photo count.
        QCOMPARE(field->value(), 3);
        QCOMPARE(field->maximum(), 3);
        QTest::keyClicks(field, "1");
        QTest::keyClick(field, Qt::Key_Escape);
        QVERIFY(!field->isVisible() && form.isVisible());
        QCOMPARE(Number(&form), QString("3 of 3"));

        ClickNumber(&form);
        // Selecting all lets the typed "1" replace the current 3 rather than join it.
        field->selectAll();
        QTest::keyClicks(field, "1");
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(!field->isVisible() && form.isVisible());
        QCOMPARE(Number(&form), QString("1 of 3"));
        QCOMPARE(Find<DescriptionEdit>(&form, "Description")->toPlainText(), QString("photo 1"));
        // On the first photo Prev is disabled and Next enabled.
        QVERIFY(!Find<ImageButton>(&form, "PrevBtn")->isEnabled());
        QVERIFY(Find<ImageButton>(&form, "NextBtn")->isEnabled());

        // A click on the picture closes the field too.
        ClickNumber(&form);
        QVERIFY(field->isVisible());
        QTest::mouseClick(View(&form), Qt::LeftButton);
        QVERIFY(!field->isVisible());
    }

    // Saving a new photo without a chosen picture is refused with a message, and the table stays
    // in insert until Cancel ends it.
    void saveBeforeChoosingAFile() {
        BookFixture book;
        PhotoAlbumWindow form(book.records(), book.host());
        form.show();
        MsgRecorder recorder;
        Click(&form, "NewBtn");
        Click(&form, "OkBtn");
        QCOMPARE(recorder.texts(), QStringList{"No picture to Save!"});
        QVERIFY(book.records().PhotoTable().State() == data::DataSetState::kInsert);
        Click(&form, "CancelBtn");
    }

    void smallPictureCentredLargeOneFittedAndZoomed() {
        QTemporaryDir folder;
        BookFixture book;
        AddPhoto(book, SavePicture(folder, "small.png", {100, 50}));
        AddPhoto(book, SavePicture(folder, "large.png", {2000, 1000}));
        PhotoAlbumWindow form(book.records(), book.host());
        form.show();
        auto* area = Find<PhotoArea>(&form, "PictureArea");
        auto* zoom = Find<ImageButton>(&form, "StretchBtn");

        // The large one: fitted to the area's width, proportions kept, centred.
        QCOMPARE(Number(&form), QString("2 of 2"));
        // Worked: a 2000 x 1000 picture fitted to a width of 678 keeps its 2:1 shape and becomes
        // 678 x 339.
        QCOMPARE(View(&form)->picture().size(), QSize(678, 339));
        QCOMPARE(View(&form)->size(), area->viewport()->size());
        QVERIFY(zoom->isEnabled());

        Click(&form, "StretchBtn");
        // Zoom stays enabled while zoomed, so the same button switches back to fit.
        QVERIFY(area->zoomed() && zoom->isEnabled());
        QCOMPARE(View(&form)->size(), QSize(2000, 1000));
        QCOMPARE(View(&form)->picture().size(), QSize(2000, 1000));
        // At full size the picture exceeds the viewport, so both scroll ranges are positive.
        QVERIFY(area->horizontalScrollBar()->maximum() > 0);
        QVERIFY(area->verticalScrollBar()->maximum() > 0);
        Click(&form, "StretchBtn");
        QVERIFY(!area->zoomed());
        QCOMPARE(View(&form)->picture().size(), QSize(678, 339));
        QVERIFY(!area->horizontalScrollBar()->isVisible() &&
                !area->verticalScrollBar()->isVisible());

        // Moving while zoomed returns to fit; the small one shows at its own size.
        Click(&form, "StretchBtn");
        Click(&form, "PrevBtn");
        QCOMPARE(Number(&form), QString("1 of 2"));
        QVERIFY(!area->zoomed());
        // The 100 x 50 picture is smaller than the area, so it shows unscaled, and zoom is
        // disabled for it.
        QCOMPARE(View(&form)->picture().size(), QSize(100, 50));
        QCOMPARE(View(&form)->size(), area->viewport()->size());
        QVERIFY(!zoom->isEnabled());
    }

    // The file is written with a 90-degree turn, so its 400 x 200 pixels decode upright as 200 x
    // 400.
    void uprightAndFittedDecoding() {
        QTemporaryDir folder;
        const QString path = folder.filePath("turned.jpg");
        QImage stored(400, 200, QImage::Format_RGB32);
        stored.fill(Qt::blue);
        QImageWriter writer(path);
        writer.setTransformation(QImageIOHandler::TransformationRotate90);
        QVERIFY(writer.write(stored));

        const FittedPicture fitted = ReadPictureFile(path, QSize(100, 100));
        QCOMPARE(fitted.full_size, QSize(200, 400));
        // Fitting into 100 x 100 keeps the shape. Height is the limit: 400 to 100, so width goes
        // 200 to 50.
        QCOMPARE(fitted.image.size(), QSize(50, 100));
        QVERIFY(fitted.ScaledDown());
        const FittedPicture whole = ReadPictureFile(path, QSize(1000, 1000));
        QCOMPARE(whole.image.size(), QSize(200, 400));
        QVERIFY(!whole.ScaledDown());
        QCOMPARE(ReadPictureFile(path).size(), QSize(200, 400));
        // A folder path reads as a null picture.
        QVERIFY(ReadPictureFile(folder.path(), QSize(100, 100)).IsNull());
    }

    // Deleting the last of five shows the new last photo. Deleting the second shows the photo that
    // followed it, now number 2.
    void numbersAfterDeleting_data() {
        QTest::addColumn<int>("deleted");
        QTest::addColumn<QString>("after");
        QTest::newRow("the last of five") << 5 << "4 of 4";
        QTest::newRow("the second of five") << 2 << "2 of 4";
    }
    void numbersAfterDeleting() {
        QFETCH(int, deleted);
        QFETCH(QString, after);
        QTemporaryDir folder;
        BookFixture book;
        for (int i = 1; i <= 5; ++i) {
            AddPhoto(book, SavePicture(folder, QString("p%1.png").arg(i), {20, 10}),
                     "photo " + std::to_string(i));
        }
        // Positions the table on the row to delete before the window opens, so the window starts
        // on it.
        book.records().PhotoTable().SetRecordNumber(deleted);
        PhotoAlbumWindow form(book.records(), book.host());
        form.show();
        // The recorder answers Yes to the delete question.
        MsgRecorder recorder({idYes});
        Click(&form, "DelBtn");
        QCOMPARE(recorder.texts(), QStringList{"Do you want to Delete?"});
        QCOMPARE(Number(&form), after);
        QCOMPARE(book.records().PhotoTable().RecordCount(), 4);
        const std::string shown = deleted == 5 ? "photo 4" : "photo 3";
        QCOMPARE(Find<DescriptionEdit>(&form, "Description")->toPlainText().toStdString(), shown);
    }

    // A saved new photo is numbered last even though the table stood on the first photo when the
    // window opened.
    void newPhotoBecomesTheLast() {
        QTemporaryDir folder;
        BookFixture book;
        AddPhoto(book, SavePicture(folder, "a.png", {20, 10}));
        AddPhoto(book, SavePicture(folder, "b.png", {20, 10}));
        book.records().PhotoTable().First();
        PhotoAlbumWindow form(book.records(), book.host());
        form.show();
        QCOMPARE(Number(&form), QString("1 of 2"));

        const QString picture = SavePicture(folder, "c.png", {30, 10});
        Click(&form, "NewBtn");
        PickFileWhenAsked(picture);
        Click(&form, "PictBtn");
        QCOMPARE(View(&form)->picture().size(), QSize(30, 10));
        QTest::keyClicks(Find<DescriptionEdit>(&form, "Description"), "Opening day");
        Click(&form, "OkBtn");

        QCOMPARE(Number(&form), QString("3 of 3"));
        data::EngineTable& photos = book.records().PhotoTable();
        QCOMPARE(photos.RecordCount(), 3);
        QCOMPARE(QString::fromStdString(StoredPath(book)), picture);
        QCOMPARE(photos.FieldByName("Desc").AsString(), std::string("Opening day"));
        QCOMPARE(photos.FieldByName("UserNum").AsInteger(), book.user_num());
        // On the last photo Next is disabled and Prev enabled.
        QCOMPARE(EnabledButtons(&form), QString("NewBtn EditBtn DelBtn ExitBtn PrevBtn"));
    }

    // With the option on, the photo names a copy in Pictures beside the data, which outlives
    // the original; the same picture chosen again is kept once; a cancelled edit copies nothing.
    void keptCopyOutlivesTheOriginal() {
        QTemporaryDir folder;
        BookFixture book;
        book.host().Env().options.keep_picture_copies = true;
        PhotoAlbumWindow form(book.records(), book.host());
        form.show();
        const QString picture = SavePicture(folder, "opening day.png", {30, 10});
        // The original's bytes are kept, so the copy can be compared after the original is
        // removed.
        QFile original(picture);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray bytes = original.readAll();
        original.close();
        const QString pictures = QString::fromStdString(
            data::PicturesFolderOf(book.host().Env().DataFolder().toStdString()));
        Click(&form, "NewBtn");
        PickFileWhenAsked(picture);
        Click(&form, "PictBtn");
        // Cancelling after choosing a picture leaves the Pictures folder without files.
        Click(&form, "CancelBtn");
        QVERIFY(QDir(pictures).entryList(QDir::Files).isEmpty());

        // The same file added twice is stored both times as the one copy in Pictures.
        for (int photo = 1; photo <= 2; ++photo) {
            Click(&form, "NewBtn");
            PickFileWhenAsked(picture);
            Click(&form, "PictBtn");
            Click(&form, "OkBtn");
            QCOMPARE(QString::fromStdString(StoredPath(book)), pictures + "/opening day.png");
        }
        QCOMPARE(QDir(pictures).entryList(QDir::Files), QStringList{"opening day.png"});

        // The copy still holds the original's bytes once the original is deleted.
        QVERIFY(QFile::remove(picture));
        QFile copy(pictures + "/opening day.png");
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), bytes);
    }

    // A stored path that does not exist keeps the view visible with no picture and a notice naming
    // the path. The description still shows, and zoom is disabled. Edit can then point the photo
    // at a file that does exist.
    void missingFileShowsItsNoticeAndCanBePointedElsewhere() {
        QTemporaryDir folder;
        BookFixture book;
        const QString windowsPath = "C:\\My Pictures\\home run.jpg";
        AddPhoto(book, windowsPath, "Home run");
        PhotoAlbumWindow form(book.records(), book.host());
        form.show();

        QCOMPARE(Number(&form), QString("1 of 1"));
        QVERIFY(View(&form)->isVisible() && View(&form)->picture().isNull());
        QVERIFY(View(&form)->notice().contains(windowsPath));
        QVERIFY(View(&form)->notice().contains("cannot be found"));
        QCOMPARE(Find<DescriptionEdit>(&form, "Description")->toPlainText(), QString("Home run"));
        QVERIFY(!Find<ImageButton>(&form, "StretchBtn")->isEnabled());

        const QString moved = SavePicture(folder, "home run.jpg", {40, 20});
        Click(&form, "EditBtn");
        PickFileWhenAsked(moved);
        Click(&form, "PictBtn");
        Click(&form, "OkBtn");
        QCOMPARE(QString::fromStdString(StoredPath(book)), moved);
        QCOMPARE(View(&form)->picture().size(), QSize(40, 20));
    }

    // A chosen file that cannot be decoded is refused with a message, and the stored path and
    // shown picture stay as they were.
    void undecodableChoiceIsRefused() {
        QTemporaryDir folder;
        BookFixture book;
        const QString good = SavePicture(folder, "good.png", {20, 10});
        AddPhoto(book, good);
        QFile broken(folder.filePath("broken.png"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture at all");
        broken.close();
        PhotoAlbumWindow form(book.records(), book.host());
        form.show();
        MsgRecorder recorder;

        Click(&form, "EditBtn");
        PickFileWhenAsked(broken.fileName());
        Click(&form, "PictBtn");
        QCOMPARE(recorder.texts(), QStringList{LoadStr(SPictureUnreadable)});
        QCOMPARE(QString::fromStdString(StoredPath(book)), good);
        QCOMPARE(View(&form)->picture().size(), QSize(20, 10));
        Click(&form, "CancelBtn");
    }

    // A picture of more pixels than the program decodes (a few kilobytes on disk) is refused
    // undecoded: a stored one shows the notice naming it, a chosen one is refused by name.
    void overlyLargePictureIsRefusedNamingItsFile() {
        QTemporaryDir folder;
        BookFixture book;
        const QString huge = SaveHugePng(folder, "huge.png", 16'000);  // 256 megapixels
        // The reader gets the size from the header without decoding the pixels.
        QVERIFY(QImageReader(huge).size() == QSize(16'000, 16'000));
        AddPhoto(book, huge);
        PhotoAlbumWindow form(book.records(), book.host());
        form.show();
        // The notice names the file with native separators.
        const QString notice = FmtLoadStr(SPhotoTooLarge, {QDir::toNativeSeparators(huge)});
        QVERIFY(View(&form)->picture().isNull());
        QCOMPARE(View(&form)->notice(), notice);

        const QString good = SavePicture(folder, "good.png", {20, 10});
        // The stored huge picture is replaced by a good one, so the next edit starts from a photo
        // that shows.
        Click(&form, "EditBtn");
        PickFileWhenAsked(good);
        Click(&form, "PictBtn");
        Click(&form, "OkBtn");
        // The recorder is created only now, so it records just the refusal.
        MsgRecorder recorder;
        Click(&form, "EditBtn");
        PickFileWhenAsked(huge);
        Click(&form, "PictBtn");
        QCOMPARE(recorder.texts(), QStringList{notice});
        QCOMPARE(QString::fromStdString(StoredPath(book)), good);
        QCOMPARE(View(&form)->picture().size(), QSize(20, 10));
        Click(&form, "CancelBtn");
    }

    // A chosen path longer than the program keeps is refused with a message. OK afterwards saves
    // the photo with its old path.
    void overLongPathIsRefused() {
        QTemporaryDir folder;
        BookFixture book;
        const QString kept = SavePicture(folder, "kept.png", {20, 10});
        AddPhoto(book, kept);
        QString deep = folder.path();
        while (deep.size() < 260) deep += '/' + QString(60, 'f');
        QVERIFY(QDir().mkpath(deep));
        // SavePicture takes a name relative to the folder, so the folder path and its slash are
        // cut off.
        const QString far =
            SavePicture(folder, deep.mid(folder.path().size() + 1) + "/far.png", {20, 10});
        QVERIFY(far.size() > 250);
        PhotoAlbumWindow form(book.records(), book.host());
        form.show();
        MsgRecorder recorder;

        Click(&form, "EditBtn");
        PickFileWhenAsked(far);
        Click(&form, "PictBtn");
        QCOMPARE(recorder.texts(), QStringList{LoadStr(SPhotoPathTooLong)});
        QCOMPARE(QString::fromStdString(StoredPath(book)), kept);
        QCOMPARE(View(&form)->picture().size(), QSize(20, 10));
        Click(&form, "OkBtn");
        QCOMPARE(QString::fromStdString(StoredPath(book)), kept);
    }

    // The description is read-only while browsing and holds at most 250 characters when edited.
    void descriptionHoldsAtMost250Characters() {
        QTemporaryDir folder;
        BookFixture book;
        AddPhoto(book, SavePicture(folder, "a.png", {20, 10}), "Hit");
        PhotoAlbumWindow form(book.records(), book.host());
        form.show();
        auto* description = Find<DescriptionEdit>(&form, "Description");

        // Read-only while browsing.
        QTest::keyClicks(description, "x");
        QCOMPARE(description->toPlainText(), QString("Hit"));

        Click(&form, "EditBtn");
        QTest::keyClick(description, Qt::Key_End);
        QTest::keyClicks(description, QString(300, 'a'));
        // Worked: "Hit" leaves room for 247 more, so 53 of the 300 typed characters are dropped.
        QCOMPARE(description->toPlainText(), "Hit" + QString(247, 'a'));
        // A paste over "Hit" keeps what fits of the pasted text.
        QTextCursor caret = description->textCursor();
        caret.setPosition(0);
        caret.setPosition(3, QTextCursor::KeepAnchor);
        description->setTextCursor(caret);
        description->insertPlainText("----");  // as a paste inserts
        // With the selected "Hit" replaced there is room for 3 characters, so only "---" of the
        // four dashes goes in.
        QCOMPARE(description->toPlainText(), "---" + QString(247, 'a'));
        Click(&form, "OkBtn");
        QCOMPARE(book.records().PhotoTable().FieldByName("Desc").AsString().size(), 250u);
    }

    // Closing during an add asks whether to save. Yes stores the photo, No drops it, and Yes
    // without a chosen picture is refused and also drops it.
    void closingWithAPhotoBeingAdded_data() {
        QTest::addColumn<bool>("chooseFile");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("stored");
        const QStringList asked{"Do you want to save your changes?"};
        QTest::newRow("yes saves") << true << int(idYes) << asked << 1;
        QTest::newRow("no drops") << true << int(idNo) << asked << 0;
        QTest::newRow("refused save drops")
            << false << int(idYes) << (asked + QStringList{"No picture to Save!"}) << 0;
    }
    void closingWithAPhotoBeingAdded() {
        QFETCH(bool, chooseFile);
        QFETCH(int, answer);
        QFETCH(QStringList, messages);
        QFETCH(int, stored);
        QTemporaryDir folder;
        BookFixture book;
        const QString picture = SavePicture(folder, "a.png", {20, 10});
        // The recorder is made before the window, so it answers the save question asked on
        // closing.
        MsgRecorder recorder({answer});
        {
            PhotoAlbumWindow form(book.records(), book.host());
            form.show();
            Click(&form, "NewBtn");
            if (chooseFile) {
                PickFileWhenAsked(picture);
                Click(&form, "PictBtn");
            }
            form.close();
        }
        QCOMPARE(recorder.texts(), messages);
        // In every row the table ends in browse mode.
        QVERIFY(book.records().PhotoTable().State() == data::DataSetState::kBrowse);
        QCOMPARE(book.records().PhotoTable().RecordCount(), stored);
    }

    // "Yes, save" on closing keeps the window open on a photo the table cannot store (a
    // description beyond code page 1252), saying which character: nothing entered is lost,
    // and it can be put right.
    void aPhotoThatCannotBeStoredKeepsTheWindowOpen() {
        QTemporaryDir folder;
        BookFixture book;
        const QString picture = SavePicture(folder, "a.png", {20, 10});
        PhotoAlbumWindow form(book.records(), book.host());
        form.show();
        Click(&form, "NewBtn");
        PickFileWhenAsked(picture);
        Click(&form, "PictBtn");
        auto* description = Find<DescriptionEdit>(&form, "Description");
        // The text contains ř (U+0159), which is outside code page 1252, and á, which is inside,
        // so only ř is named.
        description->insertPlainText(QString::fromUtf8("Dvo\u0159\u00e1k"));
        {
            MsgRecorder recorder({idYes});
            form.close();
            QCOMPARE(recorder.texts().value(0), LoadStr(SSaveChangesQuestion));
            QCOMPARE(recorder.texts().value(1),
                     FmtLoadStr(SPhotoDescUnstorable, {QString::fromUtf8("\u0159")}));
        }
        // The window stays open with the row still being inserted and the chosen picture still in
        // its Photo field.
        QVERIFY(form.isVisible());
        data::EngineTable& photos = book.records().PhotoTable();
        QCOMPARE(photos.State(), data::DataSetState::kInsert);
        QCOMPARE(QString::fromStdString(StoredPath(book)), picture);
        // Replacing the text with plain letters lets the same insert save.
        description->selectAll();
        QTest::keyClicks(description, "Dvorak");
        Click(&form, "OkBtn");
        QCOMPARE(photos.State(), data::DataSetState::kBrowse);
        QCOMPARE(photos.FieldByName("Desc").AsString(), std::string("Dvorak"));
    }

    // Esc while a photo is being added asks as closing does and ends the adding; the window
    // closes only on an Esc while browsing.
    void escEndsTheAddingFirst_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("stored");
        QTest::newRow("yes saves") << int(idYes) << 1;
        QTest::newRow("no drops") << int(idNo) << 0;
    }
    void escEndsTheAddingFirst() {
        QFETCH(int, answer);
        QFETCH(int, stored);
        QTemporaryDir folder;
        BookFixture book;
        const QString picture = SavePicture(folder, "a.png", {20, 10});
        PhotoAlbumWindow form(book.records(), book.host());
        form.show();
        // The window must be active for the Esc key click to reach it.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        Click(&form, "NewBtn");
        PickFileWhenAsked(picture);
        Click(&form, "PictBtn");
        MsgRecorder recorder({answer});
        // Esc on the description during an add asks the save question and returns the table to
        // browse, with the window left open.
        QTest::keyClick(Find<DescriptionEdit>(&form, "Description"), Qt::Key_Escape);
        QCOMPARE(recorder.texts(), QStringList{LoadStr(SSaveChangesQuestion)});
        QVERIFY(form.isVisible());
        QCOMPARE(book.records().PhotoTable().State(), data::DataSetState::kBrowse);
        QCOMPARE(book.records().PhotoTable().RecordCount(), stored);
        // A second Esc while browsing closes the window, and no further question is asked.
        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(!form.isVisible());
        QCOMPARE(recorder.texts().size(), 1);
    }

    // Execute runs the album modally. The handler records the wallpaper state and the Photo
    // registration while the album is open, then leaves through Exit.
    void opensWithTheWallpaperOffAndRegistered() {
        BookFixture book;
        // These start at the opposite of the expected values, so the checks fail if the handler
        // never ran.
        bool wallpaperWhileOpen = true;
        QWidget* registered = nullptr;
        WhenModalShows([&](QWidget* album) {
            wallpaperWhileOpen = book.host().WallpaperOn();
            registered = book.host().featureWindow(Opener::Photo);
            QVERIFY(registered == album);
            Click(album, "ExitBtn");
        });
        PhotoAlbumWindow::Execute(book.records(), book.host());
        QVERIFY(!wallpaperWhileOpen);
        QVERIFY(registered != nullptr);
        // After the album closes, the wallpaper is back on and the Photo registration is cleared.
        QVERIFY(book.host().WallpaperOn());
        QVERIFY(book.host().featureWindow(Opener::Photo) == nullptr);
    }
};

QTEST_MAIN(PhotoAlbumFormTest)
#include "photo_album_window_test.moc"
