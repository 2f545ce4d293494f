#pragma once
// The tool's two kinds of failure, told apart by their exit status.

#include <stdexcept>

namespace datatool {

// The command line asks for something the tool does not do (exit status 2).
class UsageError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The data cannot be read, written or taken in as given (exit status 1).
class DataError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace datatool
