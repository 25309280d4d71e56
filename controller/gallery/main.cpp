// SPDX-License-Identifier: MIT
// tlx27n-gallery [folder [translations folder]]: renders every widget state and every picture of
// the controller to PNG files below the folder (default "gallery"), one subfolder per section,
// each with a contact sheet; given the folder of the language files, also the control window in
// each language (control-window-de, firmware-update-de, ...). Runs on any Qt platform; the build
// runs it offscreen.

#include "Renders.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

namespace {

struct Section {
    const char* folder;
    int (*render)(const QString& folder);
};

// Add a section here to have it rendered.
const Section kSections[] = {
    {"pictures", gallery::RenderPictures},
    {"buttons", gallery::RenderButtons},
    {"slider", gallery::RenderSliders},
    {"labels", gallery::RenderLabels},
    {"control-window", gallery::RenderControlWindow},
    {"firmware-update", gallery::RenderFirmwareUpdate},
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QString root = arguments.size() > 1 ? arguments[1] : QStringLiteral("gallery");
    int failures = 0;
    for (const Section& section : kSections) {
        const QString folder = QDir(root).filePath(QString::fromLatin1(section.folder));
        const int files = section.render(folder);
        if (files < 0) {
            std::fprintf(stderr, "tlx27n-gallery: cannot write %s\n", qPrintable(folder));
            ++failures;
        } else {
            std::printf("%s: %d files\n", qPrintable(folder), files);
        }
    }
    if (arguments.size() > 2) {
        const int files = gallery::RenderLanguages(root, {arguments[2]});
        if (files < 0) {
            ++failures;
        } else {
            std::printf("%s: %d files in six languages\n", qPrintable(root), files);
        }
    }
    return failures == 0 ? 0 : 1;
}
