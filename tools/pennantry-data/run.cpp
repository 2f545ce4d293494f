/*
 * Dispatches the tool's first argument to its command and turns the outcome into an exit status.
 * Help goes to out with status 0; a missing or unknown command, or a UsageError, prints the
 * problem and usage to err with status 2; any other exception prints its message with status 1.
 */
#include "run.h"

#include <ostream>

#include "commands.h"
#include "errors.h"

namespace datatool {
namespace {

constexpr const char* kProgram = "pennantry-data: ";

// The problem, then the command's own usage line, or the whole text when there is no command.
int BadUsage(std::ostream& err, const std::string& problem, const Command* command = nullptr) {
    err << kProgram << problem << "\n";
    if (command) {
        err << "Usage: pennantry-data " << command->name << " " << command->arguments << "\n"
            << "Run 'pennantry-data help' for more.\n";
    } else {
        err << "\n" << UsageText();
    }
    return kExitUsage;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return BadUsage(err, "no command given");
    const std::string& name = args[0];
    if (name == "help" || name == "--help" || name == "-h") {
        out << UsageText();
        return kExitSuccess;
    }
    const Command* command = FindCommand(name);
    if (!command) return BadUsage(err, "unknown command '" + name + "'");
    try {
        CommandLine line = ParseCommandLine({args.begin() + 1, args.end()}, command->rules);
        return command->run(line, out, err);
    } catch (const UsageError& e) {
        return BadUsage(err, e.what(), command);
    } catch (const std::exception& e) {
        // Output already written is flushed first so that it comes before the message when both
        // streams share a terminal.
        out.flush();
        err << kProgram << e.what() << "\n";
        return kExitDataError;
    }
}

}  // namespace datatool
