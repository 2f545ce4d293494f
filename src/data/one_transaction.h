#pragma once
// A change of several rows made as one transaction of the record book's database.

#include <exception>

#include "data/record_book.h"

namespace data {

// Runs `change` as one transaction (none may be open yet: EDatabaseError before anything
// changes). When `change` or the commit fails, everything is rolled back, the pending inserts
// and edits dropped and the tables resynced (RollbackAndResync), `restore` puts the rows the
// user sees back where they were, and the failure passes on. A failure of the restore itself,
// which only a dead disk gives, is not the one to report and is dropped.
template <typename Change, typename Restore>
void InOneTransaction(RecordBook& book, Change change, Restore restore) {
    book.Database().StartTransaction();
    try {
        change();
        book.Database().Commit();
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        try {
            book.RollbackAndResync();
            restore();
        } catch (...) {
            // The first failure is the one to report.
        }
        std::rethrow_exception(failure);
    }
}

}  // namespace data
