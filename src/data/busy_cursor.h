#pragma once
// The hourglass for as long as a BusyCursor lives, through the shell's handler (none: nothing).

#include <functional>

namespace data {

class BusyCursor {
public:
    explicit BusyCursor(const std::function<void(bool busy)>& show) : show_(show) {
        if (show_) show_(true);
    }
    ~BusyCursor() {
        if (show_) show_(false);
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    const std::function<void(bool busy)>& show_;
};

}  // namespace data
