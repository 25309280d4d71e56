// SPDX-License-Identifier: MIT
#include "platform/DataDirs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace platform {

// Builds the search folders from the running executable's location, which needs an existing
// QCoreApplication, and looks a name up in them in order. The first match is returned as an
// absolute path.
QStringList ProgramDataDirs() {
    const QString programDir = QCoreApplication::applicationDirPath();
    return {programDir,
            QDir::cleanPath(programDir + u'/' + QStringLiteral(TLX27N_APPDATADIR_FROM_BINDIR))};
}

QString FindDataFile(const QString& name, const QStringList& dirs) {
    for (const QString& dir : dirs) {
        const QFileInfo file(QDir(dir).filePath(name));
        if (file.isFile()) {
            return file.absoluteFilePath();
        }
    }
    return {};
}

} // namespace platform
