#pragma once
// The tool's commands: what each takes, its line in the usage text, and the function that
// runs it. A command writes its results to `out` and what it found wanting on the way to
// `err`; it returns the exit status (0, or 1 when it found the data wanting) and throws
// UsageError or DataError (and the engine's errors) when it cannot do its work.

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "row_writer.h"

namespace datatool {

struct Command {
    std::string_view name;
    std::string_view arguments;  // as the usage text shows them
    std::string_view summary;
    ArgumentRules rules;
    int (*run)(const CommandLine& line, std::ostream& out, std::ostream& err);
};

const std::vector<Command>& Commands();
const Command* FindCommand(std::string_view name);
std::string UsageText();
// "--json" asks for JSON; CSV otherwise.
OutputFormat FormatOf(const CommandLine& line);

int RunInfo(const CommandLine& line, std::ostream& out, std::ostream& err);
int RunDump(const CommandLine& line, std::ostream& out, std::ostream& err);
int RunLoad(const CommandLine& line, std::ostream& out, std::ostream& err);
int RunSql(const CommandLine& line, std::ostream& out, std::ostream& err);
int RunRepair(const CommandLine& line, std::ostream& out, std::ostream& err);
int RunJournal(const CommandLine& line, std::ostream& out, std::ostream& err);
int RunBook(const CommandLine& line, std::ostream& out, std::ostream& err);
int RunSheet(const CommandLine& line, std::ostream& out, std::ostream& err);
int RunWorkload(const CommandLine& line, std::ostream& out, std::ostream& err);
int RunBackup(const CommandLine& line, std::ostream& out, std::ostream& err);
int RunRestore(const CommandLine& line, std::ostream& out, std::ostream& err);

}  // namespace datatool
