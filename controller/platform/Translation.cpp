// SPDX-License-Identifier: MIT
#include "platform/Translation.h"

#include "platform/DataDirs.h"

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLoggingCategory>

// Loads the program's and Qt's own translations for a language. Both loaders turn the language
// into a two-letter code, build a file base name from it and let LoadFirst walk the folders in
// order; the caller owns the translator it returns. A language without a code ends in null before
// a folder is searched. With the threshold at warning, the notes on found and absent files stay
// hidden unless logging rules enable them.
Q_LOGGING_CATEGORY(lcLanguage, "tlx27n.language", QtWarningMsg)

namespace platform {

namespace {

// The code of each language that has a language file, as its file names spell it.
QString LanguageCode(QLocale::Language language) {
    switch (language) {
    case QLocale::German:
        return QStringLiteral("de");
    case QLocale::Spanish:
        return QStringLiteral("es");
    case QLocale::French:
        return QStringLiteral("fr");
    case QLocale::Italian:
        return QStringLiteral("it");
    case QLocale::Japanese:
        return QStringLiteral("ja");
    case QLocale::Korean:
        return QStringLiteral("ko");
    default:
        // The empty code is the signal for "no language file" that the callers below test.
        return {};
    }
}

// The translation file base.qm from the first folder that has a loadable one.
std::unique_ptr<QTranslator> LoadFirst(const QString& base, const QStringList& dirs) {
    auto translator = std::make_unique<QTranslator>();
    // Exactly this name: no delimiters, so Qt tries no shortened names.
    const QString noDelimiters = QStringLiteral("");
    for (const QString& dir : dirs) {
        if (translator->load(base, dir, noDelimiters, QStringLiteral(".qm"))) {
            qCInfo(lcLanguage) << "texts from" << translator->filePath();
            return translator;
        }
        // load fails alike for a missing and a broken file, so existence decides whether to warn.
        // Either way the search goes on to the next folder.
        const QString path = QDir(dir).filePath(base + QStringLiteral(".qm"));
        if (QFileInfo::exists(path)) {
            qCWarning(lcLanguage) << "not a translation file, passed over:" << path;
        }
    }
    qCInfo(lcLanguage) << base << "is in none of" << dirs;
    return nullptr;
}

} // namespace

QString LanguageFileBase(QLocale::Language language) {
    const QString code = LanguageCode(language);
    // German, for example, gives "TLX27NController_resde"; LoadFirst adds the suffix.
    return code.isEmpty() ? QString() : QStringLiteral("TLX27NController_res") + code;
}

QStringList TranslationDirs() {
    const QStringList dataDirs = ProgramDataDirs();
    // The list must not be empty, as both ends are read without a check. With the single entry /a
    // the result is /a and /a/translations.
    return {dataDirs.constFirst(), dataDirs.constLast() + QStringLiteral("/translations")};
}

std::unique_ptr<QTranslator> LoadTranslation(QLocale::Language language, const QStringList& dirs) {
    const QString base = LanguageFileBase(language);
    return base.isEmpty() ? nullptr : LoadFirst(base, dirs);
}

std::unique_ptr<QTranslator> LoadQtTranslation(QLocale::Language language) {
    const QString code = LanguageCode(language);
    return code.isEmpty() ? nullptr
                          : LoadFirst(QStringLiteral("qtbase_") + code,
                                      {QLibraryInfo::path(QLibraryInfo::TranslationsPath)});
}

} // namespace platform
