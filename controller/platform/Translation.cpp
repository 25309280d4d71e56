#include "platform/Translation.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {

QString LanguageFileBase(QLocale::Language language) {
    const char* suffix = nullptr;
    switch (language) {
    case QLocale::German:
        suffix = "de";
        break;
    case QLocale::Spanish:
        suffix = "es";
        break;
    case QLocale::French:
        suffix = "fr";
        break;
    case QLocale::Italian:
        suffix = "it";
        break;
    case QLocale::Japanese:
        suffix = "ja";
        break;
    case QLocale::Korean:
        suffix = "ko";
        break;
    default:
        return {};
    }
    return QStringLiteral("TLX27NController_res") + QLatin1String(suffix);
}

QStringList TranslationDirs() {
    const QString programDir = QCoreApplication::applicationDirPath();
    return {
        programDir,
        QDir::cleanPath(programDir + QStringLiteral("/../share/tlx27n-controller/translations"))};
}

std::unique_ptr<QTranslator> LoadTranslation(QLocale::Language language, const QStringList& dirs) {
    const QString base = LanguageFileBase(language);
    if (base.isEmpty()) {
        return nullptr;
    }
    auto translator = std::make_unique<QTranslator>();
    // Exactly this name: no delimiters, so Qt tries no shortened names.
    const QString noDelimiters = QStringLiteral("");
    for (const QString& dir : dirs) {
        if (translator->load(base, dir, noDelimiters, QStringLiteral(".qm"))) {
            return translator;
        }
    }
    return nullptr;
}

} // namespace platform
