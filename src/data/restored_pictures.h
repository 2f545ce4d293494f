#pragma once
// A restore brings back the pictures its archive carries. A picture whose stored path still
// holds the same bytes is left alone; one whose bytes the pictures folder holds already under
// its name is taken there; any other the staged data names is put among the staged pictures, to go
// into the "Pictures" folder beside the data folder with the swap (folder_swap.h), and the staged
// rows and settings are pointed at it there. So the tables, the settings and the pictures change
// together: all of them, or, when the swap is not reached, none.

#include <string>
#include <vector>

namespace data {

struct PicturePlaces {
    std::string unpacked;         // the archive's pictures and manifest, as unpacked (restore)
    std::string staged_data;      // the staged tables, checked
    std::string staged_settings;  // the staged settings file; empty when none is taken
    std::string staged_pictures;  // where the pictures to put in place wait for the swap
    std::string pictures_folder;  // where the swap puts them
};

// Places the pictures as above; the pictures left in `unpacked` are the caller's to remove.
// Returns the paths of the pictures that could not be pointed at (a path longer than the
// data keeps), whose rows keep their paths. Throws std::runtime_error for a manifest this
// program did not write, std::system_error when the disk fails.
std::vector<std::string> PlaceRestoredPictures(const PicturePlaces& places);

// An import brings along the pictures of the other installation that this computer lacks:
// a path the staged data names whose file is not here, but whose last name (after '/' or '\')
// the installation's "Pictures" folder `source_pictures` holds as a regular file, is taken
// from there as a restore takes it from its archive; the source is only read. A path whose
// file is here is left alone. Returns and throws as PlaceRestoredPictures.
std::vector<std::string> PlaceImportedPictures(const std::string& source_pictures,
                                               const PicturePlaces& places);

}  // namespace data
