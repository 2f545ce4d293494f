#pragma once
// Checking and repairing a closed table's data and BLOB files and rebuilding its index
// file. No Table may be open on the table meanwhile.

#include <string>
#include <vector>

#include "engine/schema.h"

namespace engine {

class Storage;

struct RepairResult {
    // True when the check or repair ran to its end; false when the table could not be made
    // sense of (missing, a header or field descriptors beyond repair, encrypted): then the
    // last log line says why and nothing was changed.
    bool success = false;
    // One line per damage found; when repairing, each damage fixed has its line end in
    // ", error fixed".
    std::vector<std::string> log;
    // A repair that found anything first copied the table's files as they were into this
    // folder (Backups/repair-YYYYMMDD-HHMMSS in the data folder); empty when it copied none.
    std::string backup_folder;
};

// Checks the table and, unless `check_only`, repairs it. The storage must hold no pending
// writes (std::logic_error otherwise). A repair first checkpoints the storage; when it finds
// anything it copies the table's files into a backup folder (synced) before its writes,
// which stay pending for the caller to commit, so a crash leaves the table as it was or
// wholly repaired; a failed repair and a check leave nothing pending. A backup that cannot be
// written fails the repair (EEngineError 9218), changing nothing.
//
// The header is judged against the evidence before anything else: its field count and
// record size must agree with the field descriptors. When they do not, the reading taken is
// the field count whose descriptors decode and whose record size makes the slots valid (state
// bytes, slot numbers) across the file; the header is repaired to it and the rows are kept as
// they are. When no reading, or more than one, fits, the repair refuses (8961, saying so).
//
// Data file, in order:
//   "Invalid format mark in table header": a mark other than 5 on a file that otherwise reads
//     as a sound mark-5 table (header agreeing, slots valid), set to 5; any other file of
//     another mark is refused with 12035 and left as it is.
//   "Field count in table header not correct": set to the reading's field count.
//   "Record size in table header not correct": set from the field descriptors.
//   "Physical records not aligned on even record size boundaries": the partial slot cut.
//   "Physical record count not correct": set from the file size.
//   "Invalid next free record pointer": a head outside the file set to 0.
//   "Invalid BLOB field count in table header": set from the field descriptors.
//   "Description in table header too long": a length over 50, cut to 50.
// BLOB file (tables with memo fields), in order:
//   "Invalid BLOB file header": a missing file or one shorter than its header written anew.
//   "Invalid format mark in BLOB file header": a mark other than 5, set to 5.
//   "BLOB blocks not aligned on even block size boundaries": the partial block cut.
//   "Physical BLOB block count not correct": set from the file size.
//   "Invalid free BLOB block pointer in header": a head outside the file set to 0.
// Each slot, in order:
//   "Invalid record state in slot N": a state byte neither 0 nor 1. The slot is kept as a
//     row when its number field holds its own number (as a row's does), else freed.
//   "Invalid record number in slot N": a row's number field set to its own number.
//   "Invalid value in field 'F' of slot N": a value a reader refuses (HoldsSoundValue: a
//     BCD holding no number, a date outside the years 1 to 9999, a boolean neither 0 nor 1),
//     set to null.
//   "Broken BLOB chain in field 'F' of slot N": a memo value whose blocks cannot be read
//     (outside the file, looping, another value's, ending early), set to null.
//   "Shared BLOB blocks in field 'F' of slot N": a memo value whose blocks an earlier row
//     uses too, copied into blocks of its own.
// Then:
//   "Free record chain not correct": a chain leaving the file, looping or running through
//     rows.
//   "Auto-increment value in table header below a stored value": raised to the highest
//     counter a row holds, so no value is handed out twice.
//   "Free BLOB block chain not correct": the same for the free-block chain.
// Index file:
//   "Invalid index file header": an index file this engine cannot use, rebuilt.
//   "Duplicate key in the index 'I' in slots A and B, both rows kept": rows sharing a key of
//     a unique index. Both stay, both in the index (so both can be seen, changed or
//     deleted); never fixed, so the line never ends in ", error fixed".
// The index file is always rebuilt from the rows, with `held_indexes` or, when none are
// given, the definitions the index file holds; when it holds none either, it is left as it
// is and the log says so.
// Whatever was found, a repair rewrites the format marks as 5 and builds both free chains
// afresh from the free slots and the blocks no memo value uses, lowest first, so every
// free slot and block is reused and no chain can loop. No row that can be read is dropped:
// a row loses only the values that cannot be read.
RepairResult RepairTable(Storage& storage, const std::string& table,
                         const std::vector<IndexDef>& held_indexes, bool check_only);

}  // namespace engine
