// The setup wizard: six pages that walk a new user through the options, their name, their
// teams and their seasons. It enters no data itself; Do It runs the main window's actions.
#pragma once

#include <QDialog>
#include <functional>

class QComboBox;
class QPushButton;
class QStackedWidget;
class QTextEdit;
class TMainForm;

// What Do It runs on the name, teams and seasons pages.
struct WizardActions {
    std::function<void()> addUser;
    std::function<void()> teams;
    std::function<void()> seasons;
};

class TSetupWizardForm : public QDialog {
    Q_OBJECT
  public:
    TSetupWizardForm(TMainForm& form, WizardActions actions);

    static void Execute(TMainForm& form, WizardActions actions);

    void NextBtnClick();
    void BackBtnClick();
    void DoItBtnClick();
    void PasswordBoxChange(int index);
    // Closes the wizard: tag 1 (Finished) stores the three options, tag 0 (Cancel) keeps them;
    // the first closing of either kind marks the wizard as run.
    void CancelBtnClick(int tag);

    int CurrentPage = 0;
    int LastPage = 0;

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

    TMainForm& form_;
    WizardActions actions_;
    QStackedWidget* PageControl1;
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
