/*
 * Keeps the table of the tool's commands, each with its name, its argument text and summary for
 * the usage text, the ArgumentRules that ParseCommandLine checks, and the function that runs it.
 * FindCommand looks a name up in that table. UsageText builds the help from the same table and
 * appends the notes. FormatOf turns the parsed flags into the output format a run function passes
 * on to its row writer.
 */
#include "commands.h"

namespace datatool {
namespace {

// Used both as the accepted flags and as the exclusive set, so dump and sql take either format
// flag but refuse both at once.
const std::vector<std::string> kFormats = {"--csv", "--json"};

// Appended as it stands after the command list by UsageText. The raw string begins with a line
// break, which puts a blank line between the "help" entry and these notes.
constexpr const char* kNotes = R"(
DIR is a Pennantry data folder; Pennantry must not have it open meanwhile. info, dump,
sql and repair --check only read it: they write nothing, so a read-only folder will do.
TABLE is a table of the folder, named as its files are (Games for Games.DAT).

CSV (the default) has a first line of field names, then a line per row. An empty field is
null; "" is an empty text. Dates are YYYY-MM-DD, booleans true or false, decimals have a
point. A value dump or sql cannot write (a date outside the years 1 to 9999) is written as
null and reported with its table, row and field; the rest is written. load takes the
columns dump writes, all of them, in that order; it ignores the
auto-increment field's column (the table numbers new rows itself), and adds every row or,
when one is bad, none (the message gives its line).

workload reads the rules from pitch-rules.txt in the folder holding DIR when there is one,
else the program's own (USA Baseball / MLB Pitch Smart).

sql binds each --param as a value, never as part of the text. A parameter compared with a
field takes that field's type (a date as YYYY-MM-DD, a boolean as true or false); any other
is a whole number when it reads as one, else text.

repair without TABLE takes every table of the folder. It prints what it found; with
--check it changes nothing. Before a repair changes a table it copies the table's files
into a folder Backups/repair-YYYYMMDD-HHMMSS of DIR and says so.

backup writes the tables as of their last commit, the settings file beside DIR (an .INI
file, as Pennantry keeps one) and every picture file a photo or a background names, once
each; a picture that is not there is listed and left out. --no-pictures leaves them all out.
restore first unpacks the archive beside
DIR and checks the nine tables of the record book (all there, the repair check, a structure
version this program reads, older ones upgraded and checked again); only then does it put
them in place of DIR, whose tables it keeps in DIR-replaced-YYYYMMDD-HHMMSS beside it; a
damaged archive changes nothing. A picture whose path still holds the same bytes is left
alone; any other a photo names is put into the folder Pictures beside DIR with the tables,
and the photo then names it there. The archive's settings file takes the place of the .INI
file beside DIR (or becomes pennantry.INI there, which Pennantry reads when given the folder
holding DIR), the old one kept with the old tables, its backgrounds pointed at the pictures
brought back; --keep-settings leaves the settings file beside DIR as it is.

book and sheet only read DIR. SEASON is the season's year, or "YEAR TEAM" (one argument, in
quotes) where the user has two seasons in one year. The PDF is on the paper of the locale
(Letter in the Americas' Letter countries, A4 elsewhere); an earlier file of that name is
replaced only once the new one is complete. They draw without a display.

restore, load, repair and backup take the lock file DIR.lock beside DIR and wait (up to a
minute) for another of them, or Pennantry's start, on the same folder; they first complete a
restore a crash cut short. They also keep the lease file DIR/Pennantry.LEASE while they
write, as Pennantry does, and refuse a folder whose lease names another computer (a data
folder in a synced folder); reading commands take no lease.

Exit status: 0 success; 1 the data could not be read or taken in, a value could not be
written, or a repair failed (with --check: any damage was found); 2 bad usage.
)";

}  // namespace

