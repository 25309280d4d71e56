// SPDX-License-Identifier: MIT
#pragma once
// The freedesktop key-file format that desktop entries and mimeapps.list are written in: UTF-8
// text of comments ('#'), group headers ("[Group]") and "Key=Value" lines, blank lines
// allowed, blanks around '=' ignored.
//
// A file is read whole, at most 1 MiB, and only when it is a regular file (a FIFO given a
// ".desktop" name is never waited for). Only locale-independent values are kept: "Name", not
// "Name[de]". A key given twice in a group keeps its last value; a group given twice is one
// group. A file with any other line, or with bytes that are not UTF-8, is refused with its
// reason and holds no values.
//
// Qt Core only; a value object, safe to use from any thread.

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

class KeyFile {
public:
    static constexpr qint64 kMaxFileSize = 1024 * 1024;

    enum class Status { Ok, Unreadable, TooLarge, NotUtf8, BadLine, MissingGroup };

    KeyFile() = default; // a file that was never read: Unreadable

    // Reads the file at path (symbolic links followed). With requiredGroup, a file without
    // that group is refused as MissingGroup.
    static KeyFile Read(const QString& path, const QString& requiredGroup = {});
    // Reads text as if it were the file at path (the path only names it in ErrorText).
    static KeyFile FromText(QByteArrayView text, const QString& path = {},
                            const QString& requiredGroup = {});

    Status GetStatus() const { return m_status; }
    bool IsValid() const { return m_status == Status::Ok; }
    int ErrorLine() const { return m_errorLine; } // 1-based, for BadLine and NotUtf8
    QString ErrorText() const;                    // the file, the line and the reason, for logs
    const QString& FilePath() const { return m_path; }

    bool HasGroup(const QString& group) const { return m_groups.contains(group); }
    QStringList Keys(const QString& group) const;

    // The value as written (string escapes not undone).
    std::optional<QString> Value(const QString& group, const QString& key) const;
    // A string value with its escapes undone (\s \n \t \r \\); empty when absent. An unknown
    // escape stays as written, so that Exec="a\"b" still means what its author meant.
    QString String(const QString& group, const QString& key) const;
    // A list separated by ';' ("\;" is a ';' inside an item), each item a string; empty items
    // are left out.
    QStringList List(const QString& group, const QString& key) const;
    // "true" or "1", "false" or "0"; anything else, or no value, gives fallback.
    bool Boolean(const QString& group, const QString& key, bool fallback) const;

private:
    void Parse(QByteArrayView text, const QString& requiredGroup);
    void Fail(Status status, int line = 0);

    Status m_status = Status::Unreadable;
    int m_errorLine = 0;
    QString m_path;
    QString m_requiredGroup;
    QHash<QString, QHash<QString, QString>> m_groups;
};

} // namespace platform
