/*
 * Maps integer string ids to the program's English interface texts, and fills the %s and %d slots
 * that some of those texts carry. Table builds one hash of every text the first time it is asked
 * for, and hands out that same hash afterwards. LoadStr is a plain lookup in it. FmtLoadStr gets a
 * pattern through LoadStr and then substitutes caller-supplied strings into it from left to right.
 * Nothing here changes the table once it is built, so the only state the two functions share is
 * that read-only hash.
 */
#include "kit/string_res.h"

#include <QHash>

namespace {

// Returns the single id-to-text hash behind both public functions. Most ids are named constants;
// besides those, some runs of texts are reached by offset from a base id. The seven hitting
// results sit at SResultFirst plus 0 to 6, and the six wizard pages have their headings at
// SWizardHeading0 plus 0 to 5 and their texts at SWizardText0 plus 0 to 5. Five more texts use the
// bare numbers 10001 to 10005, so a caller reaches them only by those numbers. No named id may
// share a value already used in this table.
const QHash<int, QString>& Table() {
    // A function-local static is built on the first call and reused by every later one, and the
    // language makes that first construction happen once even if two threads arrive together. An
    // ampersand in a text marks the following letter as the keyboard mnemonic when Qt shows it on
    // a button, menu entry or labelled control. %s and %d are slots for FmtLoadStr; LoadStr
    // returns them untouched. Leading blanks in button captions are part of the text and are
    // returned as they are. If an id were listed twice, the hash would keep just one of its texts.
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
        // The mailbox (a setting of the program's resources) and the version text.
        {SSupportMail, QStringLiteral("MAILTO:%s?subject=Pennantry %s Support Question")},
        {SDeleteFailed, QStringLiteral("Delete Failed")},
        {SPictureUnreadable, QStringLiteral("Sorry, that Picture cannot be Read")},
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

        {SPhotoAlbumTitle, QStringLiteral("Photo Album")},
        {SBookCancelBtn, QStringLiteral("    C&ancel")},
        {SPhotoPictBtn, QStringLiteral("    &Photo")},
        {SPhotoZoomBtn, QStringLiteral("    &Zoom")},
        {SPreviousPhotoHint, QStringLiteral("Previous Photo")},
        {SNextPhotoHint, QStringLiteral("Next Photo")},
        {SJumpToPhotoHint, QStringLiteral("Jump to Photo")},
        {SNoPhotosNotice,
         QStringLiteral("No Photos\nEntered Yet\n\nClick New, then Click Photo\nTo Add a Photo")},
        {SPhotoDialogCaption, QStringLiteral("Choose Your Photo")},
        {SPhotoMissing, QStringLiteral("This photo's picture file cannot be found:\n%s\n\n"
                                       "Click Change, then Photo, to show where it is now.")},
        {SPhotoUnreadable, QStringLiteral("This photo's picture file cannot be read:\n%s")},
        {SPhotoPathTooLong,
         QStringLiteral("That picture's name and folder are longer than 250 characters, too "
                        "long to keep. Please move or rename the picture and choose it again.")},
        {SPhotoPathUnstorable,
         QStringLiteral("That picture's name or folder holds characters that cannot be kept. "
                        "Please rename the picture or its folder and choose it again.")},

        {SSprayCaption, QStringLiteral("'s Batter Spray Chart")},
        {SSprayTitle, QStringLiteral("Batter Spray Chart")},
        {SMoveBtn, QStringLiteral("     &Move")},
        {SSeasonModePrompt, QStringLiteral("Plotting not allowed in Season Mode")},
        {SChooseResultPrompt, QStringLiteral("Select a hitting result from the list")},
        {SClickFieldPrompt, QStringLiteral("Click on Field to Plot")},
        {SClickItemPrompt, QStringLiteral("Click the Item on the field you want")},
        {SMoveItemPrompt, QStringLiteral("Click at new positon or use arrow keys to move it")},
        {SNoGamesToPlot, QStringLiteral("No Games to Plot Yet")},
        {SNoInfoEntered, QStringLiteral("No Info Entered Yet\nClick New To Add")},
        {SGameView, QStringLiteral("Game")},
        {SSeasonView, QStringLiteral("Season")},
        {SSeasonSelectorHint, QStringLiteral("Go to another of your Seasons")},
        {SPrevSeasonHint, QStringLiteral("Previous Season")},
        {SNextSeasonHint, QStringLiteral("Next Season")},
        {SResultFirst, QStringLiteral("single")},
        {SResultFirst + 1, QStringLiteral("double")},
        {SResultFirst + 2, QStringLiteral("triple")},
        {SResultFirst + 3, QStringLiteral("HR")},
        {SResultFirst + 4, QStringLiteral("ground out")},
        {SResultFirst + 5, QStringLiteral("fly out")},
        {SResultFirst + 6, QStringLiteral("line out")},
        {SGameResultsCaption, QStringLiteral("%s's Game Results")},
        {SStatsCaption, QStringLiteral("%s's Statistics")},
        {SGameResultsTitle, QStringLiteral("Game Results")},
        {SStatsTitle, QStringLiteral("Season & Career Stats")},
        {SNewGameBtn, QStringLiteral("    &New Game")},
        {SChangeGameBtn, QStringLiteral("     &Change Game")},
        {SPrintBtn, QStringLiteral("     &Print")},
        {SBoxScoreHeading, QStringLiteral("Box Score")},
        {SRunsHeading, QStringLiteral("Runs")},
        {SHitsHeading, QStringLiteral("Hits")},
        {SErrorsHeading, QStringLiteral("Errors")},
        {SYouRow, QStringLiteral("You")},
        {SThemRow, QStringLiteral("Them")},
        {SHittingHeading, QStringLiteral("HITTING")},
        {SPitchingHeading, QStringLiteral("PITCHING")},
        {SSinglesCaption, QStringLiteral("Singles")},
        {SDoublesCaption, QStringLiteral("Doubles")},
        {STriplesCaption, QStringLiteral("Triples")},
        {SHomerunsCaption, QStringLiteral("Homeruns")},
        {SStrikeoutsCaption, QStringLiteral("Strikeouts")},
        {SRBIsCaption, QStringLiteral("RBIs")},
        {SStatsRBIsCaption, QStringLiteral("RbIs")},
        {SWalksCaption, QStringLiteral("Walks")},
        {SAtBatsCaption, QStringLiteral("At Bats")},
        {SStolenBasesCaption, QStringLiteral("Stolen Bases")},
        {SHitsAllowedCaption, QStringLiteral("Hits Allowed")},
        {SEarnedRunsCaption, QStringLiteral("Earned Runs")},
        {SWonCaption, QStringLiteral("Won")},
        {SLostCaption, QStringLiteral("Lost")},
        {SWinsCaption, QStringLiteral("Wins")},
        {SLossesCaption, QStringLiteral("Losses")},
        {SERACaption, QStringLiteral("E.R.A.")},
        {SBatAverageCaption, QStringLiteral("Batting Average")},
        {SSluggingCaption, QStringLiteral("Slugging Percent")},
        {SOnBaseCaption, QStringLiteral("On Base Percent")},
        {SSeasonChoice, QStringLiteral("&Season")},
        {SCareerChoice, QStringLiteral("&Career")},
        {SGameDateCaption, QStringLiteral("Game Date")},
        {SOpponentCaption, QStringLiteral("Opponent")},
        {STiesAllowed, QStringLiteral("Ties Allowed")},
        {SJournalCaption, QStringLiteral("Journal")},
        {SJournalOfLabel, QStringLiteral("Journal ")},
        {SJournalNoDataLine1, QStringLiteral("No Journal Entries           Click New")},
        {SJournalNoDataLine2, QStringLiteral("Entered Yet                      To Add an Entry")},
        {SSpellBtn, QStringLiteral("     S&pell")},
        {SSaveBtn, QStringLiteral("    &Save")},
        {SPrevEntryHint, QStringLiteral("Previous Entry")},
        {SNextEntryHint, QStringLiteral("Next Entry")},
        {SDateSelectorHint, QStringLiteral("Go to another of your Entries")},
        {SJournalDatePrompt, QStringLiteral("Select the date for this Journal entry")},
        {SCutMenu, QStringLiteral("Cu&t")},
        {SCopyMenu, QStringLiteral("&Copy")},
        {SPasteMenu, QStringLiteral("&Paste")},
        {SBoldMenu, QStringLiteral("&Bold")},
        {SItalicMenu, QStringLiteral("&Italic")},
        {SUnderlineMenu, QStringLiteral("&Underline")},
        {SFontMenu, QStringLiteral("&Font...")},
        {SBulletMenu, QStringLiteral("Bu&llet")},
        {SParagraphMenu, QStringLiteral("P&aragraph...")},
        {STabsMenu, QStringLiteral("&Tabs...")},
        {SFindMenu, QStringLiteral("Fi&nd...")},
        {SReplaceMenu, QStringLiteral("&Replace...")},
        {SSuggestionsNone, QStringLiteral("(no suggestions)")},
        {SParagraphCaption, QStringLiteral("Paragraph")},
        {SAlignmentLabel, QStringLiteral("Alignment")},
        {SAlignLeft, QStringLiteral("Left")},
        {SAlignCenter, QStringLiteral("Center")},
        {SAlignRight, QStringLiteral("Right")},
        {SAlignJustify, QStringLiteral("Justify")},
        {SLeftIndentLabel, QStringLiteral("Left indent (in)")},
        {SRightIndentLabel, QStringLiteral("Right indent (in)")},
        {SFirstIndentLabel, QStringLiteral("First line (in)")},
        {STabsCaption, QStringLiteral("Tabs")},
        {STabStopsLabel, QStringLiteral("Tab stops in inches, separated by blanks")},
        {SFindCaption, QStringLiteral("Find")},
        {SReplaceCaption, QStringLiteral("Replace")},
        {SFindWhatLabel, QStringLiteral("Find what:")},
        {SReplaceWithLabel, QStringLiteral("Replace with:")},
        {SFindNextBtn, QStringLiteral("&Find Next")},
        {SReplaceBtn, QStringLiteral("&Replace")},
        {SReplaceAllBtn, QStringLiteral("Replace &All")},
        {SNotFound, QStringLiteral("\"%s\" was not found")},
        {SSpellCaption, QStringLiteral("Spelling")},
        {SNotInDictionary, QStringLiteral("Not in dictionary:")},
        {SChangeToLabel, QStringLiteral("Change to:")},
        {SSuggestionsLabel, QStringLiteral("Suggestions:")},
        {SSpellChangeBtn, QStringLiteral("&Change")},
        {SChangeAllBtn, QStringLiteral("Change A&ll")},
        {SIgnoreBtn, QStringLiteral("&Ignore")},
        {SIgnoreAllBtn, QStringLiteral("I&gnore All")},
        {SAddWordBtn, QStringLiteral("&Add")},
        {SAddWordQuestion, QStringLiteral("Add \"%s\" to your dictionary?")},
        {SPrintWhat, QStringLiteral("What do you want to Print?")},
        {SPrintJustThis, QStringLiteral("Just this Journal Entry")},
        {SPrintRange, QStringLiteral("Range of Entries")},
        {SFromLabel, QStringLiteral("From")},
        {SToLabel, QStringLiteral("To")},
        {SPrintingProgress, QStringLiteral("Printing...")},
        {SPrintedToFile,
         QStringLiteral("Print Complete\n\nThere is no printer; the printout is in\n%s")},
        {SPrintFailed, QStringLiteral("Printing failed: %s")},

        {SPrintSelCaption, QStringLiteral("Print Selection")},
        {SSelectGamesLabel, QStringLiteral("Select Games to Print")},
        {SSelectAllBtn, QStringLiteral("    &Select All")},
        {SExportCsvBtn, QStringLiteral("    Export &CSV")},
        {SSavePdfBtn, QStringLiteral("    Save as P&DF")},
        {SPrintChoice, QStringLiteral("Print")},
        {SHittingChoice, QStringLiteral("Hitting")},
        {SPitchingChoice, QStringLiteral("Pitching")},
        {SBattingKind, QStringLiteral("Batting")},
        {SRosterYearPrompt, QStringLiteral("Select the Year to Print Statistics")},
        {SSinglesTitle, QStringLiteral("H")},
        {SDoublesTitle, QStringLiteral("2B")},
        {STriplesTitle, QStringLiteral("3B")},
        {SStrikeoutsTitle, QStringLiteral("K")},
        {SRunsTitle, QStringLiteral("R")},
        {SRBITitle, QStringLiteral("RBI")},
        {SWalksTitle, QStringLiteral("BB")},
        {SAtBatsTitle, QStringLiteral("AB")},
        {SStolenBasesTitle, QStringLiteral("SB")},
        {SBatAvgTitle, QStringLiteral("Bat Avg")},
        {SSluggingTitle, QStringLiteral("Slg %")},
        {SOnBaseTitle, QStringLiteral("On Base %")},
        {SPageNumber, QStringLiteral("Page - %d")},
        {SGamesReportTitle, QStringLiteral("%s - %s  %s Statistics for %s")},
        {SGamesSeasonTotalsTitle, QStringLiteral("%s - %s  %s Statistics for %s (Season Totals)")},
        {SCareerTotalsTitle, QStringLiteral("%s Statistics for %s (Career Totals)")},
        {STeamReportTitle, QStringLiteral("%s - %s  Team %s Statistics")},
        {STeamSeasonTotalsTitle, QStringLiteral("%s - %s  Team %s Statistics (Season Totals)")},
        {SGamesPrintoutName, QStringLiteral("Games - %s %s - %s")},
        {STeamPrintoutName, QStringLiteral("Team - %s %s - %s")},
        {SExportCsvCaption, QStringLiteral("Export the Statistics as CSV")},
        {SSavePdfCaption, QStringLiteral("Save the Statistics as PDF")},
        {SCsvFilter, QStringLiteral("CSV files (*.csv)")},
        {SPdfFilter, QStringLiteral("PDF files (*.pdf)")},
        {SSavedToFile, QStringLiteral("Saved to\n%s")},
        {SSaveFailed, QStringLiteral("Saving failed: %s")},

        {SDataOpenFailed, QStringLiteral("Pennantry cannot open its data:\n%s")},
        {SUpgradeMenu, QStringLiteral("&Upgrade")},
        {SUpgradeNotice, QStringLiteral("This is Pennantry %s.\nNewer versions are on the download "
                                        "page, which opens in your browser.")},

        {SEnterYourName, QStringLiteral("Enter Your Name")},
        {SEnterPassword, QStringLiteral("Please Enter Your Password")},
        {SEnterNewPassword, QStringLiteral("Please Enter Your New Password")},
        {SWantPassword, QStringLiteral("Want a Password")},
        {SChooseBackground, QStringLiteral("Choose Your Background Type")},
        {SDefaultBackground, QStringLiteral("&Default")},
        {SCustomBackground, QStringLiteral("&Custom")},
        {SPictureDialogCaption, QStringLiteral("Choose Your Background Picture")},
        {SPictureFilter, QStringLiteral("Pictures (%s)")},

        {SWizardCaption, QStringLiteral("Setup Wizard")},
        {SDoItBtn, QStringLiteral("&Do It")},
        {SBackBtn, QStringLiteral("< &Back")},
        {SNextBtn, QStringLiteral("&Next >")},
        {SWizardCancelBtn, QStringLiteral("&Cancel")},
        {SFinishBtn, QStringLiteral("&Finished")},
        {SChoiceNo, QStringLiteral("No")},
        {SChoiceYes, QStringLiteral("Yes")},
        {SWizardHeading0, QStringLiteral("Welcome to the Setup Wizard")},
        {SWizardText0,
         QStringLiteral("This will take you step by step through the options you need to setup.\n"
                        "When finished with a section go forward to the next step by clicking "
                        "on the Next button.\n\n"
                        "If you want to go back to another section simply click on the Back "
                        "button.\n"
                        "You can exit the wizard at any time by clicking on the cancel button."
                        "\n\n"
                        "To start, click on the Next button; otherwise, you will be able to Run "
                        "this Wizard again by using the Wizard Option under the Utility Menu.")},
        {SWizardHeading0 + 1, QStringLiteral("General Options")},
        {SWizardText0 + 1,
         QStringLiteral("Do you want to allow games to end in a tie?\n\n"
                        "Do you want to use Passwords to protect the data?\n\n"
                        "Do you want the bat sound?\n\n"
                        "You will be able to change these settings in the future by running "
                        "this Wizard again.")},
        {SWizardHeading0 + 2, QStringLiteral("Your Name")},
        {SWizardText0 + 2,
         QStringLiteral("You will need to enter your Name.  Click on the Do It Button to add it."
                        "\n\n"
                        "You will be able to change this name in the future by clicking Change "
                        "Users under the Users Menu.  You will also be able to add more users by "
                        "clicking Add User under the Users Menu.")},
        {SWizardHeading0 + 3, QStringLiteral("Your Teams")},
        {SWizardText0 + 3,
         QStringLiteral("You will need to enter the Teams you played for and the ones you played "
                        "against.  Click on the Do It Button to add them.\n\n"
                        "You will be able to change these in the future by clicking Teams under "
                        "the Utility Menu.")},
        {SWizardHeading0 + 4, QStringLiteral("Your Seasons")},
        {SWizardText0 + 4,
         QStringLiteral("You will need to enter the Seasons you played in.  Click on the Do It "
                        "Button to add them.  If you do not see the Do It Button then you don't "
                        "have an active Name which is required To enter seasons.\n\n"
                        "You will be able to change these in the future by clicking Seasons "
                        "under the Utility Menu.")},
        {SWizardHeading0 + 5, QStringLiteral("Finished!")},
        {SWizardText0 + 5,
         QStringLiteral("You have gone through all of the setup steps.  If you would like to go "
                        "back to any of these steps click the Back Button.\n\n"
                        "You will be able to Run this Wizard again by using the Wizard Option "
                        "under the Utility Menu Item.\n\n"
                        "Now you are ready to begin entering your games for the upcoming "
                        "season!")},

        {STipsCaption, QStringLiteral("Tip of the Day")},
        {STipsHeading, QStringLiteral("Did you know...")},
        {STipNumber, QStringLiteral("Tip #%d")},
        {SNextTipBtn, QStringLiteral("&Next Tip")},
        {STipsCloseBtn, QStringLiteral("&Close")},
        {SShowTipsBox, QStringLiteral("&Show tips at startup")},

        {SHelpCaption, QStringLiteral("Pennantry Help")},
        {SHelpContentsBtn, QStringLiteral("&Contents")},
        {SHelpSearchLabel, QStringLiteral("&Search:")},
        {SHelpNothingFound, QStringLiteral("No help page mentions \"%s\".")},
    };
    // Hands back a reference rather than a copy. The hash lives until the program ends, so the
    // reference stays valid for any caller that keeps it, and callers can only read through it
    // because it is const.
    return table;
}

}  // namespace

