#pragma once
// Replacing the data folder by another whole folder, so that a crash at any moment leaves the
// old data or the new data, never a mix:
//   1. the new folder is prepared and synced as "<Data>.incoming/Data" beside the data folder
//      (with the settings file to take along, if any, as "<Data>.incoming/settings.INI");
//   2. a marker "<Data>.swap" is written (synced, through a temporary name) naming where the
//      old folder goes and which settings file to replace, each name with its length before
//      it so that any path fits; from here on the swap is decided;
//   3. the old folder is renamed to "<Data>-replaced-YYYYMMDD-HHMMSS", the new one to "<Data>";
//   4. the old settings file is copied into the kept folder, the new one put in its place;
//   4a. the pictures staged as "<Data>.incoming/Pictures" move into the folder "Pictures"
//      beside the data folder, each under a name no file there had (the staged rows name them);
//   5. the automatic backups ("Backups" in the old folder) move into the new folder;
//   6. the marker is removed, then what is left of "<Data>.incoming".
// Every step after 2 is a rename or a copy that can be run again, so FinishInterruptedSwap,
// run before the data folder is opened, completes a swap a crash cut short; without a marker,
// a staged folder is a preparation a crash cut short, and is removed: the old data stays.
// All of it runs under the data folder's lock (data_folder_lock.h), so no other process
// stages, swaps or recovers the same folder meanwhile.

#include <functional>
#include <string>

#include "data/data_folder_lock.h"

namespace data {

// The folder everything staged lies in, the staged data folder within it (named "Data", as
// the record book names its folder, whatever the target's name), and the staged settings file.
std::string StagingRootOf(const std::string& target);
std::string StagedFolderOf(const std::string& target);
std::string StagedSettingsOf(const std::string& target);
// The pictures a restore puts in place, as staged, and the archive's pictures as unpacked
// there (never taken up by the swap).
std::string StagedPicturesOf(const std::string& target);
std::string UnpackedPicturesOf(const std::string& target);
// The folder pictures are put in: "Pictures" beside the data folder.
std::string PicturesFolderOf(const std::string& target);
// Whether `path` names a picture the swap will put into the pictures folder: a file of its
// name waits among the staged pictures.
bool ComesWithSwap(const std::string& target, const std::string& path);
// The copy of another installation's settings file an import stages, its backgrounds pointed
// at the pictures it brings (never taken up by the swap itself).
std::string ImportedSettingsOf(const std::string& target);

// For crash tests: called with the step's number before each step that changes the disk; a
// throw stops the swap there, as a crash would.
using SwapStepHook = std::function<void(int step)>;

// Replaces the locked data folder (missing is fine) by its staged folder, and `settings_file`
// by the staged settings file when one was staged. Returns the folder the old data is kept in
// (empty when there was none). Throws std::system_error when a step fails; the next
// FinishInterruptedSwap completes it then.
std::string SwapInStaged(const DataFolderLock& target, const std::string& settings_file,
                         const SwapStepHook& before_step = {});

// Completes a swap of the locked data folder that was cut short, or removes a staged folder
// no swap took up. Reads the markers this program's earlier releases wrote too.
void FinishInterruptedSwap(const DataFolderLock& target);

}  // namespace data
