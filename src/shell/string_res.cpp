/*
 * Maps string ids to the program's English texts and fills in their placeholders. Table builds one
 * hash on its first call and keeps it for the life of the program; it holds the named ids plus the
 * plain ids 10001 to 10005, which hold usage hints. LoadStr looks an id up in it. FmtLoadStr loads
 * a pattern through LoadStr and puts its arguments, in order, in place of each %s or %d. An id
 * that is not in the table gives an empty string from either function, with no error.
 */
#include "shell/string_res.h"

#include <QHash>

namespace {

// A function-local static is built once, on first use, and the language makes that start-up
// thread-safe. Callers at any time therefore get the same filled table without a separate init
// call.
const QHash<int, QString>& Table() {
    // Texts holding %s or %d are patterns meant for FmtLoadStr. The & in menu and button texts
    // marks the Qt keyboard mnemonic. The leading spaces in button captions are part of the
    // caption text.
    static const QHash<int, QString> table = {
        {SDeleteQuestion, QStringLiteral("Do you want to Delete?")},
        {SNoPics, QStringLiteral("No Pics")},
        {SDataRepairComplete, QStringLiteral("Data Repair Complete")},
        {SPrintComplete, QStringLiteral("Print Complete")},
        {SPhotoOfCount, QStringLiteral("%d of %d")},
        {SSaveChangesQuestion, QStringLiteral("Do you want to save your changes?")},
        {SNoEntries, QStringLiteral("No Entries")},
        {SDeleteUserDataQuestion, QStringLiteral("Delete all of %s's Data?")},
        {SRepairQuestion, QStringLiteral("Do you want to Repair your Data?")},
        {SDuplicateRecord, QStringLiteral("Duplicate Record")},
        {SCannotDeleteInUse, QStringLiteral("Cannot Delete, It is being used")},
        {STeamNeeded, QStringLiteral("a Team is needed")},
        {SBadYear, QStringLiteral("Bad Year entered")},
        {SSelectGames, QStringLiteral("You need to select 1 or more Games first")},
        {SSelectStats, QStringLiteral("You need to select 1 or more Hitting/Pitching Stats")},
        {SNeedTeamFirst, QStringLiteral("You need to have a Team Added first")},
        {SNeedSeasonFirst, QStringLiteral("You need to have a Season Added first")},
        {SNeedName, QStringLiteral("You must have a Name")},
        {SJournalDateExists, QStringLiteral("You already have this date in your Journal")},
        {SSaveOrCancel, QStringLiteral("You must either Save or Cancel your Changes")},
        {SFromAfterTo, QStringLiteral("The From Date cannot be after the To Date")},
        {SDictionaryNotFound, QStringLiteral("Dictionary not found")},
        {SPickValidDate, QStringLiteral("You need to Pick a Valid Date")},
        {SGameOnDate, QStringLiteral("You already have a game on this date")},
        {SPickTeam, QStringLiteral("You need to Pick a Team")},
        {SOpponentIsTeam, QStringLiteral("Your opponent cannot be your Team")},
        {SNeedWinner, QStringLiteral("You must have a winner")},
        {SUserPossessive, QStringLiteral("%s's ")},
        {SUserJournal, QStringLiteral("'s Journal")},
        {SHitsTooLow, QStringLiteral("The hits in the Box Score must be too low")},
        {SRunsTooLow, QStringLiteral("The runs in the Box Score must be too low")},
        {SAtBatsTooLow, QStringLiteral("Your At bats must be too low")},
        {SBackgroundMissing, QStringLiteral("Your Background is Missing")},
        {SIncorrectPassword, QStringLiteral("Incorrect Password!")},
        {SWinAndLose, QStringLiteral("You can not both Win and Lose")},
        {STeamLost, QStringLiteral("Your Team Lost")},
        {STeamWon, QStringLiteral("Your Team Won")},
        {SNameRequired, QStringLiteral("Your Name is Required")},
        {SNameExists, QStringLiteral("Sorry, that Name already exists")},
        {SNothingChanged, QStringLiteral("You Did not Change Anything!")},
        {SPasswordRequired,
         QStringLiteral("You Must Enter a Password or UnSelect the Want Password Box")},
        {SProductName, QStringLiteral("Pennantry")},
        {SSupportMail,
         QStringLiteral("MAILTO:support@pennantry.example.org?subject=Pennantry %s Support "
                        "Question")},
        {SDeleteFailed, QStringLiteral("Delete Failed")},
        {SNoPictureToSave, QStringLiteral("No picture to Save!")},

        {10001, QStringLiteral("If more than 1 person uses the program, when the program starts, "
                               "You can click on Journal, Photo, Games, Spray or Stats before you "
                               "select the user and the program will take you to the users area "
                               "automatically")},
        {10002,
         QStringLiteral("You can check for updates to the program by clicking Utility|Upgrade")},
        {10003, QStringLiteral("More than 1 person can use the program but have their "
                               "information kept separate")},
        {10004, QStringLiteral("You can jump right to a date on the Journal and Games screens by "
                               "clicking the date")},
        {10005, QStringLiteral("You can jump right to a photo by clicking on the Photo #, entering "
                               "the new # and hitting Enter")},

        {SUserBtn, QStringLiteral("    &Users")},
        {SGamesBtn, QStringLiteral("     &Games")},
        {SSprayBtn, QStringLiteral("     &Spray")},
        {SStatsBtn, QStringLiteral("     S&tats")},
        {SPhotoAlbumBtn, QStringLiteral("     &Photo")},
        {SJournalBtn, QStringLiteral("     &Journal")},
        {SUtilityBtn, QStringLiteral("     U&tility")},
        {SHelpBtn, QStringLiteral("     &Help")},
        {SExitBtn, QStringLiteral("    E&xit")},
        {SAddUserMenu, QStringLiteral("&Add User")},
        {SChangeUserMenu, QStringLiteral("&Change User")},
        {SDeleteUserMenu, QStringLiteral("&Delete User")},
        {SPasswordMenu, QStringLiteral("&Password")},
        {STeamsMenu, QStringLiteral("&Teams")},
        {SSeasonsMenu, QStringLiteral("&Seasons")},
        {SBackgroundMenu, QStringLiteral("&Background")},
        {SRepairMenu, QStringLiteral("&Repair Data")},
        {SWizardMenu, QStringLiteral("Setup &Wizard")},
        {STutorialMenu, QStringLiteral("&Tutorial")},
        {STipsMenu, QStringLiteral("&Tips")},
        {SWebPageMenu, QStringLiteral("&Web Page")},
        {SEmailMenu, QStringLiteral("&Email Us")},
        {SHelpMenu, QStringLiteral("&Help File")},
        {SAboutMenu, QStringLiteral("&About")},
        {STutorialPage, QStringLiteral("https://pennantry.example.org/tutorial/")},
        {SWebPage, QStringLiteral("https://pennantry.example.org/")},

        {SOkBtn, QStringLiteral("    &Ok")},
        {SCancelBtn, QStringLiteral("    &Cancel")},
        {SYesBtn, QStringLiteral("    &Yes")},
        {SNoBtn, QStringLiteral("    &No")},
        {SAbortBtn, QStringLiteral("    &Abort")},

        {SAboutCaption, QStringLiteral("About Pennantry")},
        {SAboutWelcome, QStringLiteral("Welcome to\nPennantry")},
        {SVersion, QStringLiteral("Version 3.0")},
        {SAboutNotice, QStringLiteral("A record book for\nballplayers")},
        {SAboutWebAddress, QStringLiteral("pennantry.example.org")},

        {STeamsCaption, QStringLiteral("Teams")},
        {SSeasonsCaption, QStringLiteral("Seasons")},
        {SNewBtn, QStringLiteral("    &New")},
        {SChangeBtn, QStringLiteral("    &Change")},
        {SDeleteBtn, QStringLiteral("    &Delete")},
        {SCloseExitBtn, QStringLiteral("    &Exit")},
        {SNoDataNotice, QStringLiteral("No Info\nEntered Yet\n\nClick New\nTo Add")},
        {STeamNameLabel, QStringLiteral("Enter Team Name")},
        {SSeasonGridHeader, QStringLiteral("YEAR  TEAM            INNINGS")},
        {SYearLabel, QStringLiteral("Year")},
        {SInningsLabel, QStringLiteral("Innings")},
        {STeamLabel, QStringLiteral("Team")},
    };
    return table;
}

}  // namespace

// QHash::value returns a default-constructed QString for an id it lacks, so an unknown id yields
// an empty string rather than failing.
QString LoadStr(int id) {
    return Table().value(id);
}

// %s and %d are treated alike, so a number must already be text. For example, SPhotoOfCount "%d of
// %d" with {"3", "12"} gives "3 of 12". Extra arguments are ignored. When the arguments run out,
// the remaining placeholders stay as written, so {"3"} gives "3 of %d".
QString FmtLoadStr(int id, const QStringList& args) {
    const QString pattern = LoadStr(id);
    QString result;
    // Index of the next argument to substitute.
    qsizetype next = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        // The bounds test means a % as the last character is copied, not read past the end. There
        // is no escape sequence: "%%d" copies the first % and substitutes at the second.
        const bool placeholder = pattern[i] == u'%' && i + 1 < pattern.size() &&
                                 (pattern[i + 1] == u's' || pattern[i + 1] == u'd');
        if (placeholder && next < args.size()) {
            result += args[next++];
            // Skips the s or d letter, which was consumed together with its %.
            ++i;
        } else {
            result += pattern[i];
        }
    }
    return result;
}
