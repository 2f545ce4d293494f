/*
 * Runs a six-page setup dialog for the program's options, the first user, teams, seasons and the
 * profile. Each page's text is built once into a hidden stacked widget; the visible MainView
 * copies the current page's HTML, so the stack only tracks the current page and carries its tag.
 * Next and Back move current_page_ and call ArrangePage, which shows the buttons and option boxes
 * for that page; Do It opens the matching window through the host. Cancel, Finish and Escape all
 * end in CancelBtnClick, which saves the options only on Finish and records that the wizard ran.
 */
#include "shell/setup_wizard.h"

#include <QComboBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextCursor>
#include <QTextEdit>

#include "kit/current_user.h"
#include "kit/fonts.h"
#include "kit/program_env.h"
#include "kit/string_res.h"
#include "kit/window_host.h"

namespace {

constexpr int kPageCount = 6;
// Indexes into kPageNames: 4 is the seasons page, 1 the page with the three choice boxes.
constexpr int kSeasonsPage = 4;
constexpr int kOptionsPage = 1;
constexpr int kButtonTop = 227;
// A dynamic property: 1 on pages with an action and on Finish, 0 on the others and on Cancel.
const char* const kTagProperty = "tag";

constexpr const char* kPageNames[kPageCount] = {"WelcomeTab", "TieTab",     "NameTab",
                                                "TeamsTab",   "SeasonsTab", "FinishTab"};
// The pages whose Do It runs an action (their tag is 1); the last one offers the profile.
constexpr bool kDoItPages[kPageCount] = {false, false, true, true, true, true};

// Fills a page's rich text: an empty line, the bold heading, an empty line, then the
// paragraphs ("\n" between them; an empty paragraph is an empty line).
void FillPage(QTextEdit* view, int page) {
    QTextCursor cursor(view->document());
    QTextCharFormat plain;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertBlock();
    // Heading and text ids run in page order, so page 3 reads SWizardHeading0 + 3 and SWizardText0
    // + 3.
    cursor.insertText(LoadStr(SWizardHeading0 + page), bold);
    cursor.insertBlock();
    for (const QString& paragraph : LoadStr(SWizardText0 + page).split(u'\n')) {
        cursor.insertBlock();
        cursor.insertText(paragraph, plain);
    }
}

}  // namespace

