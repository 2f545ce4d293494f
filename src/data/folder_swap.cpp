#include "data/folder_swap.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "data/durable_files.h"
#include "data/length_prefixed.h"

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

// The marker's first line; a marker without it is of the earlier form, two lines.
constexpr std::string_view kMarkerHeading = "pennantry swap 2\n";
// A marker names two paths; anything longer is not one this program wrote.
constexpr size_t kMarkerLimit = 1 << 16;

void WriteMarker(const std::string& target, const Marker& marker) {
    const std::string temporary = MarkerOf(target) + ".partial";
    std::string text(kMarkerHeading);
    PutName(text, marker.kept);
    PutName(text, marker.settings_file);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) throw std::system_error(EIO, std::generic_category(), temporary);
    }
    SyncPath(temporary);
    DurableRename(temporary, MarkerOf(target));
}

// The marker's two names, in the form above or in the earlier form of two lines (written by
// the releases before, whose paths held no line end). The kept folder must lie beside the
// target, named as this file names it, so a marker cannot send a rename elsewhere.
Marker ReadMarker(const std::string& target) {
    const std::runtime_error foreign("the swap marker " + MarkerOf(target) +
                                     " is not one this program wrote");
    std::ifstream in(MarkerOf(target), std::ios::binary);
    std::string text(kMarkerLimit + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (in.bad() || text.size() > kMarkerLimit) throw foreign;
    Marker marker;
    if (text.starts_with(kMarkerHeading)) {
        size_t at = kMarkerHeading.size();
        if (!TakeName(text, at, marker.kept) || !TakeName(text, at, marker.settings_file) ||
            at != text.size())
            throw foreign;
    } else {
        std::istringstream lines(text);
        std::getline(lines, marker.kept);
        std::getline(lines, marker.settings_file);
    }
    if (!marker.kept.empty() && (FolderOf(marker.kept) != FolderOf(target) ||
                                 !marker.kept.starts_with(target + "-replaced-")))
        throw foreign;
    return marker;
}

// The staged folder a swap takes up: where StagedFolderOf puts it, or, for a swap the earlier
// releases began, the folder named as the target within the staging folder.
std::string StagedFolderFound(const std::string& target) {
    const std::string staged = StagedFolderOf(target);
    const std::string earlier = StagingRootOf(target) + "/" + fs::path(target).filename().string();
    return !Exists(staged) && Exists(earlier) ? earlier : staged;
}

// The old folder is out of the way and the new one did not take its place: the staged folder
// was removed behind the swap's back. The old data goes back rather than leaving none; the
// staging goes first, so that a crash on the way leads here again.
[[noreturn]] void GiveBackOldData(const std::string& target, const Marker& marker) {
    RemoveAll(StagingRootOf(target));
    if (!marker.kept.empty() && Exists(marker.kept)) DurableRename(marker.kept, target);
    fs::remove(MarkerOf(target));
    SyncPath(FolderOf(target));
    throw std::runtime_error("the data to put in place of " + target +
                             " is gone; the data folder is as it was");
}

// Moves each staged picture into the pictures folder (made when missing). A picture already
// moved is gone from the staging, so running this again moves only the rest; a name taken
// meanwhile by another file keeps that file.
void MovePictures(const std::string& staged, const std::string& pictures) {
    fs::create_directories(pictures);
    for (const fs::directory_entry& entry : fs::directory_iterator(staged)) {
        const fs::path to = fs::path(pictures) / entry.path().filename();
        if (!Exists(to.string())) fs::rename(entry.path(), to);
    }
    SyncPath(pictures);
    SyncPath(FolderOf(pictures));
    SyncPath(staged);
}

// Steps 3 to 6; each is skipped when it is done already, so running this again after a crash
// completes the swap.
void Finish(const std::string& target, const Marker& marker, const SwapStepHook& before_step) {
    int step = 1;
    auto next = [&] {
        if (before_step) before_step(++step);
    };
    const std::string staged = StagedFolderFound(target);
    next();
    if (Exists(staged) && Exists(target) && !marker.kept.empty())
        DurableRename(target, marker.kept);
    next();
    if (Exists(staged)) DurableRename(staged, target);
    if (!Exists(target)) GiveBackOldData(target, marker);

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

    const std::string staged_pictures = StagedPicturesOf(target);
    if (Exists(staged_pictures)) {
        next();
        MovePictures(staged_pictures, PicturesFolderOf(target));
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
    return StagingRootOf(target) + "/Data";
}

std::string StagedSettingsOf(const std::string& target) {
    return StagingRootOf(target) + "/settings.INI";
}

std::string StagedPicturesOf(const std::string& target) {
    return StagingRootOf(target) + "/Pictures";
}

std::string UnpackedPicturesOf(const std::string& target) {
    return StagingRootOf(target) + "/Archive Pictures";
}

std::string PicturesFolderOf(const std::string& target) {
    return (fs::path(FolderOf(target)) / "Pictures").string();
}

bool ComesWithSwap(const std::string& target, const std::string& path) {
    const fs::path picture(path);
    std::error_code ignored;
    return picture.parent_path() == fs::path(PicturesFolderOf(target)) &&
           fs::is_regular_file(
               fs::symlink_status(fs::path(StagedPicturesOf(target)) / picture.filename(), ignored));
}

std::string ImportedSettingsOf(const std::string& target) {
    return StagingRootOf(target) + "/imported settings.INI";
}

std::string SwapInStaged(const DataFolderLock& lock, const std::string& settings_file,
                         const SwapStepHook& before_step) {
    const std::string& target = lock.Folder();
    if (!Exists(StagedFolderOf(target)))
        throw std::logic_error("nothing is staged to replace " + target);
    const Marker marker{Exists(target) ? KeptFolderFor(target) : std::string(), settings_file};
    if (before_step) before_step(1);
    WriteMarker(target, marker);
    Finish(target, marker, before_step);
    return marker.kept;
}

void FinishInterruptedSwap(const DataFolderLock& lock) {
    const std::string& target = lock.Folder();
    RemoveAll(MarkerOf(target) + ".partial");
    if (Exists(MarkerOf(target))) {
        Finish(target, ReadMarker(target), {});
        return;
    }
    RemoveAll(StagingRootOf(target));
}

}  // namespace data
