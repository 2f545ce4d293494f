/*
 * Holds the engine's error codes with their message templates and builds the text of EEngineError
 * from them. ErrorText finds a code's template by binary search in a table sorted by code, which
 * the compiler checks. FormatErrorText fills each "%s" in turn from the argument list. The
 * constructors prefix "Engine Error # " and the code, optionally append " - " and a detail, and
 * keep the code apart so callers can test it without reading the text.
 */
#include "engine/engine_error.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine {
namespace {

// The text views point at string literals, so the whole table can be constexpr and needs no
// allocation.
struct ErrorEntry {
    int code;
    std::string_view text;
};

// Sorted by code, so a lookup is a binary search.
constexpr std::array kErrors{
    ErrorEntry{8705, "Beginning of table '%s' unexpectedly encountered"},
    ErrorEntry{8706, "End of table '%s' unexpectedly encountered"},
    ErrorEntry{8708, "Record has been changed or deleted by another user, session, or table cursor in the table '%s'"},
    ErrorEntry{8709, "No current record in the table '%s'"},
    ErrorEntry{8710, "Record not found in the table '%s'"},
    ErrorEntry{8711, "End of blob data in the table '%s' reached prematurely"},
    ErrorEntry{8961, "Header information corrupt in the table '%s'"},
    ErrorEntry{8962, "Data record buffers corrupt in the table '%s'"},
    ErrorEntry{8963, "BLOB block buffers corrupt in the table '%s'"},
    ErrorEntry{8965, "Index page buffers corrupt in the table '%s'"},
    ErrorEntry{9217, "Error reading from the table '%s'"},
    ErrorEntry{9218, "Error writing to the table '%s'"},
    ErrorEntry{9220, "Cannot delete the table '%s'"},
    ErrorEntry{9221, "Error accessing header information for the table '%s'"},
    ErrorEntry{9477, "Maximum record size exceeded in the table '%s'"},
    ErrorEntry{9479, "The table '%s' is full and cannot contain any more data"},
    ErrorEntry{9482, "Too many filters defined for the table '%s'"},
    ErrorEntry{9487, "Maximum or minimum limits on number of indexes or fields in an index exceeded in the table '%s'"},
    ErrorEntry{9492, "Maximum or minimum limits on number of fields, auto-increment field value, or field size exceeded in the table '%s'"},
    ErrorEntry{9494, "Too many blobs opened in the table '%s'"},
    ErrorEntry{9498, "Too many blob fields or invalid blob block size specified for the table '%s'"},
    ErrorEntry{9729, "Duplicate key found in the index '%s' of the table '%s'"},
    ErrorEntry{9730, "The value for the field '%s' in the table '%s' is below the minimum allowable value"},
    ErrorEntry{9731, "The value for the field '%s' in the table '%s' is above the maximum allowable value"},
    ErrorEntry{9732, "A value must be provided for the field '%s' in the table '%s'"},
    ErrorEntry{9985, "Invalid field number or name '%s' specified for the table '%s'"},
    ErrorEntry{9993, "A primary index is already defined for the table '%s' and cannot be added again"},
    ErrorEntry{9998, "Invalid blob offset into the table '%s' specified"},
    ErrorEntry{10000, "Invalid field definition specified for the field '%s' in the table '%s'"},
    ErrorEntry{10006, "Invalid default, min or max validity check, or expression specified for the field '%s' in the table '%s'"},
    ErrorEntry{10010, "The secondary index name is missing or not specified for the table '%s'"},
    ErrorEntry{10015, "Password provided for the table '%s' is invalid"},
    ErrorEntry{10022, "Invalid secondary index name '%s' specified for the table '%s'"},
    ErrorEntry{10023, "Invalid field number '%s' specified in the index '%s' for the table '%s'"},
    ErrorEntry{10026, "Invalid key size specified in the index '%s' for the table '%s'"},
    ErrorEntry{10027, "The secondary index '%s' already exists for the table '%s'"},
    ErrorEntry{10029, "Invalid blob length in the table '%s'"},
    ErrorEntry{10030, "Invalid blob handle for the table '%s' specified"},
    ErrorEntry{10031, "The table '%s' is already in use"},
    ErrorEntry{10038, "Invalid or duplicate field name '%s' specified for the table '%s'"},
    ErrorEntry{10050, "Invalid filter handle specified for the table '%s'"},
    ErrorEntry{10051, "Filter error for the table '%s' - %s"},
    ErrorEntry{10055, "The primary index cannot be removed from the table '%s'"},
    ErrorEntry{10241, "The table '%s' is already locked by another user"},
    ErrorEntry{10242, "Cannot unlock table or record in the table '%s'"},
    ErrorEntry{10249, "General lock failure with the table '%s'"},
    ErrorEntry{10253, "The table '%s' must be opened exclusively"},
    ErrorEntry{10258, "Record in the table '%s' is in use by another user"},
    ErrorEntry{10498, "Insufficient rights to the table '%s', a password is required"},
    ErrorEntry{10753, "Invalid blob field '%s' specified for the table '%s'"},
    ErrorEntry{10758, "The database engine is not initialized"},
    ErrorEntry{10759, "Table is not in edit or insert mode."},
    ErrorEntry{11010, "Table '%s' does not exist"},
    ErrorEntry{11012, "Too many operating system files open while attempting to open the table '%s'"},
    ErrorEntry{11013, "Access denied to table '%s'"},
    ErrorEntry{11014, "Invalid operating system file handle for the table '%s'"},
    ErrorEntry{11016, "There is insufficient operating system memory available for the current operation"},
    ErrorEntry{11017, "Invalid length for the in-memory table '%s'"},
    ErrorEntry{11023, "Access denied to logical operating system device for the table '%s'"},
    ErrorEntry{11025, "The table '%s' has been moved"},
    ErrorEntry{11047, "An unknown operating system error %s occurred with the table '%s'"},
    ErrorEntry{11949, "SQL error - %s"},
    ErrorEntry{12035, "The table '%s' is not the correct version"},
    ErrorEntry{12292, "Invalid field '%s' specified for the index '%s' in the table '%s'"},
    ErrorEntry{13060, "The table '%s' already exists"},
    ErrorEntry{15001, "Error compressing data"},
    ErrorEntry{15002, "Error uncompressing data"},
    ErrorEntry{15878, "The language driver for the table '%s' is not available or installed"},
};

// Compilation fails if an entry is placed out of order, since the lower_bound search in ErrorText
// gives wrong answers on an unsorted table.
static_assert(std::is_sorted(kErrors.begin(), kErrors.end(),
                             [](const ErrorEntry& a, const ErrorEntry& b) { return a.code < b.code; }));

std::string Message(int code, const std::vector<std::string>& args) {
    // Code 11010 with {"Orders"} gives "Engine Error # 11010 Table 'Orders' does not exist".
    return "Engine Error # " + std::to_string(code) + " " + FormatErrorText(code, args);
}

}  // namespace

