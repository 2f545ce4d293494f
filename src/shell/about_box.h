// The about box, which is also the splash shown while the program starts.
#pragma once

#include <QDialog>
#include <QPointer>

class QTimer;

class AboutBox : public QDialog {
    Q_OBJECT
  public:
    // A splash closes on its 1000 ms timer or a click and swallows every key meanwhile;
    // the about box closes on a click or any key.
    AboutBox(bool splash, QWidget* parent);

    // Names the data folder in use along the foot of the box.
    void ShowDataFolder(const QString& folder);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool splash_;
    QTimer* Timer;
};

// Shows the splash (returns at once) or the modal about box (returns when it has closed);
// the bat sound plays with either when batSound is on. The about box names `dataFolder`
// when one is given.
void ShowAbout(bool splash, bool batSound, const QString& dataFolder = QString());

// The about box or splash while it exists; null otherwise.
AboutBox* ActiveAboutBox();
