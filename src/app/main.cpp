// The program's entry point: the start-up sequence, which composes the main window with the
// data module and registers how each window opens.
#include <QApplication>
#include <QCommandLineParser>
#include <QScreen>
#include <ctime>
#include <exception>

#include "games/game_results_form.h"
#include "games/seasons_form.h"
#include "games/stats_form.h"
#include "games/teams_form.h"
#include "journal/journal_form.h"
#include "kit/fonts.h"
#include "kit/msg_form.h"
#include "kit/pennantry_application.h"
#include "kit/program_env.h"
#include "kit/resources.h"
#include "kit/string_res.h"
#include "photos/photo_album_form.h"
#include "print/get_roster_year_form.h"
#include "print/print_sel_form.h"
#include "shell/about_form.h"
#include "shell/automatic_backup.h"
#include "shell/main_form.h"
#include "shell/module_link.h"
#include "spray/spray_chart_form.h"

int main(int argc, char* argv[]) {
    PennantryApplication app(argc, argv);
    QApplication::setApplicationName(LoadStr(SProductName));
    InitResources();
    LoadFonts();

    QCommandLineParser options;
    options.setApplicationDescription(LoadStr(SProductName));
    options.addHelpOption();
    const QCommandLineOption dataOption(
        QStringLiteral("data"),
        QStringLiteral("Opens the record book in FOLDER (the folder holding its Data folder)."),
        QStringLiteral("FOLDER"));
    options.addOption(dataOption);
    options.process(app);

    ProgramEnv env(QCoreApplication::applicationFilePath(), options.value(dataOption));
    ShowAbout(true, env.Options.BatSoundOn);

    ModuleLink data;
    const QScreen* screen = QGuiApplication::primaryScreen();
    TMainForm form(env, data, screen->size());
    try {
        data.Open(env.UserFolder(), form.DataHooks());
    } catch (const std::exception& failure) {
        // Without its data the program cannot run; say why instead of failing silently.
        if (TAboutForm* splash = ActiveAboutBox()) splash->close();
        ShowMsg(FmtLoadStr(SDataOpenFailed, {QString::fromUtf8(failure.what())}), mbOk);
        return 1;
    }
    form.SetOpener(Opener::Teams, [&] { TTeamsForm::Execute(data.Module(), form); });
    form.SetOpener(Opener::Seasons, [&] { TSeasonsForm::Execute(data.Module(), form); });
    form.SetOpener(Opener::Photo, [&] { TPhotoAlbumForm::Execute(data.Module(), form); });
    form.SetOpener(Opener::Spray, [&] { TSprayChartForm::Execute(data.Module(), form); });
    form.SetOpener(Opener::Games, [&] { TGamesResultsForm::Execute(data.Module(), form); });
    form.SetOpener(Opener::Stats, [&] { TStatsForm::Execute(data.Module(), form); });
    form.SetOpener(Opener::Journal, [&] { TJournalForm::Execute(data.Module(), form); });
    form.SetOpener(Opener::PrintGames, [&] { TPrintSelForm::Execute(data.Module(), form); });
    form.SetOpener(Opener::PrintRoster, [&] { TGetRosterYearForm::Execute(data.Module(), form); });
    // Filled to the screen even where no window manager maximizes it.
    form.setGeometry(screen->availableGeometry());
    form.showMaximized();
    // The splash stays in front even where no window manager keeps it on top.
    if (TAboutForm* splash = ActiveAboutBox()) splash->raise();
    const int status = QApplication::exec();
    BackUpIfDue(data, env, std::time(nullptr));
    return status;
}