std::string_view ErrorText(int code) {
    // Finds the first entry whose code is not below the one asked for; when that entry's code
    // differs or none is left, the code is unknown and an empty view is returned.
    auto it = std::lower_bound(kErrors.begin(), kErrors.end(), code,
                               [](const ErrorEntry& e, int c) { return e.code < c; });
    return it != kErrors.end() && it->code == code ? it->text : std::string_view{};
}

std::string FormatErrorText(int code, const std::vector<std::string>& args) {
    std::string_view text = ErrorText(code);
    std::string out;
    size_t next_arg = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only "%s" is replaced; any other '%' is copied as it stands. A missing argument leaves
        // its place empty but still advances next_arg, and surplus arguments are ignored: 10051
        // with {"T"} gives "Filter error for the table 'T' - ".
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 's') {
            if (next_arg < args.size()) out += args[next_arg];
            ++next_arg;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

EEngineError::EEngineError(int code, const std::vector<std::string>& args)
    : std::runtime_error(Message(code, args)), code_(code) {}

// The detail goes after the formatted message and " - ", for text the templates have no place for.
EEngineError::EEngineError(int code, const std::vector<std::string>& args, const std::string& detail)
    : std::runtime_error(Message(code, args) + " - " + detail), code_(code) {}

}  // namespace engine
