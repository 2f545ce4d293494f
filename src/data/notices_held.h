#pragma once
// Holding back a table's notices to its windows while code moves the table, and putting the
// table back on the row it stood on. One guard for every such place, so that the notices come
// back on also when the code in between throws.

#include <string>

namespace data {

class EngineTable;

// While it lives, the table sends no notices; when it ends, the notices held back go out as
// one (EnableControls). With `keep_row` it first returns the table to the row it stood on; a
// failure to return is swallowed, because the failure that ended the scope, if any, is the
// one to report, and a table that cannot return stays where it is.
class NoticesHeld {
  public:
    enum class Row { kLeave, kKeep };
    explicit NoticesHeld(EngineTable& table, Row row = Row::kLeave);
    ~NoticesHeld();
    NoticesHeld(const NoticesHeld&) = delete;
    NoticesHeld& operator=(const NoticesHeld&) = delete;

  private:
    EngineTable& table_;
    std::string kept_row_;  // the bookmark to return to; empty when none
};

}  // namespace data
