// SPDX-License-Identifier: MIT
// The control window and the firmware update's dialogs in each of the six languages, as a user
// of that language sees them.

#include "Renders.h"
#include "platform/Translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <cstdio>

namespace gallery {

int RenderLanguages(const QString& root, const QStringList& translationDirs) {
    const QLocale::Language languages[] = {QLocale::German,  QLocale::Spanish,  QLocale::French,
                                           QLocale::Italian, QLocale::Japanese, QLocale::Korean};
    int files = 0;
    for (const QLocale::Language language : languages) {
        const auto texts = platform::LoadTranslation(language, translationDirs);
        if (!texts) {
            std::fprintf(stderr, "tlx27n-gallery: no %s language file in %s\n",
                         qPrintable(platform::LanguageFileBase(language)),
                         qPrintable(translationDirs.join(QStringLiteral(", "))));
            return -1;
        }
        QCoreApplication::installTranslator(texts.get());
        const auto qtTexts = platform::LoadQtTranslation(language);
        if (qtTexts) {
            QCoreApplication::installTranslator(qtTexts.get());
        }
        // The translators go with this loop's turn; the window is rendered while they stand.
        const QString code = QLocale(language).name().section(u'_', 0, 0);
        const int written =
            RenderControlWindow(QDir(root).filePath(QStringLiteral("control-window-") + code));
        const int firmware =
            RenderFirmwareUpdate(QDir(root).filePath(QStringLiteral("firmware-update-") + code));
        if (written < 0 || firmware < 0) {
            return -1;
        }
        files += written + firmware;
    }
    return files;
}

} // namespace gallery
