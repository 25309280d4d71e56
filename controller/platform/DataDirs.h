// SPDX-License-Identifier: MIT
#pragma once
// Where the program finds the files it ships with (the user's manual, the language files): its
// own folder first, as the build tree has them beside the program, then its installed data
// folder (share/tlx27n-controller/ as seen from the program's folder).

#include <QString>
#include <QStringList>

namespace platform {

// The program's folder and its data folder, in this order.
QStringList ProgramDataDirs();

// The first of the folders that holds a regular file of this name, else empty.
QString FindDataFile(const QString& name, const QStringList& dirs);

} // namespace platform
