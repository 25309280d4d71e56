// SPDX-License-Identifier: MIT
#include "platform/KeyFile.h"

#include <QFile>
#include <QStringDecoder>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Turns key-file text into a table of groups, each a table of keys to raw values, and answers
// queries from it. Read and FromText both fill a new object through Parse, which checks every line
// and stops at the first bad one. Fail empties the table, so a refused file answers as if it had
// no groups. Escapes are undone only at the query: String and List pass what Value returns through
// Unescape, while Boolean compares the raw text.
bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// Group names and keys: no brackets, no '=' (keys), no control characters; keys no blanks.
bool IsName(QStringView name, bool key) {
    // This refuses "[]" as a group header and "Name[]" as a key.
    if (name.isEmpty()) {
        return false;
    }
    for (const QChar c : name) {
        if (c == u'[' || c == u']' || c.category() == QChar::Other_Control ||
            (key && (c == u'=' || IsBlank(c)))) {
            return false;
        }
    }
    return true;
}

// Undoes the string escapes; with listSeparator, splits at unescaped ';' too.
QStringList Unescape(QStringView value, bool listSeparator) {
    QStringList items;
    QString item;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == u';' && listSeparator) {
            items << item;
            item.clear();
            continue;
        }
        // A backslash that ends the value has nothing to escape and is kept.
        if (c != u'\\' || i + 1 == value.size()) {
            item += c;
            continue;
        }
        const QChar next = value[++i];
        switch (next.unicode()) {
        case u's':
            item += u' ';
            break;
        case u'n':
            item += u'\n';
            break;
        case u't':
            item += u'\t';
            break;
        case u'r':
            item += u'\r';
            break;
        case u'\\':
            item += u'\\';
            break;
        case u';':
            // Only a list gives "\;" a meaning; in a plain string both characters stay.
            item += listSeparator ? QStringLiteral(";") : QStringLiteral("\\;");
            break;
        default:
            item += c;
            item += next;
            break;
        }
    }
    // The last item is added even when empty, so the result always has at least one, which String
    // relies on. As a list, "a\;b;c;" gives "a;b", "c" and an empty item.
    items << item;
    return items;
}

// The whole file, opened without blocking (a FIFO or a device is refused before any read).
std::optional<QByteArray> ReadRegularFile(const QString& path, bool& tooLarge) {
    // O_NONBLOCK lets the open of a FIFO return although nobody writes to it.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    QFile file;
    struct stat info {};
    // Checks the opened descriptor rather than the path, so the file checked is the file read.
    // QFile owns the descriptor only once its open succeeds; until then it is closed by hand.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    // Asking for one byte more than allowed tells a file of exactly 1048576 bytes, which passes,
    // from a larger one.
    QByteArray text = file.read(KeyFile::kMaxFileSize + 1);
    tooLarge = text.size() > KeyFile::kMaxFileSize;
    return text;
}

} // namespace

KeyFile KeyFile::Read(const QString& path, const QString& requiredGroup) {
    KeyFile file;
    file.m_path = path;
    file.m_requiredGroup = requiredGroup;
    bool tooLarge = false;
    const std::optional<QByteArray> text = ReadRegularFile(path, tooLarge);
    if (!text) {
        file.Fail(Status::Unreadable);
    } else if (tooLarge) {
        file.Fail(Status::TooLarge);
    } else {
        file.Parse(*text, requiredGroup);
    }
    return file;
}

KeyFile KeyFile::FromText(QByteArrayView text, const QString& path, const QString& requiredGroup) {
    KeyFile file;
    file.m_path = path;
    file.m_requiredGroup = requiredGroup;
    if (text.size() > kMaxFileSize) {
        file.Fail(Status::TooLarge);
    } else {
        file.Parse(text, requiredGroup);
    }
    return file;
}

// Drops the groups read so far, so that no caller sees half a file.
void KeyFile::Fail(Status status, int line) {
    m_status = status;
    m_errorLine = line;
    m_groups.clear();
}

