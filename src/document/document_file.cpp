#include "document/document_file.h"
#include "document/item_fields.h"

#include "core/number_text.h"
#include "document/area_row.h"
#include "document/following_items.h"
#include "document/function_row.h"
#include "engine/normaliser.h"
#include "fileio/atomic_write.h"
#include "fileio/error_reason.h"
#include "fileio/safe_read.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace zel {

namespace {

constexpr std::string_view kEol = "\r\n";

template <typename T>
std::string shortestFixed(T v)
{
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string();
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimBlanks(std::string_view s)
{
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The one number scanner of the program reads every number of the file:
// optional sign, digits with at most one point, optional exponent; a number
// too small for its type reads as zero, one too large is refused.
bool isDecimalNumber(std::string_view s)
{
    return !s.empty() && scanNumber(s).length == s.size();
}

template <typename T>
std::optional<T> toNumber(std::string_view s)
{
    const std::optional<double> d = exactNumber(s);
    if (!d) return std::nullopt;
    const T v = static_cast<T>(*d);
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

bool isWhole(double v, double lo, double hi) { return v == std::floor(v) && v >= lo && v <= hi; }

// One line of the file, classified.
struct RawValue {
    enum class Form { Nothing, Text, Number, Bad } form = Form::Bad;
    std::string_view body;  // the text between the quotes, or the number
};

RawValue classify(std::string_view line)
{
    const std::string_view t = trimBlanks(line);
    if (t.empty()) return {RawValue::Form::Nothing, {}};
    if (t.front() == '"') {
        if (t.size() >= 2 && t.back() == '"') return {RawValue::Form::Text, t.substr(1, t.size() - 2)};
        return {RawValue::Form::Bad, {}};
    }
    if (isDecimalNumber(t)) return {RawValue::Form::Number, t};
    return {RawValue::Form::Bad, {}};
}

// The number of a raw value in the tag of its field; a number that the
// field's tag cannot hold exactly (a fraction in a 16-bit field, say) is
// kept as a double.
std::optional<Value> numberValue(std::string_view number, Value::Tag tag)
{
    if (tag == Value::Tag::Single) {
        if (const auto f = toNumber<float>(number)) return Value::single(*f);
    }
    const auto d = toNumber<double>(number);
    if (!d) return std::nullopt;
    if (tag == Value::Tag::Int16 && isWhole(*d, -32768, 32767))
        return Value::int16(static_cast<std::int16_t>(*d));
    if (tag == Value::Tag::Int32 && isWhole(*d, -2147483648.0, 2147483647.0))
        return Value::int32(static_cast<std::int32_t>(*d));
    return Value::real(*d);
}

class LineReader {
public:
    explicit LineReader(std::string_view bytes) : rest_(bytes) {}

    // The next line without its line end; nullopt at the end of the bytes.
    std::optional<std::string_view> next()
    {
        if (rest_.empty()) return std::nullopt;
        ++number_;
        const std::size_t nl = rest_.find('\n');
        std::string_view line = rest_.substr(0, nl);
        rest_ = nl == std::string_view::npos ? std::string_view() : rest_.substr(nl + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return line;
    }
    int number() const { return number_; }
    bool atEnd() const { return rest_.empty(); }

private:
    std::string_view rest_;
    int number_ = 0;
};

DocumentResult failure(DocumentError e, int line, std::string message)
{
    return {e, line, std::move(message)};
}

std::string atLine(int line) { return "第 " + std::to_string(line) + " 行"; }

// A function item read from a file obeys the limits of a typed one: its
// display text is an expression the normaliser accepts (which caps it at
// kMaxTokens tokens), its token count is within that cap, and its evaluator
// text is no longer than a typed expression of that text can make and is
// a reading of the display text, so the curve drawn is the one its legend
// names.
DocumentResult checkFunctionLimits(const ItemTable& table, int row, const std::vector<int>& lineOf)
{
    const std::optional<double> tokens = table.at(row, field::TokenCount).numeric();
    if (!tokens || *tokens < 1 || *tokens > kMaxTokens)
        return failure(DocumentError::BadExpression, lineOf[field::TokenCount],
                       atLine(lineOf[field::TokenCount]) + "的记号个数不正确（应为 1 到 " +
                           std::to_string(kMaxTokens) + "）。");

    std::string display = table.at(row, field::Text).displayText();
    std::transform(display.begin(), display.end(), display.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    RowValues typed;
    for (Value& v : typed) v = Value::text({});
    FunctionAttributes attributes;
    attributes.a = static_cast<float>(table.constA(row));
    normaliseFunction(typed, attributes, display);
    if (!(typed[field::Used - 1].number() >= 1))
        return failure(DocumentError::BadExpression, lineOf[field::Text],
                       atLine(lineOf[field::Text]) + "的函数表达式无法识别，或超过了输入时允许的 " +
                           std::to_string(kMaxTokens) + " 个记号。");

    // The evaluator text may differ from the one the display text gives now
    // (number forms), but never by much.
    const std::size_t typedLength = typed[field::Expression - 1].displayText().size();
    if (table.at(row, field::Expression).displayText().size() > 2 * typedLength + 64)
        return failure(DocumentError::BadExpression, lineOf[field::Expression],
                       atLine(lineOf[field::Expression]) + "的表达式比它的显示文本长得多，超出了输入时的限制。");

    // The function drawn is the one shown: the evaluator text is a reading
    // of the display text, today's or the earlier one.
    if (!evaluatorMatchesDisplay(table.at(row, field::Expression), display, attributes.a))
        return failure(DocumentError::BadExpression, lineOf[field::Expression],
                       atLine(lineOf[field::Expression]) + "的表达式与第 " + std::to_string(lineOf[field::Text]) +
                           " 行的显示文本不是同一个函数。");
    return {};
}

}  // namespace

std::string writtenForm(const Value& v)
{
    switch (v.tag()) {
    case Value::Tag::Empty: return {};
    case Value::Tag::Text: {
        std::string t = v.textValue();
        for (char& c : t)
            if (c == '\r' || c == '\n') c = ' ';
        return "\"" + t + "\"";
    }
    case Value::Tag::Int16:
    case Value::Tag::Int32: return std::to_string(static_cast<long long>(v.number()));
    case Value::Tag::Single: {
        const float f = static_cast<float>(v.number());
        return std::isfinite(f) ? shortestFixed(f) : std::string();
    }
    case Value::Tag::Double: {
        const double d = v.number();
        return std::isfinite(d) ? shortestFixed(d) : std::string();
    }
    }
    return {};
}

Value::Tag numberTagOf(ItemKind kind, int f)
{
    using T = Value::Tag;
    if (f == field::Used || f == field::Hide || f == field::Kind) return T::Int16;
    if (kind == ItemKind::Tangent && (f == field::TangentOf || f == field::TangentShape)) return T::Int16;
    if (kind == ItemKind::AreaRegion && (f == field::AreaFirstItem || f == field::AreaSecondItem)) return T::Int16;
    if (isConicKind(kind) || kind == ItemKind::Polyline || kind == ItemKind::AreaRegion || kind == ItemKind::Point ||
        kind == ItemKind::Tangent) {
        if (f == field::Color) return T::Int32;
        if (f == field::DrawWidth) return T::Double;
        if (isConicKind(kind) && f == field::ConicR) return T::Single;
        if (isConicKind(kind) && (f == field::ConicGuides || f == field::ConicVertexMarks)) return T::Int16;
        return T::Double;
    }
    // Function items (and the layout a row of unknown kind is read with).
    if (f == field::Color || f == field::ConstA) return T::Single;
    if (f == field::DrawWidth || f == field::Reserved9 || f == field::TokenCount) return T::Int16;
    return T::Double;
}

std::string documentText(const ItemTable& table)
{
    std::string out;
    const int n = table.count();
    out += std::to_string(n);
    out += kEol;
    out += kEol;
    for (int row = 1; row <= n; ++row) {
        for (int f = 1; f <= kFields; ++f) {
            out += writtenForm(table.at(row, f));
            out += kEol;
        }
        out += kEol;
    }
    return out;
}

DocumentResult readDocument(std::string_view bytes, ItemTable& table, KnownKinds knows)
{
    LineReader reader(bytes);
    const auto nextLine = [&reader](std::string_view& line, DocumentResult& err) {
        const auto l = reader.next();
        if (!l) {
            err = failure(DocumentError::Truncated, reader.number() + 1,
                          "文件不完整：" + atLine(reader.number() + 1) + "缺失。");
            return false;
        }
        if (l->size() > kMaxLineLength) {
            err = failure(DocumentError::LineTooLong, reader.number(), atLine(reader.number()) + "太长。");
            return false;
        }
        line = *l;
        return true;
    };

    DocumentResult err;
    std::string_view line;

    // Line 1: the item count.
    if (!nextLine(line, err)) return err;
    const RawValue countValue = classify(line);
    const std::optional<double> n =
        countValue.form == RawValue::Form::Number ? toNumber<double>(countValue.body) : std::nullopt;
    if (!n || !isWhole(*n, 0, kRows))
        return failure(DocumentError::BadCount, 1, atLine(1) + "的函数个数不正确（应为 0 到 128 的整数）。");
    const int count = static_cast<int>(*n);

    // Line 2: one value, read and discarded (it is empty in every file
    // written). The final empty line of a file may lack its line end, and
    // so be missing.
    if (reader.atEnd() && count == 0) {
        table.clearAll();
        return {};
    }
    if (!nextLine(line, err)) return err;
    if (classify(line).form == RawValue::Form::Bad)
        return failure(DocumentError::BadValue, 2, atLine(2) + "不是一个有效的值。");

    ItemTable fresh;
    fresh.clearAll();
    std::vector<RawValue> raw(kFields + 1);
    std::vector<int> lineOf(kFields + 1);
    for (int row = 1; row <= count; ++row) {
        for (int f = 1; f <= kFields; ++f) {
            if (!nextLine(line, err)) return err;
            raw[f] = classify(line);
            lineOf[f] = reader.number();
            if (raw[f].form == RawValue::Form::Bad)
                return failure(DocumentError::BadValue, lineOf[f], atLine(lineOf[f]) + "不是一个有效的值。");
        }
        if (row == count && reader.atEnd()) line = {};
        else if (!nextLine(line, err)) return err;
        if (!trimBlanks(line).empty())
            return failure(DocumentError::MissingItemEnd, reader.number(),
                           atLine(reader.number()) + "应为空行（第 " + std::to_string(row) + " 个函数的结束）。");

        // The attributes every reader takes as numbers must be numbers.
        const auto attribute = [&](int f, double lo, double hi) -> std::optional<double> {
            if (raw[f].form != RawValue::Form::Number) return std::nullopt;
            const auto v = toNumber<double>(raw[f].body);
            if (!v || !isWhole(*v, lo, hi)) return std::nullopt;
            return v;
        };
        const auto badAttribute = [&](int f, const char* what) {
            return failure(DocumentError::BadAttribute, lineOf[f],
                           atLine(lineOf[f]) + "的" + what + "不是有效的数。");
        };
        const auto kind = attribute(field::Kind, -32768, 32767);
        if (!kind || !knows(static_cast<ItemKind>(static_cast<int>(*kind)))) return badAttribute(field::Kind, "类型");
        if (!attribute(field::Used, -32768, 32767)) return badAttribute(field::Used, "使用标志");
        if (!attribute(field::Hide, -32768, 32767)) return badAttribute(field::Hide, "隐藏标志");
        if (!attribute(field::Color, 0, 16777215)) return badAttribute(field::Color, "颜色");

        for (int f = 1; f <= kFields; ++f) {
            ItemTable::FieldRef target = fresh.at(row, f);
            switch (raw[f].form) {
            case RawValue::Form::Nothing: target = Value(); break;
            case RawValue::Form::Text: target = Value::text(std::string(raw[f].body)); break;
            case RawValue::Form::Number: {
                auto v = numberValue(raw[f].body, numberTagOf(static_cast<ItemKind>(static_cast<int>(*kind)), f));
                if (!v)
                    return failure(DocumentError::BadValue, lineOf[f],
                                   atLine(lineOf[f]) + "的数超出范围。");
                target = std::move(*v);
                break;
            }
            case RawValue::Form::Bad: break;
            }
        }
        if (isFunctionKind(static_cast<ItemKind>(static_cast<int>(*kind)))) {
            DocumentResult limits = checkFunctionLimits(fresh, row, lineOf);
            if (!limits.ok()) return limits;
        }
        if (static_cast<int>(*kind) == kindNumber(ItemKind::AreaRegion)) {
            int bad = 0;
            if (!areaRowReadable(fresh, row, bad))
                return failure(DocumentError::BadValue, lineOf[bad], atLine(lineOf[bad]) + "的面积数据不正确。");
        }
        fresh.appendItemLine();
    }
    // Tangents and areas name the function items they follow; these are
    // checked once every row is in, and what they draw is derived anew from
    // the functions rather than taken from the file. A reader that knows
    // areas but not that they follow functions takes an area row for the
    // area as stored (its references are in fields it neither checks nor
    // needs) and may save it again after deleting or editing items without
    // renumbering them: such an area is read as stored, not refused. A
    // tangent row no such reader can open; a bad reference there is refused.
    for (int row = 1; row <= count; ++row) {
        dropStaleAreaReferences(fresh, row);
        int bad = 0;
        std::string why;
        if (!followedItemsValid(fresh, row, bad, why)) {
            const int line = 2 + (row - 1) * (kFields + 1) + bad;
            return failure(DocumentError::BadReference, line, atLine(line) + "：" + why + "。");
        }
    }
    refreshAllFollowers(fresh);
    table = std::move(fresh);
    return {};
}

DocumentResult loadDocument(const std::filesystem::path& path, ItemTable& table)
{
    const std::string name = path.string();
    const SafeReadResult file = readRegularFile(path, kMaxDocumentBytes);
    switch (file.error) {
    case SafeReadResult::Error::None: break;
    case SafeReadResult::Error::TooLarge:
        return failure(DocumentError::TooLarge, 0, "文件 " + name + " 太大，不是函数图像文件。");
    case SafeReadResult::Error::CannotRead:
        return failure(DocumentError::CannotRead, 0, "无法读取文件 " + name + "：" + readFailureReason(file) + "。");
    default:
        return failure(DocumentError::CannotOpen, 0, "无法打开文件 " + name + "：" + readFailureReason(file) + "。");
    }
    DocumentResult r = readDocument(file.bytes, table);
    if (!r.ok()) r.message = "文件 " + name + " " + r.message;
    return r;
}

DocumentResult saveDocument(const ItemTable& table, const std::filesystem::path& path)
{
    const AtomicWriteResult written = writeFileAtomically(path, documentText(table));
    if (written.ok()) return {};
    return failure(DocumentError::CannotWrite, 0, writeFailureMessage(path.string(), written.systemError));
}

}  // namespace zel
