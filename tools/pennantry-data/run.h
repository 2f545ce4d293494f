#pragma once
// The tool as a function: the arguments after the program's name in, the exit status out.

#include <iosfwd>
#include <string>
#include <vector>

namespace datatool {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitDataError = 1;
inline constexpr int kExitUsage = 2;

// Writes results to `out`, messages and the usage text for bad usage to `err`.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace datatool
