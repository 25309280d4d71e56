// SPDX-License-Identifier: MIT
#pragma once
// The built-in English string table, keyed by the numeric ids the whole controller uses.

#include <QtGlobal>
#include <span>

namespace res {

struct StringEntry {
    unsigned id;
    const char* text; // English source text, the key of its translation
};

// Every entry, in increasing id order.
std::span<const StringEntry> StringEntries();

// The English text of an id, or nullptr when the table has no such id.
const char* FindString(unsigned id);

// The paragraphs of the licence agreement, in order.
std::span<const char* const> LicenceParagraphs();

} // namespace res
