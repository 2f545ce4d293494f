// The program's entry point: the start-up sequence.
#include <QApplication>
#include <QScreen>

#include "shell/about_form.h"
#include "shell/data_link.h"
#include "shell/fonts.h"
#include "shell/main_form.h"
#include "shell/program_env.h"
#include "shell/resources.h"
#include "shell/string_res.h"

namespace {

// Stands in for the data module until it is wired in: no users, nothing to repair.
class NoData : public DataLink {
  public:
    QStringList UserNames() const override { return {}; }
    bool SelectUser(const QString&) override { return false; }
    bool TablesIdle() const override { return true; }
    bool RepairTables() override { return false; }
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(LoadStr(SProductName));
    InitResources();
    LoadFonts();

    ProgramEnv env(QCoreApplication::applicationFilePath());
    ShowAbout(true, env.BatSoundOn);

    NoData data;
    const QScreen* screen = QGuiApplication::primaryScreen();
    TMainForm form(env, data, screen->size());
    form.ListUsers();
    // Filled to the screen even where no window manager maximizes it.
    form.setGeometry(screen->availableGeometry());
    form.showMaximized();
    // The splash stays in front even where no window manager keeps it on top.
    if (TAboutForm* splash = ActiveAboutBox()) splash->raise();
    return QApplication::exec();
}
