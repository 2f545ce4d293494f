// The setup wizard: six pages that walk a new user through the options, their name, their
// teams and their seasons. It enters no data itself; Do It opens the program's user, teams
// and seasons dialogs, and on the last page the profile, through the window host.
#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;
class QStackedWidget;
class QTextEdit;
class WindowHost;

class SetupWizard : public QDialog {
    Q_OBJECT
  public:
    explicit SetupWizard(WindowHost& host);

    static void Execute(WindowHost& host);

    void NextBtnClick();
    void BackBtnClick();
    void DoItBtnClick();
    void PasswordBoxChange(int index);
    // Closes the wizard: tag 1 (Finished) stores the three options, tag 0 (Cancel) keeps them;
    // the first closing of either kind marks the wizard as run.
    void CancelBtnClick(int tag);

    int current_page_ = 0;
    int last_page_ = 0;

  public slots:
    // Closing the wizard any other way counts as Cancel.
    void reject() override;

  private:
    void FormCreate();
    void ShowPage(int page);
    // The page shown and the buttons and boxes that belong to it.
    void ArrangePage();
    QWidget* MakePage(int page);
    QPushButton* MakeButton(const char* name, int caption, int left);
    QComboBox* MakeChoiceBox(const char* name, QPoint at, bool yes);

    WindowHost& host_;
    QStackedWidget* Pages;
    QTextEdit* MainView;
    QPushButton* DoItBtn;
    QPushButton* BackBtn;
    QPushButton* NextBtn;
    QPushButton* CancelBtn;
    QPushButton* FinishBtn;
    QComboBox* TieGameBox;
    QComboBox* PasswordBox;
    QComboBox* SoundBox;
};
