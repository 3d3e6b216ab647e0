/*
 * Builds a JSON object as text, one member at a time. The typed methods turn their value into JSON
 * and pass it to `add`, which alone appends to `members_` and returns the object so that calls can
 * be chained. Keys are not compared, so adding one twice writes it twice.
 */
#include "shell/json_writer.h"

#include <cmath>
#include <cstdio>

namespace vespra::shell {

std::string json_quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        // Without the cast, bytes from 0x80 up are negative where char is signed and would pass
        // the `u < 0x20` test, breaking UTF-8 text.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (u < 0x20 || u == 0x7f) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", u);
            out += esc;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

JsonObject& JsonObject::number(std::string_view key, double value, const char* printf_format) {
    if (!std::isfinite(value)) return null(key);
    if (value == 0.0) value = 0.0;  // -0 prints as 0
    char buf[64];
    // The format must print something, as `front` below reads the first character, and at most 63
    // characters are kept.
    std::snprintf(buf, sizeof buf, printf_format, value);
    // A format with few decimals can still round a small negative value to "-0.000".
    std::string text = buf;
    // Drops the sign only if nothing but zeros is printed: -0.0004 with "%.3f" gives "-0.000" and
    // becomes "0.000", while "-0.050" keeps its sign.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return add(key, text);
}

JsonObject& JsonObject::integer(std::string_view key, long value) { return add(key, std::to_string(value)); }

JsonObject& JsonObject::string(std::string_view key, std::string_view value) { return add(key, json_quoted(value)); }

JsonObject& JsonObject::boolean(std::string_view key, bool value) { return add(key, value ? "true" : "false"); }

JsonObject& JsonObject::null(std::string_view key) { return add(key, "null"); }

JsonObject& JsonObject::strings(std::string_view key, const std::vector<std::string>& values) {
    std::string array = "[";
    for (std::size_t i = 0; i < values.size(); ++i) array += (i == 0 ? "" : ", ") + json_quoted(values[i]);
    return add(key, array + "]");
}

// Inserted without escaping or checking, so the caller must pass one complete JSON value.
JsonObject& JsonObject::raw(std::string_view key, std::string_view json) { return add(key, std::string(json)); }

JsonObject& JsonObject::add(std::string_view key, const std::string& value) {
    if (!members_.empty()) members_ += ", ";
    members_ += json_quoted(key);
    members_ += ": ";
    members_ += value;
    return *this;
}

}  // namespace vespra::shell
