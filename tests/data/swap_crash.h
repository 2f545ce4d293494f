#pragma once
// One run of the crash loop of a data swap: staged, then cut short before a given step, then
// recovered as the program's next start recovers it.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/data_folder_lock.h"
#include "data/folder_swap.h"

namespace data::testing {

// Stages with `stage` under the lock of `target` (a problem fails the test), swaps the staged
// data in, the settings file `settings` along, as a crash before step `crash_step` leaves it,
// then completes what the crash cut short. Returns whether the swap went through whole.
inline bool SwapCrashingBefore(int crash_step, const std::string& target,
                               const std::string& settings,
                               const std::function<std::string(const DataFolderLock&)>& stage) {
    bool completed = false;
    {
        const DataFolderLock lock(target);
        EXPECT_EQ(stage(lock), "");
        struct Crash {};
        try {
            SwapInStaged(lock, settings, [&](int step) {
                if (step == crash_step) throw Crash{};
            });
            completed = true;
        } catch (const Crash&) {
        }
    }
    FinishInterruptedSwap(DataFolderLock(target));
    return completed;
}

}  // namespace data::testing