SetupWizard::SetupWizard(WindowHost& host)
    : QDialog(&host.HostWindow(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      host_(host),
      Pages(new QStackedWidget(this)),
      MainView(new QTextEdit(this)) {
    setObjectName("SetupWizard");
    setWindowTitle(LoadStr(SWizardCaption));
    setFont(DesignFont(QStringLiteral("MS Sans Serif"), 11, false));
    setFixedSize(412, 256);

    Pages->setObjectName("Pages");
    // Never shown; it only holds each page's text and tag.
    Pages->hide();
    for (int page = 0; page < kPageCount; ++page) Pages->addWidget(MakePage(page));

    MainView->setObjectName("MainView");
    MainView->setGeometry(11, 13, 390, 206);
    MainView->setReadOnly(true);
    MainView->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    MainView->document()->setDocumentMargin(2);
    MainView->setStyleSheet(QStringLiteral("QTextEdit#MainView { background: #FFFFDD; }"));

    DoItBtn = MakeButton("DoItBtn", SDoItBtn, 32);
    BackBtn = MakeButton("BackBtn", SBackBtn, 148);
    NextBtn = MakeButton("NextBtn", SNextBtn, 228);
    CancelBtn = MakeButton("CancelBtn", SWizardCancelBtn, 321);
    FinishBtn = MakeButton("FinishBtn", SFinishBtn, 321);
    CancelBtn->setProperty(kTagProperty, 0);
    FinishBtn->setProperty(kTagProperty, 1);
    const ProgramOptions& options = host_.Env().options;
    // Each box starts from the current option, index 1 meaning yes, and stays hidden until the
    // options page.
    TieGameBox = MakeChoiceBox("TieGameBox", {229, 48}, options.ties_allowed);
    PasswordBox = MakeChoiceBox("PasswordBox", {264, 75}, options.passwords_allowed);
    SoundBox = MakeChoiceBox("SoundBox", {156, 102}, options.bat_sound_on);

    connect(NextBtn, &QPushButton::clicked, this, &SetupWizard::NextBtnClick);
    connect(BackBtn, &QPushButton::clicked, this, &SetupWizard::BackBtnClick);
    connect(DoItBtn, &QPushButton::clicked, this, &SetupWizard::DoItBtnClick);
    // Both buttons share one handler; their tag tells Finish from Cancel.
    for (QPushButton* button : {CancelBtn, FinishBtn}) {
        connect(button, &QPushButton::clicked, this,
                [this, button] { CancelBtnClick(button->property(kTagProperty).toInt()); });
    }
    connect(PasswordBox, &QComboBox::currentIndexChanged, this,
            &SetupWizard::PasswordBoxChange);
    // Runs last, because ShowPage looks up the text views that MakePage placed in Pages.
    FormCreate();
}

void SetupWizard::Execute(WindowHost& host) {
    SetupWizard wizard(host);
    wizard.exec();
}

QWidget* SetupWizard::MakePage(int page) {
    auto* tab = new QWidget;
    tab->setObjectName(kPageNames[page]);
    tab->setProperty(kTagProperty, kDoItPages[page] ? 1 : 0);
    auto* view = new QTextEdit(tab);
    // The name by which ShowPage finds the view again, e.g. "TextView2" for page 2.
    view->setObjectName(QStringLiteral("TextView%1").arg(page));
    view->setReadOnly(true);
    FillPage(view, page);
    return tab;
}

QPushButton* SetupWizard::MakeButton(const char* name, int caption, int left) {
    auto* button = new QPushButton(LoadStr(caption), this);
    button->setObjectName(name);
    // Wide enough for "Cancel" and "Next >" in the button font.
    button->setGeometry(left, kButtonTop, 80, 25);
    // Keeps every button from becoming the default that Return would press.
    button->setAutoDefault(false);
    return button;
}

QComboBox* SetupWizard::MakeChoiceBox(const char* name, QPoint at, bool yes) {
    auto* box = new QComboBox(this);
    box->setObjectName(name);
    box->addItems({LoadStr(SChoiceNo), LoadStr(SChoiceYes)});
    box->setCurrentIndex(yes ? 1 : 0);
    box->setGeometry(at.x(), at.y(), 46, 19);
    box->setStyleSheet(QStringLiteral("QComboBox { background: #C0DCC0; }"));
    box->hide();
    return box;
}

void SetupWizard::FormCreate() {
    current_page_ = 0;
    last_page_ = kPageCount - 1;
    ShowPage(0);
    Pages->setCurrentIndex(0);
    DoItBtn->hide();
    BackBtn->hide();
    FinishBtn->hide();
}

void SetupWizard::ShowPage(int page) {
    // Searches Pages' children by name, since each view sits inside its page widget.
    const auto* view = Pages->findChild<QTextEdit*>(QStringLiteral("TextView%1").arg(page));
    MainView->setHtml(view->toHtml());
}

void SetupWizard::ArrangePage() {
    Pages->setCurrentIndex(current_page_);
    ShowPage(current_page_);
    // The boxes are shown only here; Next and Back hide them again before moving on.
    if (current_page_ == kOptionsPage) {
        for (QComboBox* box : {TieGameBox, PasswordBox, SoundBox}) box->show();
        TieGameBox->setFocus();
    }
    BackBtn->setVisible(current_page_ > 0);
    NextBtn->setVisible(current_page_ < last_page_);
    const bool doIt = Pages->currentWidget()->property(kTagProperty).toInt() == 1;
    // The seasons and the profile belong to a user.
    const bool forUser = current_page_ == kSeasonsPage || current_page_ == last_page_;
    // On the seasons or last page Do It needs an open user: e.g. on page 4 with no user open, the
    // tag is 1 but the button stays hidden.
    DoItBtn->setVisible(doIt && (!forUser || host_.User().IsOpen()));
    FinishBtn->setVisible(current_page_ == last_page_);
    // Finished lies over Cancel and takes its place.
    CancelBtn->setVisible(!FinishBtn->isVisible());
    FinishBtn->raise();
}

void SetupWizard::NextBtnClick() {
    DoItBtn->hide();
    for (QComboBox* box : {TieGameBox, PasswordBox, SoundBox}) box->hide();
    if (current_page_ >= last_page_) return;
    ++current_page_;
    ArrangePage();
}

void SetupWizard::BackBtnClick() {
    FinishBtn->hide();
    DoItBtn->hide();
    for (QComboBox* box : {TieGameBox, PasswordBox, SoundBox}) box->hide();
    if (current_page_ <= 0) return;
    --current_page_;
    ArrangePage();
}

void SetupWizard::DoItBtnClick() {
    switch (current_page_) {
        case 2:
            return host_.Open(Opener::AddUser);
        case 3:
            return host_.Open(Opener::Teams);
        case kSeasonsPage:
            return host_.Open(Opener::Seasons);
        // The last page, 5, opens the profile.
        case kPageCount - 1:
            return host_.Open(Opener::Profile);
        default:
            return;
    }
}

void SetupWizard::PasswordBoxChange(int index) {
    // Takes effect at once, while the wizard is still open, before Finish writes it to the
    // settings.
    host_.Env().options.passwords_allowed = index == 1;
}

void SetupWizard::CancelBtnClick(int tag) {
    SettingsFile& settings = host_.Env().Settings();
    ProgramOptions& options = host_.Env().options;
    const bool finished = tag == 1;
    if (finished) {
        options.ties_allowed = TieGameBox->currentIndex() == 1;
        options.passwords_allowed = PasswordBox->currentIndex() == 1;
        options.bat_sound_on = SoundBox->currentIndex() == 1;
        settings.WriteBool(QStringLiteral("TieGame"), QStringLiteral("Allowed"),
                           options.ties_allowed);
        settings.WriteBool(QStringLiteral("Passwords"), QStringLiteral("Allowed"),
                           options.passwords_allowed);
        settings.WriteBool(QStringLiteral("BatSound"), QStringLiteral("Use"), options.bat_sound_on);
    }
    // Recorded on Cancel as well as on Finish, and only the first time.
    if (!options.wizard_ran) {
        settings.WriteBool(QStringLiteral("Wizard"), QStringLiteral("WizardRan"), true);
    }
    // The file is written only when something above changed it.
    if (finished || !options.wizard_ran) settings.UpdateFile();
    done(finished ? QDialog::Accepted : QDialog::Rejected);
}

// Escape goes through QDialog::reject, so this sends it to CancelBtnClick as a Cancel, and the
// wizard still counts as run.
void SetupWizard::reject() {
    CancelBtnClick(0);
}
