// The JSON that the command-line programs print for scripts: one object of members in the
// order they are added, strings escaped (quote, backslash and every control character),
// numbers that cannot be written in JSON (NaN, infinities) written as null, and -0 as 0.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vespra::shell {

// The JSON string literal of `text` (UTF-8 passed through).
std::string json_quoted(std::string_view text);

class JsonObject {
public:
    // A number with `printf_format` (one double conversion, default all 17 digits).
    JsonObject& number(std::string_view key, double value, const char* printf_format = "%.17g");
    JsonObject& integer(std::string_view key, long value);
    JsonObject& string(std::string_view key, std::string_view value);
    JsonObject& boolean(std::string_view key, bool value);
    JsonObject& null(std::string_view key);
    // An array of strings, each escaped as `string` escapes it.
    JsonObject& strings(std::string_view key, const std::vector<std::string>& values);
    // A value already written as JSON (a nested object).
    JsonObject& raw(std::string_view key, std::string_view json);
    bool empty() const { return members_.empty(); }
    // "{...}" with members separated by ", ".
    std::string text() const { return "{" + members_ + "}"; }

private:
    JsonObject& add(std::string_view key, const std::string& value);
    std::string members_;
};

}  // namespace vespra::shell