// Every lookup and the usage text go through this one table, so a command added here is both found
// and listed.
const std::vector<Command>& Commands() {
    // A function-local static, built once on the first call. The string_views and the pointers
    // FindCommand hands out point into it and stay valid for the rest of the run. The order here
    // is the order the usage text lists. Designated initializers leave unlisted rules at their
    // defaults: no flags, no exclusive set, no --param and max_positional 0. min equal to max
    // means an exact count; repair alone takes one or two positionals, since its TABLE is
    // optional.
    static const std::vector<Command> commands = {
        {"info",
         "DIR TABLE",
         "show a table's header fields, versions and counts",
         {.min_positional = 2, .max_positional = 2},
         RunInfo},
        {"dump",
         "DIR TABLE [--csv|--json]",
         "write every row, memo values included",
         {.min_positional = 2, .max_positional = 2, .flags = kFormats, .exclusive = kFormats},
         RunDump},
        {"load",
         "DIR TABLE FILE.csv",
         "append the rows of a CSV file in one transaction",
         {.min_positional = 3, .max_positional = 3},
         RunLoad},
        {"sql",
         "DIR \"SELECT ...\" [--param NAME=VALUE]... [--csv|--json]",
         "run a query and write its rows",
         {.min_positional = 2,
          .max_positional = 2,
          .flags = kFormats,
          .exclusive = kFormats,
          .params = true},
         RunSql},
        {"repair",
         "DIR [TABLE] [--check]",
         "check and repair tables, printing what was found",
         {.min_positional = 1, .max_positional = 2, .flags = {"--check"}},
         RunRepair},
        {"journal",
         "DIR USER --html|--text",
         "write the user's journal entries in date order, formatted (HTML) or as text",
         {.min_positional = 2, .max_positional = 2, .flags = {"--html", "--text"},
          .exclusive = {"--html", "--text"}},
         RunJournal},
        {"book",
         "DIR USER SEASON FILE.pdf",
         "write the printed season book of one of the user's seasons as a PDF",
         {.min_positional = 4, .max_positional = 4},
         RunBook},
        {"sheet",
         "DIR USER FILE.pdf",
         "write the user's one-page player sheet, every season included, as a PDF",
         {.min_positional = 3, .max_positional = 3},
         RunSheet},
        {"workload",
         "DIR USER",
         "print the user's pitching status by the rules in use and the last 30 days thrown",
         {.min_positional = 2, .max_positional = 2},
         RunWorkload},
        {"backup",
         "DIR FILE [--no-pictures]",
         "write a backup archive (.zip) of the folder's tables and pictures",
         {.min_positional = 2, .max_positional = 2, .flags = {"--no-pictures"}},
         RunBackup},
        {"restore",
         "FILE DIR [--keep-settings]",
         "check a backup archive and put its tables, pictures and settings in place",
         {.min_positional = 2, .max_positional = 2, .flags = {"--keep-settings"}},
         RunRestore},
    };
    // The same vector on every call; callers must not expect a copy.
    return commands;
}

// A linear search by exact name. "help" is not in the table, so it gives nullptr here just as an
// unknown name does.
const Command* FindCommand(std::string_view name) {
    for (const Command& command : Commands())
        if (command.name == name) return &command;
    // nullptr for any name not in the table.
    return nullptr;
}

std::string UsageText() {
    // The header comes first, then two lines per command: the name with its arguments, then the
    // indented summary.
    std::string text = "Usage: pennantry-data COMMAND ARGUMENTS\n\nCommands:\n";
    for (const Command& command : Commands()) {
        // The string_view fields are turned into std::string before joining, because string_view
        // has no operator+ with a string.
        text += "  " + std::string(command.name) + " " + std::string(command.arguments) + "\n";
        text += "      " + std::string(command.summary) + "\n";
    }
    // "help" has no entry in the table, so its lines are written by hand after the others.
    text += "  help\n      show this text\n";
    // The notes follow the command list directly; kNotes supplies its own leading line break.
    return text + kNotes;
}

// Serves every command, including those that take no format flag, for which the result is always
// CSV.
OutputFormat FormatOf(const CommandLine& line) {
    // Any line without "--json" gets CSV. The exclusive rule has already refused a line carrying
    // both format flags.
    return line.Has("--json") ? OutputFormat::kJson : OutputFormat::kCsv;
}

}  // namespace datatool
