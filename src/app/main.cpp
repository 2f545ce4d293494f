// The program's entry point: the start-up sequence, which composes the main window with the
// record book and registers how each window opens.
#include <QApplication>
#include <QCommandLineParser>
#include <QScreen>
#include <ctime>
#include <exception>

#include "care/arm_care_window.h"
#include "care/profile_dialog.h"
#include "games/game_results_window.h"
#include "games/seasons_window.h"
#include "games/statistics_window.h"
#include "games/teams_window.h"
#include "journal/journal_window.h"
#include "kit/fonts.h"
#include "kit/message_dialog.h"
#include "kit/pennantry_application.h"
#include "kit/program_env.h"
#include "kit/resources.h"
#include "kit/string_res.h"
#include "kit/window_size.h"
#include "photos/photo_album_window.h"
#include "print/print_selection_dialog.h"
#include "print/player_sheet_dialog.h"
#include "print/roster_year_dialog.h"
#include "print/season_book_dialog.h"
#include "shell/about_box.h"
#include "shell/automatic_backup.h"
#include "shell/book_link.h"
#include "shell/main_window.h"
#include "spray/spray_chart_window.h"

namespace {

QCommandLineOption DataOption() {
    return {QStringLiteral("data"),
            QStringLiteral("Opens the record book in FOLDER (the folder holding its Data folder)."),
            QStringLiteral("FOLDER")};
}

// The window size is Qt's scale factor, which is read when the application object is made:
// a probe of the settings file and the screen comes first and sets it. A QT_SCALE_FACTOR the
// user set himself wins. Returns whether it set the factor.
bool ScaleToTheWindowSize(int argc, char* argv[]) {
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) return false;
    int size = 100;
    {
        QGuiApplication probe(argc, argv);
        QCommandLineParser options;
        options.addOption(DataOption());
        options.parse(QCoreApplication::arguments());
        const ProgramEnv env(QCoreApplication::applicationFilePath(), options.value(DataOption()));
        const QScreen* screen = QGuiApplication::primaryScreen();
        size = EffectiveWindowSize(ReadWindowSize(env.ScreenSettings()),
                                   screen != nullptr ? screen->availableSize() : QSize());
    }
    if (size == 100) return false;
    return qputenv("QT_SCALE_FACTOR", QByteArray::number(size / 100.0));
}

}  // namespace

int main(int argc, char* argv[]) {
    const bool scaled = ScaleToTheWindowSize(argc, argv);
    PennantryApplication app(argc, argv);
    // Taken up by now; the programs the user opens from here keep their own sizes.
    if (scaled) qunsetenv("QT_SCALE_FACTOR");
    QApplication::setApplicationName(LoadStr(SProductName));
    InitResources();
    LoadFonts();

    QCommandLineParser options;
    options.setApplicationDescription(LoadStr(SProductName));
    options.addHelpOption();
    const QCommandLineOption dataOption = DataOption();
    options.addOption(dataOption);
    options.process(app);

    ProgramEnv env(QCoreApplication::applicationFilePath(), options.value(dataOption));
    ShowAbout(true, env.options.bat_sound_on);

    BookLink data;
    const QScreen* screen = QGuiApplication::primaryScreen();
    MainWindow form(env, data, screen->size());
    try {
        data.Open(env.UserFolder(), form.DataHooks(), [&form] { form.UserChanged(); });
    } catch (const std::exception& failure) {
        // Without its data the program cannot run; say why instead of failing silently.
        if (AboutBox* splash = ActiveAboutBox()) splash->close();
        ShowMsg(FmtLoadStr(SDataOpenFailed, {QString::fromUtf8(failure.what())}), mbOk);
        return 1;
    }
    form.SetOpener(Opener::Teams, [&] { TeamsWindow::Execute(data.Book(), form); });
    form.SetOpener(Opener::Seasons, [&] { SeasonsWindow::Execute(data.Book(), form); });
    form.SetOpener(Opener::Photo, [&] { PhotoAlbumWindow::Execute(data.Book(), form); });
    form.SetOpener(Opener::Spray, [&] { SprayChartWindow::Execute(data.Book(), form); });
    form.SetOpener(Opener::Games, [&] { GameResultsWindow::Execute(data.Book(), form); });
    form.SetOpener(Opener::Stats, [&] { StatisticsWindow::Execute(data.Book(), form); });
    form.SetOpener(Opener::Journal, [&] { JournalWindow::Execute(data.Book(), form); });
    form.SetOpener(Opener::PrintGames, [&] { PrintSelectionDialog::Execute(data.Book(), form); });
    form.SetOpener(Opener::PrintRoster, [&] { RosterYearDialog::Execute(data.Book(), form); });
    form.SetOpener(Opener::SeasonBook, [&] { SeasonBookDialog::Execute(data.Book(), form); });
    form.SetOpener(Opener::PlayerSheet, [&] { PlayerSheetDialog::Execute(data.Book(), form); });
    form.SetOpener(Opener::Profile, [&] { ProfileDialog::Execute(data.Book(), form); });
    form.SetOpener(Opener::ArmCare, [&] { ArmCareWindow::Execute(data.Book(), form); });
    // Filled to the screen even where no window manager maximizes it.
    form.setGeometry(screen->availableGeometry());
    form.showMaximized();
    // The splash stays in front even where no window manager keeps it on top.
    if (AboutBox* splash = ActiveAboutBox()) splash->raise();
    const int status = QApplication::exec();
    BackUpIfDue(data, env, std::time(nullptr));
    return status;
}
