#pragma once
// The folder "Pictures" beside the data folder holds the pictures the program keeps itself:
// those a restore brings back and the copies the album keeps when asked to. Each goes in under
// its own file name made plain, never over another file.

#include <string>

namespace data {

// The last name of a stored path, whichever computer's separators it uses ('/' or '\'): photos
// stored by the program on another system name their pictures by that system's paths.
std::string LastNameOf(const std::string& path);

struct PicturePlace {
    std::string name;
    bool there = false;  // a file of the same bytes lies in the pictures folder under `name`
};

// The place for the picture first stored at `original_path`, whose bytes `bytes_file` holds:
// the original's last name, its characters kept where they are letters, digits, blanks, '-'
// or '_' (so the name leads nowhere else), with its extension; "(2)", "(3)", ... added while
// the name is taken in the pictures folder by other bytes, or at all in `reserved_folder`
// (the staging of a restore; empty for none). A file of the same bytes under one of those
// names is taken as it is, so the same picture is kept once.
PicturePlace PlaceForPicture(const std::string& original_path, const std::string& bytes_file,
                             const std::string& pictures_folder,
                             const std::string& reserved_folder = {});

// Copies the picture file into the pictures folder (made when missing) at its place, synced,
// and returns the copy's path. Throws std::system_error when the disk fails.
std::string KeepPictureCopy(const std::string& source, const std::string& pictures_folder);

}  // namespace data
