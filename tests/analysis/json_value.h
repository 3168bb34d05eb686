/*
 * Parses JSON text into a JsonValue tree by recursive descent. JsonReader holds a reference to the
 * text and a position; read parses one value and then requires that only blanks remain. Faults
 * never throw: they set the caller's ok flag false, and parsing stops at the first missing
 * separator, returning what was built so far. A JsonValue holds every kind's payload side by side,
 * and kind tells which one holds the value. Looking up an absent key yields a shared Null, so
 * chains such as v["a"]["b"] read as null, false, 0 or empty instead of failing.
 */
#pragma once

// A small reader of the JSON the analysis prints, for the tests: objects,
// arrays, strings (escapes \" and \\), numbers, true, false, null.

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct JsonValue {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text;
    std::vector<JsonValue> items;
    std::map<std::string, JsonValue> fields;

    bool isNull() const { return kind == Kind::Null; }
    const JsonValue& operator[](const std::string& key) const
    {
        // One function-local static serves every failed lookup; it lives for the whole program, so
        // returning a reference to it is sound.
        static const JsonValue missing;
        const auto it = fields.find(key);
        return it == fields.end() ? missing : it->second;
    }
    // Unlike operator[], this tells an absent key apart from a key that is present with a null
    // value.
    bool has(const std::string& key) const { return fields.count(key) != 0; }
};

class JsonReader {
public:
    explicit JsonReader(const std::string& text) : s_(text) {}

    // The value, or a Null with `ok` false on a fault.
    JsonValue read(bool& ok)
    {
        // ok starts true and is only ever set false, so a single fault anywhere survives the rest
        // of the parse.
        ok = true;
        JsonValue v = value(ok);
        blanks();
        // Text after the value fails the read, so "1 2" is refused.
        if (pos_ != s_.size()) ok = false;
        return v;
    }

private:
    void blanks()
    {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\n' || s_[pos_] == '\t' || s_[pos_] == '\r')) ++pos_;
    }
    // Blanks are skipped first, so whitespace is allowed before any punctuation.
    bool take(char c)
    {
        blanks();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool word(const char* w)
    {
        const std::string t(w);
        if (s_.compare(pos_, t.size(), t) != 0) return false;
        pos_ += t.size();
        return true;
    }
    std::string string(bool& ok)
    {
        std::string out;
        if (!take('"')) return ok = false, out;
        while (pos_ < s_.size() && s_[pos_] != '"') {
            if (s_[pos_] == '\\') ++pos_;
            if (pos_ < s_.size()) out += s_[pos_++];
        }
        if (!take('"')) ok = false;
        return out;
    }
    JsonValue value(bool& ok)
    {
        JsonValue v;
        blanks();
        // Input that ends where a value is expected, including empty input, is a fault.
        if (pos_ >= s_.size()) return ok = false, v;
        const char c = s_[pos_];
        if (c == '{') {
            ++pos_;
            v.kind = JsonValue::Kind::Object;
            if (take('}')) return v;
            do {
                const std::string key = string(ok);
                if (!take(':')) return ok = false, v;
                // A key that is repeated keeps its last value, since the assignment replaces the
                // earlier one.
                v.fields[key] = value(ok);
            } while (ok && take(','));
            if (!take('}')) ok = false;
        } else if (c == '[') {
            ++pos_;
            v.kind = JsonValue::Kind::Array;
            if (take(']')) return v;
            do v.items.push_back(value(ok));
            while (ok && take(','));
            if (!take(']')) ok = false;
        } else if (c == '"') {
            v.kind = JsonValue::Kind::String;
            v.text = string(ok);
        } else if (word("true") || word("false")) {
            v.kind = JsonValue::Kind::Bool;
            // word leaves pos_ just past the word, so its last two characters are "ue" for true
            // and "se" for false.
            v.boolean = s_[pos_ - 1] == 'e' && s_[pos_ - 2] == 'u';
        } else if (word("null")) {
        } else {
            char* end = nullptr;
            v.kind = JsonValue::Kind::Number;
            // If strtod converts nothing, end equals the start, the read fails, and pos_ stays
            // where it was.
            v.number = std::strtod(s_.c_str() + pos_, &end);
            if (end == s_.c_str() + pos_) ok = false;
            pos_ = static_cast<std::size_t>(end - s_.c_str());
        }
        return v;
    }

    // Only a reference is kept, so the string passed to the constructor must outlive the call to
    // read.
    const std::string& s_;
    std::size_t pos_ = 0;
};
