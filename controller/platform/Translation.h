// SPDX-License-Identifier: MIT
#pragma once
// The language files: Qt translations named after the language of the user's locale,
// TLX27NController_res<xx>.qm for German (de), Spanish (es), French (fr), Italian (it),
// Japanese (ja) and Korean (ko). They are looked for beside the program, then in translations/
// of its data folder (DataDirs.h). Any other language, or a file that
// is missing or unreadable, leaves the built-in English texts.
//
// The language is QLocale's: the primary language of the locale that LC_ALL, LC_MESSAGES or
// LANG name, or the first entry of a LANGUAGE priority list when one is set (LANG=C keeps C).

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <memory>

namespace platform {

// "TLX27NController_resde" ... for the six languages; empty for every other language.
QString LanguageFileBase(QLocale::Language language);

// The folders searched, in order.
QStringList TranslationDirs();

// The loaded translation for the language, or null when there is none to load.
std::unique_ptr<QTranslator> LoadTranslation(QLocale::Language language, const QStringList& dirs);

// Qt's own texts (the buttons of message boxes, the file dialog) for one of the six languages:
// qtbase_<xx>.qm from Qt's translations folder. Null for other languages or when Qt's
// translations are not installed.
std::unique_ptr<QTranslator> LoadQtTranslation(QLocale::Language language);

} // namespace platform
