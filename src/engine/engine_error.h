#pragma once
// The one exception the table engine throws: a numeric error code and the message
// "Engine Error # <code> <text>", the text being the engine's own for that code with the
// table, field or index names put in place of its %s marks, and, where the code alone would
// leave the user guessing, " - " and what went wrong ("the disk is full ...").

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The codes the engine raises. Their texts live in one table in engine_error.cpp.
enum ErrorCode : int {
    kBeginningOfTable = 8705,
    kEndOfTable = 8706,
    kRecordChanged = 8708,
    kNoCurrentRecord = 8709,
    kRecordNotFound = 8710,
    kEndOfBlob = 8711,
    kHeaderCorrupt = 8961,
    kRecordBuffersCorrupt = 8962,
    kBlobBlocksCorrupt = 8963,
    kIndexPagesCorrupt = 8965,
    kReadError = 9217,
    kWriteError = 9218,
    kCannotDeleteTable = 9220,
    kHeaderAccessError = 9221,
    kRecordTooLarge = 9477,
    kTableFull = 9479,
    kTooManyFilters = 9482,
    kIndexLimits = 9487,
    kFieldLimits = 9492,
    kTooManyBlobsOpen = 9494,
    kBlobFieldsOrBlockSize = 9498,
    kDuplicateKey = 9729,
    kBelowMinimum = 9730,
    kAboveMaximum = 9731,
    kValueRequired = 9732,
    kInvalidField = 9985,
    kPrimaryIndexExists = 9993,
    kInvalidBlobOffset = 9998,
    kInvalidFieldDefinition = 10000,
    kInvalidValidity = 10006,
    kSecondaryIndexNameMissing = 10010,
    kInvalidPassword = 10015,
    kInvalidSecondaryIndexName = 10022,
    kInvalidIndexFieldNumber = 10023,
    kInvalidKeySize = 10026,
    kSecondaryIndexExists = 10027,
    kInvalidBlobLength = 10029,
    kInvalidBlobHandle = 10030,
    kTableInUse = 10031,
    kInvalidFieldName = 10038,
    kInvalidFilterHandle = 10050,
    kFilterError = 10051,
    kPrimaryIndexRemoval = 10055,
    kTableLocked = 10241,
    kCannotUnlock = 10242,
    kGeneralLockFailure = 10249,
    kMustBeExclusive = 10253,
    kRecordInUse = 10258,
    kPasswordRequired = 10498,
    kInvalidBlobField = 10753,
    kEngineNotInitialized = 10758,
    kNotEditing = 10759,  // a field written while the row is in neither edit nor insert
    kTableDoesNotExist = 11010,
    kTooManyFilesOpen = 11012,
    kAccessDenied = 11013,
    kInvalidFileHandle = 11014,
    kOutOfMemory = 11016,
    kInvalidInMemoryLength = 11017,
    kDeviceAccessDenied = 11023,
    kTableMoved = 11025,
    kUnknownOsError = 11047,
    kSqlError = 11949,
    kWrongVersion = 12035,
    kInvalidIndexField = 12292,
    kTableExists = 13060,
    kCompressError = 15001,
    kUncompressError = 15002,
    kLanguageDriverMissing = 15878,
};

// The engine's text for a code, with its %s marks unfilled; empty for an unknown code.
std::string_view ErrorText(int code);

// The text with each %s replaced by the next argument in turn (missing arguments give "").
std::string FormatErrorText(int code, const std::vector<std::string>& args);

class EEngineError : public std::runtime_error {
public:
    // args fill the text's %s marks in order (table, field or index names).
    EEngineError(int code, const std::vector<std::string>& args);
    // The same message followed by " - " and `detail`.
    EEngineError(int code, const std::vector<std::string>& args, const std::string& detail);

    int Code() const { return code_; }

private:
    int code_;
};

}  // namespace engine
