#pragma once

// A small streaming writer for compact JSON, used for the snapshot: it appends straight to one
// string instead of building a document tree first. Strings are written as valid UTF-8 whatever
// they hold: an ill-formed byte becomes U+FFFD, so text from libtorrent or from peers can never
// make the document unreadable or the writer fail.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvor::engine {

class JsonWriter {
public:
    explicit JsonWriter(std::string& out) : _out(out) {}

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();

    // Inside an object: the key of the next value.
    void key(std::string_view name);

    void string(std::string_view text);
    void integer(std::int64_t value);
    void unsignedInteger(std::uint64_t value);
    // Shortest text that reads back as the same double; a value that is not finite is written as 0,
    // since JSON has no spelling for it.
    void number(double value);
    void boolean(bool value);

    // key() followed by the value; named apart so that a string literal never turns into a boolean.
    void textField(std::string_view name, std::string_view text) {
        key(name);
        string(text);
    }
    void integerField(std::string_view name, std::int64_t value) {
        key(name);
        integer(value);
    }
    void numberField(std::string_view name, double value) {
        key(name);
        number(value);
    }
    void booleanField(std::string_view name, bool value) {
        key(name);
        boolean(value);
    }

    // Appends already serialised JSON as the next value (for parts written elsewhere).
    void raw(std::string_view json);
    // The output, positioned for the next value, for a caller that appends that value itself.
    std::string& rawValue();

    // `text` as a JSON string, quotes included; malformed UTF-8 becomes U+FFFD.
    static void appendEscaped(std::string& out, std::string_view text);

private:
    void separate();

    std::string& _out;
    std::vector<bool> _hasElement; // per open container: whether a comma is due
    bool _afterKey = false;
};

} // namespace kelvor::engine
