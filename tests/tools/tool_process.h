#pragma once
// The built pennantry-data program run as a process of its own, as a player or support would
// run it, its output and errors caught in files.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace datatool::testing {

struct ToolOutcome {
    int status = -1;  // -1 when it could not be started or did not exit by itself
    std::string out;
    std::string err;
};

// A run of the program under way; Finish waits for it.
class ToolProcess {
  public:
    // Starts the program with the arguments; its output and errors go to `out` and `err`.
    ToolProcess(const std::vector<std::string>& args, std::string out, std::string err)
        : out_(std::move(out)), err_(std::move(err)) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        std::vector<std::string> all = {PENNANTRY_DATA_PROGRAM};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& arg : all) argv.push_back(arg.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ToolProcess() { Finish(); }
    ToolProcess(const ToolProcess&) = delete;
    ToolProcess& operator=(const ToolProcess&) = delete;

    ToolOutcome Finish() {
        if (pid_ == 0) return outcome_;
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = 0;
        outcome_ = {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(out_), Read(err_)};
        return outcome_;
    }

  private:
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::string out_;
    std::string err_;
    pid_t pid_ = 0;
    ToolOutcome outcome_;
};

}  // namespace datatool::testing
