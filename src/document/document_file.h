#pragma once

#include "document/item_table.h"
#include "document/value.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zel {

// The document file (".qv", also the recovery file "temp.qv"): the item
// count, an empty line, then per item its 138 field values one per line and
// an empty line; lines end in CR LF.

// The recovery file, in the working directory: the drawing as it stands,
// rewritten after every change and deleted on a normal exit.
inline constexpr const char* kRecoveryFileName = "temp.qv";

enum class DocumentError {
    None,
    CannotOpen,      // missing, not a regular file (a folder, a device, a FIFO)
    CannotRead,      // a read error
    TooLarge,        // far larger than any drawing
    LineTooLong,     // a line longer than any value can be
    Truncated,       // the file ends before the last item is complete
    BadCount,        // line 1 is not a whole number from 0 to 128
    BadValue,        // a line that is not one value (number, quoted text or nothing)
    BadAttribute,    // a used flag, hidden flag, colour or kind that is not a valid number
    MissingItemEnd,  // the line after field 138 of an item is not empty
    BadExpression,   // a function beyond what typing may store (unreadable, too many tokens, too long)
    BadReference,    // a tangent or area that does not name a function item before it, or its x0 or ends have no value
    CannotWrite,     // the file or its temporary file could not be written
};

struct DocumentResult {
    DocumentError error = DocumentError::None;
    int line = 0;          // the line (1-based) where reading stopped; 0 when none
    std::string message;   // a text the caller can show to the user
    bool ok() const { return error == DocumentError::None; }
    explicit operator bool() const { return ok(); }
};

// Files larger than this are refused before reading; lines longer than
// kMaxLineLength bytes are refused while reading.
constexpr std::size_t kMaxDocumentBytes = 16u << 20;
constexpr std::size_t kMaxLineLength = 64u << 10;

// The written form of one value, without the line end: empty as nothing, a
// text between double quotes (line breaks inside it become blanks so the
// value stays on its line), integers as decimal digits, floats as plain
// decimals with the fewest digits that read back to the same value (whole
// values without a point). A float that is not finite is written as nothing.
std::string writtenForm(const Value& v);

// The tag a number read from the file takes in field `fieldNo` of an item of
// `kind` (a kind outside the known kinds uses the function layout).
Value::Tag numberTagOf(ItemKind kind, int fieldNo);

// The whole document text of the table's items (CR LF line ends).
std::string documentText(const ItemTable& table);

// The kinds a reader accepts. A row of any other kind refuses the whole
// file ("第 N 行的类型不是有效的数。"), which is how a reader that knows
// fewer kinds than the writer turns such a drawing down: a reader that
// does not know tangent items (kind 51) refuses a drawing that holds one at
// the line of its kind.
using KnownKinds = bool (*)(ItemKind);

// Reads a document from its bytes (CR LF or LF line ends). On success the
// table is replaced by the drawing read (every other row cleared, one list
// line per item); on failure the table is left untouched. `knows` is the
// set of kinds accepted: every kind of this program unless another set is
// given (tests read as an earlier reader would).
DocumentResult readDocument(std::string_view bytes, ItemTable& table, KnownKinds knows = isKnownKind);

// Writes the table's items to the file atomically: a temporary file in the
// same folder is written completely and then renamed over the target, so
// on any failure the old file stays as it was. A symbolic link is saved
// through (its target replaced, the link kept).
DocumentResult saveDocument(const ItemTable& table, const std::filesystem::path& path);

// Reads the file with readDocument; the table is replaced only on success.
// Only a regular file of at most kMaxDocumentBytes is opened, and opening
// never blocks (a FIFO or a device is refused before anything is read).
DocumentResult loadDocument(const std::filesystem::path& path, ItemTable& table);

}  // namespace zel
