#include "gui_harness.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

#include "shell/fonts.h"
#include "shell/msg_form.h"
#include "shell/resources.h"

void InitShellForTests() {
    InitResources();
    LoadFonts();
}

bool FakeData::SelectUser(const QString& name) {
    log << QStringLiteral("select ") + name;
    return users.contains(name);
}

bool FakeData::RepairTables() {
    log << QStringLiteral("repair");
    return repairSucceeds;
}

MsgRecorder::MsgRecorder(QList<int> answers) : answers_(std::move(answers)) {
    SetMsgResponder([this](const QString& text, quint16 buttons) {
        messages.append({text, buttons});
        return answers_.isEmpty() ? static_cast<int>(idOk) : answers_.takeFirst();
    });
}

MsgRecorder::~MsgRecorder() {
    SetMsgResponder({});
}

QStringList MsgRecorder::texts() const {
    QStringList all;
    for (const Message& message : messages) all << message.text;
    return all;
}

MainWindowFixture::MainWindowFixture(QSize screen, QStringList users) : screen_(screen) {
    data.users = std::move(users);
}

MainWindowFixture::~MainWindowFixture() {
    destroy();
}

void MainWindowFixture::writeSettings(const QString& text) const {
    QFile file(settingsPath());
    if (file.open(QIODevice::WriteOnly)) file.write(text.toUtf8());
}

TMainForm& MainWindowFixture::create() {
    env_ = std::make_unique<ProgramEnv>(folder_.filePath(QStringLiteral("pennantry")));
    env_->BatSoundOn = false;
    form_ = std::make_unique<TMainForm>(*env_, data, screen_);
    const std::array<std::pair<Opener, const char*>, 9> openers = {{
        {Opener::Journal, "journal"},
        {Opener::Photo, "photo"},
        {Opener::Games, "games"},
        {Opener::Spray, "spray"},
        {Opener::Stats, "stats"},
        {Opener::AddUser, "add user"},
        {Opener::Tips, "tips"},
        {Opener::Wizard, "wizard"},
        {Opener::Teams, "teams"},
    }};
    for (const auto& [which, name] : openers) {
        form_->SetOpener(which, [this, label = QString::fromLatin1(name)] { opened << label; });
    }
    form_->ListUsers();
    return *form_;
}

void MainWindowFixture::destroy() {
    form_.reset();
    env_.reset();
}

void WhenModalShows(std::function<void(QWidget* modal)> action) {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action = std::move(action)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        action(modal);
    });
    poll->start(10);
}
