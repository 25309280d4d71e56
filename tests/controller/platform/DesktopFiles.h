// SPDX-License-Identifier: MIT
#pragma once
// Files and environment for the desktop-entry tests: a folder of its own below the process's
// private tree for each test (removed at its end), files written with their folders, programs
// that are executable files (never run), environment values restored at scope end, and texts
// shown as texts in failures.

#include "TestSupport.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <optional>
#include <ostream>

// Failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '{';
    for (const QString& item : list) {
        PrintTo(item, os);
        *os << (&item == &list.constLast() ? "" : ", ");
    }
    *os << '}';
}

namespace desktopfiles {

class Folder {
public:
    Folder() : m_dir(support::TempRoot() + QStringLiteral("/work/case-XXXXXX")) {}
    QString Path(const QString& relative = {}) const {
        return relative.isEmpty() ? m_dir.path() : m_dir.path() + u'/' + relative;
    }
    // Writes the file (and its folders); returns its path.
    QString Write(const QString& relative, const QByteArray& text) const {
        const QString path = Path(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            return {};
        }
        file.write(text);
        return path;
    }
    // An executable file standing for a program.
    QString Program(const QString& relative) const {
        const QString path = Write(relative, "#!/bin/sh\nexit 0\n");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

private:
    QTemporaryDir m_dir;
};

class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<QString>& value) : m_name(name) {
        if (qEnvironmentVariableIsSet(name)) {
            m_old = qEnvironmentVariable(name);
        }
        Set(value);
    }
    ~ScopedEnv() { Set(m_old); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Set(const std::optional<QString>& value) {
        if (value) {
            qputenv(m_name, QFile::encodeName(*value));
        } else {
            qunsetenv(m_name);
        }
    }
    const char* m_name;
    std::optional<QString> m_old;
};

} // namespace desktopfiles