// Looks up the text for one id. An id missing from the table is not an error: the caller gets an
// empty string. FmtLoadStr on such an id likewise yields an empty result, whatever arguments it is
// given.
QString LoadStr(int id) {
    // value reads from the const hash without inserting a missing id, and returns a QString of its
    // own. A caller can change the returned string without touching the table.
    return Table().value(id);
}

// Fills a pattern's %s and %d slots with args in order, by position alone. The letter after the
// percent sign does not pick a conversion, so a %d slot takes whatever text the caller passes, and
// numbers must already be turned into strings. For example, "%d of %d" with args {"3", "12"} gives
// "3 of 12". Arguments are copied in as they are and never scanned again, so a percent sign inside
// an argument stays literal. Args beyond the number of slots are ignored.
QString FmtLoadStr(int id, const QStringList& args) {
    // For an unknown id LoadStr gives an empty pattern, so the loop below never runs and the
    // result is empty.
    const QString pattern = LoadStr(id);
    // The output is built up separately instead of editing the pattern in place, so indexes into
    // pattern stay fixed while two-character slots are replaced by texts of other lengths.
    QString result;
    // Counts the args used so far, and is the index of the one the next slot will take. It only
    // moves forward, so each argument fills at most one slot.
    qsizetype next = 0;
    // i walks the pattern one character per pass. When a slot is consumed, the body advances i
    // once more, so the slot's letter is never copied.
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        // A slot is a percent sign followed directly by s or d. The bounds test comes before
        // pattern[i + 1], so a percent sign as the last character is treated as plain text rather
        // than read past the end. Any other pairing, such as "%x" or a lone "%", is copied
        // through. A doubled "%%s" is not an escape: the first percent is copied and the second
        // starts a slot, so "%%s" with {"a"} gives "%a".
        const bool placeholder = pattern[i] == u'%' && i + 1 < pattern.size() &&
                                 (pattern[i + 1] == u's' || pattern[i + 1] == u'd');
        // Once the args are used up, later slots fall to the else branch and are copied literally,
        // one character per pass. With "%d of %d" and only {"3"}, the first slot becomes "3" and
        // the result is "3 of %d". With no args at all, the pattern comes back unchanged.
        if (placeholder && next < args.size()) {
            // Gives this slot the current argument and moves on, so the slots, counted from zero
            // at the left, take args[0], args[1] and so on.
            result += args[next++];
            // Skips the s or d so it is not copied; with the loop's own increment, scanning
            // resumes just after the slot. In "%d of %d" with {"3", "12"}, i goes from 0 to 1
            // here, and the next pass starts at 2, the space.
            ++i;
        } else {
            // Plain characters, unmatched percent signs and slots left without an argument are all
            // copied one at a time.
            result += pattern[i];
        }
    }
    // For a pattern with n slots and at least n args, the length is the pattern's length minus 2n
    // plus the lengths of the first n args. For example, "Tip #%d" with {"4"} gives 7 − 2 + 1 = 6
    // characters, "Tip #4".
    return result;
}
