#pragma once
// Deleting a user with every row that carries the user's key, in one transaction.

namespace data {

class RecordBook;

// Deletes the current user's journal entries, photos, throwing log and profile, seasons with
// their games, plotted balls and totals, the career row and the user row, lowering the
// teams' usage counters by the references that go. A journal entry or photo the engine refuses to delete before it
// writes anything (a damaged row) is kept and stepped past. False when anything else failed:
// everything is then rolled back and the user is still the current one, every counter as
// stored.
bool DeleteUserData(RecordBook& book);

}  // namespace data
