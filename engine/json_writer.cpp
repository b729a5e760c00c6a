/*
 * Appends JSON straight to one string, without building a document first. Values and keys go
 * through separate(), which decides on the comma from two pieces of state: a stack with one flag
 * for each open object or array, and a mark that a key was just written. The caller must close
 * what it opens and write a key before each value in an object, as nothing here checks it.
 */
#include "engine/json_writer.h"

#include "engine/engine_internal.h"

#include <charconv>
#include <cmath>

namespace kelvor::engine {

// For {"a":1,"b":2}, key a finds the flag false and sets it, 1 only clears _afterKey, and key b
// finds the flag true and writes the comma. At the top level the stack is empty and no comma is
// written.
void JsonWriter::separate()
{
    if (_afterKey) {
        _afterKey = false;
        return;
    }
    if (!_hasElement.empty()) {
        if (_hasElement.back())
            _out += ',';
        _hasElement.back() = true;
    }
}

void JsonWriter::beginObject()
{
    separate();
    _out += '{';
    _hasElement.push_back(false);
}

void JsonWriter::endObject()
{
    _out += '}';
    // Popping an empty stack is undefined, so this needs a matching beginObject. The parent's flag
    // was already set when the object began.
    _hasElement.pop_back();
}

void JsonWriter::beginArray()
{
    separate();
    _out += '[';
    _hasElement.push_back(false);
}

void JsonWriter::endArray()
{
    _out += ']';
    _hasElement.pop_back();
}

void JsonWriter::key(std::string_view name)
{
    separate();
    appendEscaped(_out, name);
    _out += ':';
    _afterKey = true;
}

void JsonWriter::string(std::string_view text)
{
    separate();
    appendEscaped(_out, text);
}

void JsonWriter::integer(std::int64_t value)
{
    separate();
    // The longest 64-bit values take 20 characters, sign included, so the conversion cannot run
    // out of room.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    _out.append(buffer, result.ptr);
}

void JsonWriter::unsignedInteger(std::uint64_t value)
{
    separate();
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    _out.append(buffer, result.ptr);
}

void JsonWriter::number(double value)
{
    separate();
    // JSON has no NaN or infinity, so these are written as 0.
    if (!std::isfinite(value))
        value = 0;
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    _out.append(buffer, result.ptr);
}

void JsonWriter::boolean(bool value)
{
    separate();
    _out += value ? "true" : "false";
}

// The text is added unchecked and must be one complete JSON value.
void JsonWriter::raw(std::string_view json)
{
    separate();
    _out += json;
}

// Hands out the buffer with any comma already written. The caller must append exactly one value
// before using the writer again, or the output is broken.
std::string& JsonWriter::rawValue()
{
    separate();
    return _out;
}

void JsonWriter::appendEscaped(std::string& out, std::string_view text)
{
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    std::size_t at = 0;
    while (at < text.size()) {
        // Copy the longest run that needs no attention in one go.
        std::size_t run = at;
        while (run < text.size()) {
            // As a signed char, a byte from 0x80 up would be negative and pass for a control
            // character.
            const auto c = static_cast<unsigned char>(text[run]);
            if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80)
                break;
            ++run;
        }
        out.append(text.data() + at, run - at);
        at = run;
        if (at >= text.size())
            break;
        const auto c = static_cast<unsigned char>(text[at]);
        if (c >= 0x80) {
            const std::size_t length = utf8SequenceLength(text, at);
            if (length == 0) {
                // Each byte that starts no valid sequence becomes U+FFFD, and reading resumes at
                // the next byte, so the output stays valid UTF-8.
                out += "\xEF\xBF\xBD";
                ++at;
            } else {
                out.append(text.data() + at, length);
                at += length;
            }
            continue;
        }
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
        ++at;
    }
    out += '"';
}

} // namespace kelvor::engine
