/*
 * Builds the about box and the splash: a frameless 311 by 311 dialog holding a black sunken panel,
 * the artwork and four labels drawn over it. The splash deletes itself when it closes, closes
 * after its one-second single-shot timer, and filters key events for the whole application while
 * it lives. The modal about box closes on a click or any key. ActiveBox keeps a guarded pointer to
 * the box built last, which ActiveAboutBox reads.
 */
#include "shell/about_box.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include "kit/fonts.h"
#include "kit/resources.h"
#include "kit/string_res.h"
#include "shell/bat_sound.h"
#include "widgets/backdrop.h"
#include "widgets/outlined_label.h"

namespace {

// A QPointer goes back to null when the box it holds is deleted, so ActiveAboutBox never returns a
// destroyed box. Each new box replaces the one held before.
QPointer<AboutBox>& ActiveBox() {
    static QPointer<AboutBox> box;
    return box;
}

void AddLabel(QWidget* parent, const char* name, int text, QRect geometry, int pixelSize,
              Qt::Alignment alignment) {
    auto* label = new OutlinedLabel(parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setFont(DesignFont(QStringLiteral("Arial"), pixelSize, true));
    label->setAlignment(alignment);
    label->setText(LoadStr(text));
}

}  // namespace

AboutBox::AboutBox(bool splash, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      splash_(splash),
      Timer(new QTimer(this)) {
    setObjectName("AboutBox");
    setWindowTitle(LoadStr(SAboutCaption));
    setFixedSize(311, 311);
    setCursor(Qt::PointingHandCursor);

    auto* panel = new QFrame(this);
    panel->setObjectName("AboutPanel");
    panel->setGeometry(rect());
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(2);
    panel->setStyleSheet(QStringLiteral("QFrame#AboutPanel { background: black; }"));

    auto* image = new QLabel(panel);
    image->setObjectName("AboutPicture");
    image->setPixmap(QPixmap::fromImage(LoadPicture(QStringLiteral("ABOUTPIC"))));
    image->move(5, 5);
    image->adjustSize();
    // The labels are written over the picture.
    MarkAsBackdrop(image);

    AddLabel(panel, "WelcomeLabel", SAboutWelcome, QRect(114, 8, 193, 45), 16, Qt::AlignCenter);
    AddLabel(panel, "VersionLabel", SVersion, QRect(154, 55, 117, 22), 16, Qt::AlignCenter);
    AddLabel(panel, "NoticeLabel", SAboutNotice, QRect(10, 169, 193, 54), 16, Qt::AlignCenter);
    AddLabel(panel, "WebAddressLabel", SAboutWebAddress, QRect(99, 242, 202, 54), 13,
             Qt::AlignLeft | Qt::AlignVCenter);

    Timer->setObjectName("Timer");
    // The timer is made for both forms but started only for the splash, so the about box never
    // closes on its own.
    Timer->setInterval(1000);
    Timer->setSingleShot(true);
    connect(Timer, &QTimer::timeout, this, &QDialog::close);
    if (splash_) {
        setAttribute(Qt::WA_DeleteOnClose);
        // Installed on the application, so the filter sees every object's events while the splash
        // lives. Qt removes it when the splash is deleted.
        qApp->installEventFilter(this);
        Timer->start();
    }
    ActiveBox() = this;
}

void AboutBox::ShowDataFolder(const QString& folder) {
    auto* label = new QLabel(this);
    label->setObjectName("DataFolderLabel");
    label->setGeometry(8, height() - 20, width() - 16, 14);
    label->setFont(DesignFont(QStringLiteral("Arial"), 10, false));
    label->setStyleSheet(QStringLiteral("color: white;"));
    // A long path is cut in the middle to fit the label's width; the tooltip keeps the whole path.
    label->setText(label->fontMetrics().elidedText(folder, Qt::ElideMiddle, label->width()));
    label->setToolTip(folder);
}

void AboutBox::mousePressEvent(QMouseEvent*) {
    close();
}

void AboutBox::keyPressEvent(QKeyEvent*) {
    // A splash ignores keys here as well as in the filter.
    if (!splash_) close();
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    // Keys pressed while the splash shows reach no window.
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
            // Returning true drops the event, so shortcuts don't fire either while the splash
            // shows.
            return true;
        default:
            return QDialog::eventFilter(watched, event);
    }
}

void ShowAbout(bool splash, bool batSound, const QString& dataFolder) {
    if (splash) {
        auto* box = new AboutBox(true, nullptr);  // deletes itself when it closes
        box->show();
        // repaint draws at once, so the splash is visible before the caller's startup work keeps
        // the event loop busy.
        box->repaint();
        if (batSound) PlayBatSound();
        return;
    }
    // The modal box lives on the stack without WA_DeleteOnClose; exec returns when it closes, and
    // the box is destroyed at the end of the function.
    AboutBox box(false, nullptr);
    if (!dataFolder.isEmpty()) box.ShowDataFolder(QDir::toNativeSeparators(dataFolder));
    if (batSound) PlayBatSound();
    box.exec();
}

AboutBox* ActiveAboutBox() {
    return ActiveBox().data();
}
