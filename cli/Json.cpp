// SPDX-License-Identifier: MIT
#include "Json.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace tlx27nctl {
namespace {

// Length of the valid UTF-8 sequence at the start of `s`, 0 when it is not valid (overlong
// forms, surrogates and code points above U+10FFFF are not valid).
std::size_t Utf8Length(std::string_view s) {
    // `s` must not be empty. The lead byte gives the length and the top bits of the code point: E2
    // 82 AC yields 0x2, then 0x82, then 0x20AC.
    const auto b0 = static_cast<unsigned char>(s[0]);
    std::size_t n = 0;
    uint32_t cp = 0;
    if (b0 < 0x80) {
        return 1;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2;
        cp = b0 & 0x1Fu;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3;
        cp = b0 & 0x0Fu;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4;
        cp = b0 & 0x07u;
    } else {
        return 0;
    }
    if (s.size() < n) {
        return 0;
    }
    for (std::size_t i = 1; i < n; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80) {
            return 0;
        }
        cp = (cp << 6) | (b & 0x3Fu);
    }
    // The lead byte alone cannot rule these out: E0 80 80 decodes to 0, and F4 90 80 80 to
    // 0x110000.
    const bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
    const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    return overlong || surrogate || cp > 0x10FFFF ? 0 : n;
}

} // namespace

std::string JsonQuote(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    while (!text.empty()) {
        const auto c = static_cast<unsigned char>(text[0]);
        std::size_t used = 1;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20 || c == 0x7F) {
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
            } else if (c < 0x80) {
                out += static_cast<char>(c);
            } else if (const std::size_t n = Utf8Length(text); n != 0) {
                out.append(text.substr(0, n));
                used = n;
            } else {
                // Just one byte is consumed here, so a good character after a broken sequence
                // survives: E2 82 41 gives two replacements, then "A".
                out += "\\ufffd";
            }
        }
        text.remove_prefix(used);
    }
    out += '"';
    return out;
}

// Key has already placed the comma for its member, so the value after it just clears the flag.
// Otherwise the innermost container gets a comma from its second entry on, and at the top level a
// second value throws.
void JsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!hasMember_.empty()) {
        if (hasMember_.back()) {
            out_ += ',';
        }
        hasMember_.back() = true;
    } else if (!out_.empty()) {
        throw std::logic_error("JSON: a second value at the top level");
    }
}

void JsonWriter::Open(char bracket) {
    // The comma belongs to the enclosing container, so it must be settled before the new level is
    // pushed.
    BeforeValue();
    out_ += bracket;
    hasMember_.push_back(false);
}

void JsonWriter::Close(char bracket) {
    if (hasMember_.empty() || afterKey_) {
        throw std::logic_error("JSON: close without an open object or array");
    }
    hasMember_.pop_back();
    out_ += bracket;
}

JsonWriter& JsonWriter::BeginObject() {
    Open('{');
    return *this;
}
JsonWriter& JsonWriter::EndObject() {
    Close('}');
    return *this;
}
JsonWriter& JsonWriter::BeginArray() {
    Open('[');
    return *this;
}
JsonWriter& JsonWriter::EndArray() {
    Close(']');
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
    BeforeValue();
    out_ += JsonQuote(key);
    out_ += ':';
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view value) {
    BeforeValue();
    out_ += JsonQuote(value);
    return *this;
}

JsonWriter& JsonWriter::Int(int64_t value) {
    BeforeValue();
    out_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::Number(double value) {
    if (!std::isfinite(value)) {
        // Null calls BeforeValue itself; calling it here as well would put in a stray comma.
        return Null();
    }
    BeforeValue();
    char buf[32];
    // Gives the shortest text that reads back as the same double, with a '.' whatever the locale;
    // 32 characters are enough for it.
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    out_.append(buf, ec == std::errc{} ? end : buf);
    return *this;
}

JsonWriter& JsonWriter::Enumeration(int64_t value, std::string_view id, std::string_view name) {
    return BeginObject().Member("value", value).Member("id", id).Member("name", name).EndObject();
}

JsonWriter& JsonWriter::Enumeration(std::string_view id, std::string_view name) {
    return BeginObject().Member("id", id).Member("name", name).EndObject();
}

JsonWriter& JsonWriter::Bool(bool value) {
    BeforeValue();
    out_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Null() {
    BeforeValue();
    out_ += "null";
    return *this;
}

} // namespace tlx27nctl
