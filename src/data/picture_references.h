#pragma once
// The picture files the tables name by path (each photo's picture), read and pointed
// elsewhere. The pictures themselves are never stored in the tables; backups carry them beside
// the tables, and a restore points the rows at the copies it puts in place.

#include <map>
#include <string>
#include <vector>

namespace engine {
class Database;
}

namespace data {

// Every picture path the tables of the open database hold, each once, in the order found;
// empty values are left out.
std::vector<std::string> PicturePathsIn(engine::Database& database);

// Changes every stored picture path that `moved` holds to its new path, in one transaction.
// A new path longer than the field holds is not stored: that row keeps its path and the path
// is returned, so that the caller can say so.
std::vector<std::string> RepointPictures(engine::Database& database,
                                         const std::map<std::string, std::string>& moved);

}  // namespace data
