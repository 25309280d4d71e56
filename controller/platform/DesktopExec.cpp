// SPDX-License-Identifier: MIT
// The Exec line of a desktop entry: quoting undone, field codes expanded (see DesktopEntry.h).

#include "platform/DesktopEntry.h"

namespace platform {

namespace {

bool IsSeparator(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}

// Characters that an argument may only hold inside double quotes (besides the separators).
bool IsReserved(QChar c) {
    return QStringView(u"\"'\\><~|&;$*?#`").contains(c);
}

// Inside double quotes these must be escaped with a backslash, and only these may be.
bool IsEscapable(QChar c) {
    return c == u'"' || c == u'`' || c == u'$' || c == u'\\';
}

// Splits the line in one pass, with i at the next unread character. An empty or blank line gives
// an empty list, while nullopt means broken quoting; Exec() reports these as NoExec and BadSyntax.
std::optional<QStringList> SplitWords(QStringView line) {
    QStringList words;
    qsizetype i = 0;
    while (true) {
        while (i < line.size() && IsSeparator(line[i])) {
            ++i;
        }
        if (i == line.size()) {
            return words;
        }
        QString word;
        if (line[i] != u'"') {
            for (; i < line.size() && !IsSeparator(line[i]); ++i) {
                // A quote in the middle of a word is refused here too, as it is one of the
                // reserved characters.
                if (IsReserved(line[i])) {
                    return std::nullopt;
                }
                word += line[i];
            }
            words << word;
            continue;
        }
        // Starts behind the opening quote. Separators and most reserved characters are plain text
        // in here, and "" gives an empty word that is kept as an argument.
        for (++i;; ++i) {
            if (i == line.size()) {
                return std::nullopt; // never closed
            }
            const QChar c = line[i];
            if (c == u'"') {
                break;
            }
            if (c == u'\\') {
                if (i + 1 == line.size() || !IsEscapable(line[i + 1])) {
                    return std::nullopt;
                }
                // Steps over the backslash and takes the escaped character as it is, so an escaped
                // quote does not end the argument.
                word += line[++i];
            } else if (c == u'`' || c == u'$') {
                return std::nullopt;
            } else {
                word += c;
            }
        }
        ++i;
        // A quoted argument is quoted whole: a separator or the end follows its closing quote.
        if (i < line.size() && !IsSeparator(line[i])) {
            return std::nullopt;
        }
        words << word;
    }
}

// Collects the arguments of one command: Expand() for each word in order, then Finish() once. It
// holds references to the entry and the file list, so both must outlive it.
class Expander {
public:
    Expander(const DesktopEntry& entry, const QStringList& files)
        : m_entry(entry), m_files(files) {}

    // Appends what one argument expands to; false for a field code that is not allowed.
    bool Expand(const QString& word) {
        // These codes can yield several arguments or none, so they are handled as whole words
        // before the character loop, which can only build a single argument.
        if (word == QStringLiteral("%F") || word == QStringLiteral("%U")) {
            ++m_fileCodes;
            m_arguments << m_files;
            return true;
        }
        if (word == QStringLiteral("%i")) {
            if (const QString icon = m_entry.Icon(); !icon.isEmpty()) {
                m_arguments << QStringLiteral("--icon") << icon;
            }
            return true;
        }
        QString text;
        // Tells an argument that vanished from one that is meant to be empty. Literal text, "%%"
        // or an empty word clears it.
        bool onlyCodes = !word.isEmpty();
        for (qsizetype i = 0; i < word.size(); ++i) {
            if (word[i] != u'%') {
                text += word[i];
                onlyCodes = false;
                continue;
            }
            // A lone '%' at the end of a word has no code letter.
            if (++i == word.size()) {
                return false;
            }
            switch (word[i].unicode()) {
            case u'%':
                text += u'%';
                onlyCodes = false;
                break;
            case u'f':
            case u'u':
                ++m_fileCodes;
                // Only the first file is used; further ones are dropped, as the code still counts
                // as the place for files.
                if (!m_files.isEmpty()) {
                    text += m_files.constFirst();
                }
                break;
            case u'c':
                text += m_entry.Name();
                break;
            case u'k':
                text += m_entry.FilePath();
                break;
            case u'd':
            case u'D':
            case u'n':
            case u'N':
            case u'v':
            case u'm':
                break;
            default:
                return false; // unknown, or %F %U %i inside a longer argument
            }
        }
        // Without files, "%f" disappears, "--file=%f" becomes "--file=", and a quoted empty
        // argument stays.
        if (!onlyCodes || !text.isEmpty()) {
            m_arguments << text;
        }
        return true;
    }

    // The arguments, once every word is expanded; nullopt for more than one file code.
    std::optional<QStringList> Finish() {
        if (m_fileCodes > 1) {
            return std::nullopt;
        }
        // The count and not the number of arguments decides: a line with "%f" has already taken
        // its file, and appending would pass it twice.
        if (m_fileCodes == 0) {
            m_arguments << m_files;
        }
        return m_arguments;
    }

private:
    const DesktopEntry& m_entry;
    const QStringList& m_files;
    QStringList m_arguments;
    int m_fileCodes = 0;
};

} // namespace

// Checks the line from syntax to field codes and looks for the program last, so a malformed line
// is reported as such even when its program is missing too.
DesktopEntry::ExecResult DesktopEntry::Exec(const QStringList& files) const {
    const std::optional<QStringList> words = SplitWords(String(QStringLiteral("Exec")));
    if (!words) {
        return {ExecStatus::BadSyntax, {}};
    }
    if (words->isEmpty()) {
        return {ExecStatus::NoExec, {}};
    }
    const QString& word = words->constFirst();
    if (word.contains(u'=')) {
        return {ExecStatus::BadSyntax, {}};
    }
    QString program;
    for (qsizetype i = 0; i < word.size(); ++i) {
        // In the program's name only "%%" is allowed. The increment inside the condition moves to
        // the second '%', which is then added once: "a%%b" becomes "a%b".
        if (word[i] == u'%' && (++i == word.size() || word[i] != u'%')) {
            return {ExecStatus::BadFieldCode, {}};
        }
        program += word[i];
    }
    Expander expander(*this, files);
    // Word 0 is the program and has been dealt with above.
    for (qsizetype i = 1; i < words->size(); ++i) {
        if (!expander.Expand(words->at(i))) {
            return {ExecStatus::BadFieldCode, {}};
        }
    }
    std::optional<QStringList> arguments = expander.Finish();
    if (!arguments) {
        return {ExecStatus::BadFieldCode, {}};
    }
    const QString resolved = ResolveProgram(program);
    if (resolved.isEmpty()) {
        return {ExecStatus::ProgramNotFound, {}};
    }
    return {ExecStatus::Ok, {resolved, std::move(*arguments), WorkingDir()}};
}

} // namespace platform
