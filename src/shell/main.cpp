// The program's entry point: the start-up sequence.
#include <QApplication>
#include <QScreen>
#include <exception>

#include "games/seasons_form.h"
#include "games/teams_form.h"
#include "shell/about_form.h"
#include "shell/fonts.h"
#include "shell/main_form.h"
#include "shell/module_link.h"
#include "shell/msg_form.h"
#include "shell/pennantry_application.h"
#include "shell/program_env.h"
#include "shell/resources.h"
#include "shell/string_res.h"

int main(int argc, char* argv[]) {
    PennantryApplication app(argc, argv);
    QApplication::setApplicationName(LoadStr(SProductName));
    InitResources();
    LoadFonts();

    ProgramEnv env(QCoreApplication::applicationFilePath());
    ShowAbout(true, env.BatSoundOn);

    ModuleLink data;
    const QScreen* screen = QGuiApplication::primaryScreen();
    TMainForm form(env, data, screen->size());
    try {
        data.Open(env.ProgramFolder(), form.DataHooks());
    } catch (const std::exception& failure) {
        // Without its data the program cannot run; say why instead of failing silently.
        if (TAboutForm* splash = ActiveAboutBox()) splash->close();
        ShowMsg(FmtLoadStr(SDataOpenFailed, {QString::fromUtf8(failure.what())}), mbOk);
        return 1;
    }
    form.SetOpener(Opener::Teams, [&] { TTeamsForm::Execute(data.Module(), form); });
    form.SetOpener(Opener::Seasons, [&] { TSeasonsForm::Execute(data.Module(), form); });
    // Filled to the screen even where no window manager maximizes it.
    form.setGeometry(screen->availableGeometry());
    form.showMaximized();
    // The splash stays in front even where no window manager keeps it on top.
    if (TAboutForm* splash = ActiveAboutBox()) splash->raise();
    return QApplication::exec();
}
