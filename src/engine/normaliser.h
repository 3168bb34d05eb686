#pragma once

#include "document/item_table.h"

#include <array>
#include <cstdint>
#include <string>

namespace zel {

// The 138 fields of one row, field n at index n - 1.
using RowValues = std::array<Value, kFields>;

// The attributes of a function item that the normaliser stores beside the
// expression.
struct FunctionAttributes {
    std::int16_t hidden = 0;
    float colour = 0;
    std::int16_t width = 0;
    std::string xMaxText = "----";
    std::string xMinText = "----";
    float a = 0;  // the user constant a
};

// The normaliser: reads the school notation of a function ('2x^2-3sinx+pi'),
// inserts the implicit multiplications, rejects what it cannot accept,
// replaces pi, e and a by parenthesised numbers and classifies the
// function. Writes fields 1-11, the token fields and the display text 138
// of `row`; on a rejection the row is cleared (field 1 a 16-bit 0, every
// other field an empty text). The expression is expected stripped of
// surrounding blanks and in lower case. Fields after the last token keep
// what they held.
void normaliseFunction(RowValues& row, const FunctionAttributes& attributes, const std::string& expression);

// The same on row `row` (1..128) of the item table. Field 1 of the row
// tells the verdict: 1 accepted, 0 rejected. reserved1 and reserved2 are
// not read.
void ParseFunc(ItemTable& table, int row, std::int16_t hidden, float colour, std::int16_t width,
               const std::string& xMaxText, const std::string& xMinText, const std::string& reserved1,
               const std::string& reserved2, float a, const std::string& expression);

// Every field of the row an empty text, then field 1 a 16-bit 0.
void ClearRow(RowValues& row);
void ClearRow(ItemTable& table, int row);

// The constant texts the normaliser writes for pi and e.
inline constexpr const char* kPiText = "(3.14159265358979)";
inline constexpr const char* kEText = "(2.71828182845905)";

// The largest number of tokens an expression may have (fields 11 to 137).
inline constexpr int kMaxTokens = 127;

}  // namespace zel
