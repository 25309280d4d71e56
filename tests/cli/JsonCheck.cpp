// SPDX-License-Identifier: MIT
#include "JsonCheck.h"

#include <cstdlib>

namespace clitest {
namespace {

// A recursive descent parser that turns one text into a tree of JsonValue. ParseJson makes a
// Parser and calls Document, which reads one value and then insists on the end of the text. Value
// looks at the first character and hands over to Object, Array, String, Number or a literal word,
// and Object and Array call Value again for what they hold. They share the cursor i_, which is not
// reset, so a Parser serves for one Document call. An error gives nullopt, which callers pass
// straight up.
class Parser {
public:
    explicit Parser(const std::string& text) : s_(text) {}

    std::optional<JsonValue> Document() {
        auto v = Value();
        Space();
        if (!v || i_ != s_.size()) {
            return std::nullopt;
        }
        return v;
    }

private:
    void Space() {
        while (i_ < s_.size() &&
               (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t')) {
            ++i_;
        }
    }
    // White space is skipped even when c does not follow, so after a failed call the cursor is on
    // the next token and the caller can try something else.
    bool Eat(char c) {
        Space();
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    // compare stops at the end of the text, so a cut-off "tru" is just unequal. What follows the
    // word is not checked here: in "truex" the x is left over and fails in the caller.
    bool Word(const char* w) {
        const std::string word = w;
        if (s_.compare(i_, word.size(), word) == 0) {
            i_ += word.size();
            return true;
        }
        return false;
    }

    std::optional<JsonValue> Value() {
        Space();
        // The outermost value has depth 1, so 64 nested values pass and the 65th fails before deep
        // input can exhaust the stack. depth_ is not lowered on this path, as a failure ends the
        // parse.
        if (i_ >= s_.size() || ++depth_ > 64) {
            return std::nullopt;
        }
        std::optional<JsonValue> v;
        const char c = s_[i_];
        if (c == '{') {
            v = Object();
        } else if (c == '[') {
            v = Array();
        } else if (c == '"') {
            if (auto str = String()) {
                v = JsonValue{*str};
            }
        } else if (Word("true")) {
            v = JsonValue{true};
        } else if (Word("false")) {
            v = JsonValue{false};
        } else if (Word("null")) {
            v = JsonValue{nullptr};
        } else {
            v = Number();
        }
        --depth_;
        return v;
    }

    // The grammar is checked by hand because strtod would also take forms that JSON forbids, such
    // as .5, +1, 0x10 and inf.
    std::optional<JsonValue> Number() {
        const std::size_t start = i_;
        auto digits = [&] {
            const std::size_t from = i_;
            while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') {
                ++i_;
            }
            return i_ > from;
        };
        if (i_ < s_.size() && s_[i_] == '-') {
            ++i_;
        }
        // A leading zero stands alone: 012 is read as 0, and the 12 left over fails in the caller.
        if (i_ < s_.size() && s_[i_] == '0') {
            ++i_;
        } else if (!digits()) {
            return std::nullopt;
        }
        if (i_ < s_.size() && s_[i_] == '.') {
            ++i_;
            if (!digits()) {
                return std::nullopt;
            }
        }
        if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
            ++i_;
            if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) {
                ++i_;
            }
            if (!digits()) {
                return std::nullopt;
            }
        }
        return JsonValue{std::strtod(s_.substr(start, i_ - start).c_str(), nullptr)};
    }

    std::optional<std::string> String() {
        std::string out;
        ++i_; // opening quote
        while (i_ < s_.size()) {
            // Unsigned, so that UTF-8 bytes from 0x80 up do not come out negative and fail the
            // control character test below.
            const auto c = static_cast<unsigned char>(s_[i_++]);
            if (c == '"') {
                return out;
            }
            if (c < 0x20) {
                return std::nullopt;
            }
            if (c != '\\') {
                out += static_cast<char>(c);
                continue;
            }
            if (i_ >= s_.size()) {
                return std::nullopt;
            }
            const char e = s_[i_++];
            // The two strings run in parallel: n is at index 5 in the first, and index 5 of the
            // second is the newline.
            const std::string simple = "\"\\/bfnrt";
            const std::string meaning = "\"\\/\b\f\n\r\t";
            if (const auto k = simple.find(e); k != std::string::npos) {
                out += meaning[k];
            } else if (e == 'u' && i_ + 4 <= s_.size()) {
                char* end = nullptr;
                const std::string hex = s_.substr(i_, 4);
                const unsigned long cp = std::strtoul(hex.c_str(), &end, 16);
                if (end != hex.c_str() + 4) {
                    return std::nullopt;
                }
                i_ += 4;
                // Enough for the tests: code points below U+0800 as UTF-8, others as '?'.
                if (cp < 0x80) {
                    out += static_cast<char>(cp);
                } else if (cp < 0x800) {
                    // U+00E9 becomes 0xC3 0xA9: 0xE9 >> 6 is 3, and 0xE9 & 0x3F is 0x29.
                    out += static_cast<char>(0xC0 | (cp >> 6));
                    out += static_cast<char>(0x80 | (cp & 0x3F));
                } else {
                    out += '?';
                }
            } else {
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

    std::optional<JsonValue> Array() {
        ++i_;
        auto array = std::make_shared<JsonArray>();
        // The empty array needs its own exit because the loop below wants a value after the
        // bracket and after each comma, so [1,] fails.
        if (Eat(']')) {
            return JsonValue{array};
        }
        do {
            auto v = Value();
            if (!v) {
                return std::nullopt;
            }
            array->push_back(*v);
        } while (Eat(','));
        return Eat(']') ? std::optional<JsonValue>(JsonValue{array}) : std::nullopt;
    }

    std::optional<JsonValue> Object() {
        ++i_;
        auto object = std::make_shared<JsonObject>();
        if (Eat('}')) {
            return JsonValue{object};
        }
        do {
            // String takes the cursor to be on the quote, so white space goes first.
            Space();
            if (i_ >= s_.size() || s_[i_] != '"') {
                return std::nullopt;
            }
            auto key = String();
            if (!key || !Eat(':')) {
                return std::nullopt;
            }
            auto v = Value();
            if (!v || !object->emplace(*key, *v).second) {
                return std::nullopt; // duplicate keys are a fault of the writer
            }
        } while (Eat(','));
        return Eat('}') ? std::optional<JsonValue>(JsonValue{object}) : std::nullopt;
    }

    const std::string& s_;
    std::size_t i_ = 0;
    int depth_ = 0;
};

} // namespace

std::optional<JsonValue> ParseJson(const std::string& text) {
    return Parser(text).Document();
}

} // namespace clitest
