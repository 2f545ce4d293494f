#include "data/folder_swap.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "data/durable_files.h"

namespace data {

namespace fs = std::filesystem;

namespace {

constexpr const char* kBackups = "Backups";

std::string MarkerOf(const std::string& target) {
    return target + ".swap";
}

bool Exists(const std::string& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

void RemoveAll(const std::string& path) {
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

// "<Data>-replaced-YYYYMMDD-HHMMSS", with "-2", "-3", ... when that name is taken.
std::string KeptFolderFor(const std::string& target) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "-replaced-%Y%m%d-%H%M%S", &local);
    const std::string base = target + stamp;
    for (int n = 1;; ++n) {
        std::string kept = n == 1 ? base : base + "-" + std::to_string(n);
        if (!Exists(kept)) return kept;
    }
}

struct Marker {
    std::string kept;
    std::string settings_file;
};

void WriteMarker(const std::string& target, const Marker& marker) {
    const std::string temporary = MarkerOf(target) + ".partial";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << marker.kept << "\n" << marker.settings_file << "\n";
        if (!out.flush()) throw std::system_error(EIO, std::generic_category(), temporary);
    }
    SyncPath(temporary);
    DurableRename(temporary, MarkerOf(target));
}

// The marker's two lines; the kept folder must lie beside the target, named as this file
// names it, so a marker cannot send a rename elsewhere.
Marker ReadMarker(const std::string& target) {
    std::ifstream in(MarkerOf(target), std::ios::binary);
    Marker marker;
    std::getline(in, marker.kept);
    std::getline(in, marker.settings_file);
    if (!marker.kept.empty() && (FolderOf(marker.kept) != FolderOf(target) ||
                                 !marker.kept.starts_with(target + "-replaced-")))
        throw std::runtime_error("the swap marker " + MarkerOf(target) +
                                 " is not one this program wrote");
    return marker;
}

// Steps 3 to 6; each is skipped when it is done already, so running this again after a crash
// completes the swap.
void Finish(const std::string& target, const Marker& marker, const SwapStepHook& before_step) {
    int step = 1;
    auto next = [&] {
        if (before_step) before_step(++step);
    };
    const std::string staged = StagedFolderOf(target);
    next();
    if (Exists(staged) && Exists(target) && !marker.kept.empty())
        DurableRename(target, marker.kept);
    next();
    if (Exists(staged)) DurableRename(staged, target);

    const std::string staged_settings = StagedSettingsOf(target);
    if (!marker.settings_file.empty() && Exists(staged_settings)) {
        const std::string old_copy =
            marker.kept + "/" + fs::path(marker.settings_file).filename().string();
        next();
        if (!marker.kept.empty() && Exists(marker.kept) && Exists(marker.settings_file) &&
            !Exists(old_copy))
            DurableCopy(marker.settings_file, old_copy);
        next();
        DurableCopy(staged_settings, marker.settings_file);
        next();
        fs::remove(staged_settings);
    }

    const std::string old_backups = marker.kept + "/" + kBackups;
    const std::string new_backups = target + "/" + kBackups;
    next();
    if (!marker.kept.empty() && Exists(old_backups) && !Exists(new_backups))
        DurableRename(old_backups, new_backups);
    next();
    fs::remove(MarkerOf(target));
    SyncPath(FolderOf(target));
    next();
    RemoveAll(StagingRootOf(target));
}

}  // namespace

std::string StagingRootOf(const std::string& target) {
    return target + ".incoming";
}

std::string StagedFolderOf(const std::string& target) {
    return StagingRootOf(target) + "/" + fs::path(target).filename().string();
}

std::string StagedSettingsOf(const std::string& target) {
    return StagingRootOf(target) + "/settings.INI";
}

std::string SwapInStaged(const std::string& target, const std::string& settings_file,
                         const SwapStepHook& before_step) {
    if (!Exists(StagedFolderOf(target)))
        throw std::logic_error("nothing is staged to replace " + target);
    const Marker marker{Exists(target) ? KeptFolderFor(target) : std::string(), settings_file};
    if (before_step) before_step(1);
    WriteMarker(target, marker);
    Finish(target, marker, before_step);
    return marker.kept;
}

void FinishInterruptedSwap(const std::string& target) {
    RemoveAll(MarkerOf(target) + ".partial");
    if (Exists(MarkerOf(target))) {
        Finish(target, ReadMarker(target), {});
        return;
    }
    RemoveAll(StagingRootOf(target));
}

}  // namespace data
