#pragma once
// The few file-system steps the backup flows take beside the engine, each made durable before
// it returns: what is synced survives a crash or a power loss.

#include <string>

namespace data {

// Syncs a file or a folder (a folder's sync makes the names in it durable). Throws
// std::system_error naming the path.
void SyncPath(const std::string& path);
// Renames `from` to `to` (a file or a folder; `to` must not be a folder holding files) and
// syncs the folders of both names.
void DurableRename(const std::string& from, const std::string& to);
// Copies a file to `to` through a temporary name beside it, synced and renamed: `to` is
// either the whole copy or what it was before.
void DurableCopy(const std::string& from, const std::string& to);
// The folder a path lies in ("." for a bare name).
std::string FolderOf(const std::string& path);

}  // namespace data
