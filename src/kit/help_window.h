// The help window: the program's HTML help pages (built into its resources) with their
// contents page, links between them and a search field. F1 in a window with a topic of its
// own opens the help at that topic.
#pragma once

#include <QDialog>

class QLineEdit;
class QTextBrowser;

// The help topics by context number; kHelpContents is the contents page.
enum HelpTopic : int {
    kHelpContents = 0,
    kPhotoAlbumTopic = 450,
    kJournalTopic = 490,
    kGameResultsTopic = 510,
    kStatsTopic = 535,
    kSprayChartTopic = 570,
};

class HelpWindow : public QDialog {
    Q_OBJECT
  public:
    HelpWindow(int topic, QWidget* parent);

    // Lists the pages that mention every word of the text, or all pages for an empty text.
    void Search(const QString& text);
    // The page the window shows ("qrc:/help/index.html").
    QUrl Page() const;

  private:
    QLineEdit* SearchEdit;
    QTextBrowser* HelpView;
};

// The page of a topic; an unknown topic gives the contents page.
QUrl HelpTopicPage(int topic);

// Shows the help window at the topic, modally (over the window that asked for it).
void ShowHelp(int topic, QWidget* parent);
// Makes F1 in the window open the help at the topic.
void InstallHelpKey(QWidget* window, int topic);