void KeyFile::Parse(QByteArrayView text, const QString& requiredGroup) {
    m_status = Status::Ok;
    if (text.startsWith("\xEF\xBB\xBF")) {
        text = text.sliced(3);
    }
    // Null until the first header, so a key line before it is refused. It points into m_groups,
    // which gains entries only at a header, where the pointer is set anew.
    QHash<QString, QString>* group = nullptr;
    int lineNumber = 0;
    while (!text.isEmpty()) {
        const qsizetype end = text.indexOf('\n');
        QByteArrayView bytes = end < 0 ? text : text.first(end);
        // The last line needs no newline: without one, text becomes empty and the loop ends.
        text = end < 0 ? QByteArrayView() : text.sliced(end + 1);
        ++lineNumber;
        if (bytes.endsWith('\r')) {
            bytes.chop(1);
        }
        // A fresh stateless decoder for each line ties an error to its line number, and a sequence
        // cut off by the line end is an error too.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString line = decoder(bytes);
        if (decoder.hasError()) {
            return Fail(Status::NotUtf8, lineNumber);
        }
        qsizetype start = 0;
        while (start < line.size() && IsBlank(line[start])) {
            ++start;
        }
        const QStringView rest = QStringView(line).sliced(start);
        if (rest.isEmpty() || rest.startsWith(u'#')) {
            continue;
        }
        if (rest.startsWith(u'[')) {
            const QStringView header = rest.trimmed();
            // The size test refuses a lone "[", which would otherwise pass as its own closing end
            // or be cut below zero length.
            if (header.size() < 2 || !header.endsWith(u']') ||
                !IsName(header.sliced(1).chopped(1), false)) {
                return Fail(Status::BadLine, lineNumber);
            }
            // Creates the group or finds the earlier one, so a repeated header adds to it. A group
            // without keys exists too and satisfies requiredGroup.
            group = &m_groups[header.sliced(1).chopped(1).toString()];
            continue;
        }
        // The first '=' divides the line: "Exec=a=b" gives the key Exec and the value "a=b". An
        // '=' at the start leaves no key and is refused.
        const qsizetype equals = rest.indexOf(u'=');
        if (group == nullptr || equals <= 0) {
            return Fail(Status::BadLine, lineNumber);
        }
        QStringView key = rest.first(equals).trimmed();
        QStringView value = rest.sliced(equals + 1);
        // Only leading blanks go; those at the end of the line remain part of the value.
        while (!value.isEmpty() && IsBlank(value.front())) {
            value = value.sliced(1);
        }
        bool localized = false;
        if (key.endsWith(u']')) {
            const qsizetype open = key.indexOf(u'[');
            // For "Name[de]" open is 4, the locale checked is "de" and the key becomes "Name". A
            // bracket at position 0 leaves no key.
            if (open <= 0 || !IsName(key.sliced(open + 1).chopped(1), true)) {
                return Fail(Status::BadLine, lineNumber);
            }
            key = key.first(open);
            localized = true;
        }
        if (!IsName(key, true)) {
            return Fail(Status::BadLine, lineNumber);
        }
        // A localized line must be well formed like the others, but its value is not stored.
        if (!localized) {
            group->insert(key.toString(), value.toString());
        }
    }
    // Tested after the whole text, so a bad line is reported rather than a missing group.
    if (!requiredGroup.isEmpty() && !m_groups.contains(requiredGroup)) {
        Fail(Status::MissingGroup);
    }
}

QString KeyFile::ErrorText() const {
    const QString file = m_path.isEmpty() ? QStringLiteral("(text)") : m_path;
    const QString at = QStringLiteral("%1:%2").arg(file).arg(m_errorLine);
    switch (m_status) {
    case Status::Ok:
        return {};
    case Status::Unreadable:
        return file + QStringLiteral(": cannot be read (missing, no permission, or not a file)");
    case Status::TooLarge:
        return file + QStringLiteral(": larger than %1 bytes").arg(kMaxFileSize);
    case Status::NotUtf8:
        return at + QStringLiteral(": not UTF-8 text");
    case Status::BadLine:
        return at + QStringLiteral(": neither a comment, a [group] nor a Key=Value line");
    case Status::MissingGroup:
        return file + QStringLiteral(": no [%1] group").arg(m_requiredGroup);
    }
    return {};
}

QStringList KeyFile::Keys(const QString& group) const {
    QStringList keys = m_groups.value(group).keys();
    // The hash has no fixed order; sorting makes the result repeatable.
    keys.sort();
    return keys;
}

// An absent key gives nullopt, a key written as "Key=" an empty string.
std::optional<QString> KeyFile::Value(const QString& group, const QString& key) const {
    const auto g = m_groups.constFind(group);
    if (g == m_groups.cend()) {
        return std::nullopt;
    }
    const auto v = g->constFind(key);
    return v == g->cend() ? std::nullopt : std::optional<QString>(*v);
}

QString KeyFile::String(const QString& group, const QString& key) const {
    const std::optional<QString> value = Value(group, key);
    return value ? Unescape(*value, false).constFirst() : QString();
}

QStringList KeyFile::List(const QString& group, const QString& key) const {
    const std::optional<QString> value = Value(group, key);
    if (!value) {
        return {};
    }
    QStringList items = Unescape(*value, true);
    // Also removes the empty item that a closing ';' leaves.
    items.removeAll(QString());
    return items;
}

bool KeyFile::Boolean(const QString& group, const QString& key, bool fallback) const {
    const std::optional<QString> value = Value(group, key);
    // An absent value equals neither text and falls through to fallback. The match is exact, so
    // "True" gives fallback as well.
    if (value == QStringLiteral("true") || value == QStringLiteral("1")) {
        return true;
    }
    if (value == QStringLiteral("false") || value == QStringLiteral("0")) {
        return false;
    }
    return fallback;
}

} // namespace platform
