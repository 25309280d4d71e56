// SPDX-License-Identifier: MIT
#pragma once
// The gallery's sections: each renders into the folder it is given and returns the number of
// files written (negative when a file could not be written).

#include <QString>
#include <QStringList>

namespace gallery {

int RenderPictures(const QString& folder);
int RenderButtons(const QString& folder);
int RenderSliders(const QString& folder);
int RenderLabels(const QString& folder);
int RenderControlWindow(const QString& folder);
int RenderFirmwareUpdate(const QString& folder);
// The control window and the firmware update's dialogs in each of the six languages, into
// <root>/control-window-<xx> and <root>/firmware-update-<xx>, with the language files from the
// first of the folders that has them.
int RenderLanguages(const QString& root, const QStringList& translationDirs);

} // namespace gallery
