// SPDX-License-Identifier: MIT
// The six language files against the program's texts: up to date with the sources, every text
// translated, formats, line breaks and access keys kept, names and addresses unchanged, every
// shown text marked for translation, and the compiled files in the program's folder and in the
// installed data folder.

#include "TsFile.h"
#include "platform/Translation.h"
#include "res/DialogLayouts.h"
#include "res/Resources.h"
#include "res/StringTable.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

using l10n::HowToTranslate;
using l10n::Languages;
using l10n::TsFile;
using l10n::TsMessage;

// Identifies a message by context, source and, where it has one, its comment, so two entries with
// the same English text but different comments stay apart. For instance "TLX27N | Close" has no
// third part. Translation and type are left out, so a refresh that touches only those changes no
// key.
QString Key(const TsMessage& m) {
    return m.context + QStringLiteral(" | ") + m.source +
           (m.comment.isEmpty() ? QString() : QStringLiteral(" | ") + m.comment);
}

// Turns line breaks into visible \r and \n, which keeps a failure message on one line. The text is
// copied first because replace() changes the string it is called on.
QString Shown(const QString& text) {
    return QString(text)
        .replace(u'\r', QStringLiteral("\\r"))
        .replace(u'\n', QStringLiteral("\\n"));
}

// Every language file, read once.
const std::map<QString, TsFile>& Files() {
    // A function-local static is filled on the first call and lives until the program ends, so the
    // references and the pointers from Find into it stay valid across tests. A file that can't be
    // read does not stop the loading; its error text is checked by AreReadableAndOfTheirLanguage.
    static const std::map<QString, TsFile> files = [] {
        std::map<QString, TsFile> read;
        for (const QString& language : Languages()) {
            read[language] = l10n::ReadTsFile(l10n::TsPath(language));
        }
        return read;
    }();
    return files;
}

// The English text of a string-table id.
QString Source(unsigned id) {
    // Language files are keyed by the English text and not by id, so an id has to be turned into
    // its text before Find can look it up.
    return QString::fromUtf8(res::SourceString(id));
}

// Looks only at messages of the string tables' context and needs an exact match of the source,
// line breaks included. The comment is not compared, so the first of several equal sources wins.
// The result points into the file and is null when nothing matches, which callers must check
// before using it.
const TsMessage* Find(const TsFile& file, const QString& source) {
    for (const TsMessage& m : file.messages) {
        if (m.context == QLatin1String(res::kStringContext) && m.source == source) {
            return &m;
        }
    }
    return nullptr;
}

TEST(TranslationFiles, AreReadableAndOfTheirLanguage) {
    for (const QString& language : Languages()) {
        const TsFile& file = Files().at(language);
        EXPECT_TRUE(file.error.isEmpty()) << file.error.toStdString();
        EXPECT_EQ(file.language, language) << file.path.toStdString();
        EXPECT_FALSE(file.messages.empty()) << file.path.toStdString();
    }
}

TEST(TranslationFiles, AreUpToDateWithTheSources) {
    // Refresh copies exactly as a developer would and compare what the refresh changes.
    QTemporaryDir copy;
    ASSERT_TRUE(copy.isValid());
    for (const QString& language : Languages()) {
        // The copies keep their file names, because the refreshed files are read back under the
        // same names below. The refresh works on this temporary folder, so a test run leaves the
        // committed files as they are.
        ASSERT_TRUE(QFile::copy(l10n::TsPath(language),
                                copy.filePath(QFileInfo(l10n::TsPath(language)).fileName())));
    }
    QProcess script;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Added to the inherited environment instead of replacing it, so that bash and the tools the
    // script calls still find PATH and the rest.
    environment.insert(QStringLiteral("LUPDATE"), QStringLiteral(TLX27N_LUPDATE));
    script.setProcessEnvironment(environment);
    script.start(
        QStringLiteral("bash"),
        {QStringLiteral(TLX27N_SOURCE_DIR "/scripts/update-translations.sh"), copy.path()});
    // The limit is in milliseconds, so two minutes. A script that never started or is still
    // running also gives false here, and the test ends before an exit code without meaning is
    // read.
    ASSERT_TRUE(script.waitForFinished(120000));
    ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();

    for (const QString& language : Languages()) {
        SCOPED_TRACE(language.toStdString());
        const TsFile refreshed =
            l10n::ReadTsFile(copy.filePath(QFileInfo(l10n::TsPath(language)).fileName()));
        // The keys are compared in both directions: a refreshed key missing from the committed set
        // is a text not yet taken over, and a committed key missing from the refreshed set is one
        // the sources no longer have. Rewording an English text gives it a new key, so it fails
        // the first check.
        QSet<QString> committed;
        for (const TsMessage& m : Files().at(language).messages) {
            committed << Key(m);
        }
        QSet<QString> current;
        for (const TsMessage& m : refreshed.messages) {
            current << Key(m);
            EXPECT_TRUE(committed.contains(Key(m)))
                << "the text \"" << Shown(m.source).toStdString() << "\" is not in "
                << l10n::TsPath(language).toStdString() << ". " << HowToTranslate().toStdString();
        }
        for (const QString& key : committed) {
            EXPECT_TRUE(current.contains(key))
                << "\"" << Shown(key).toStdString() << "\" in " << language.toStdString()
                << " is no longer a text of the program. " << HowToTranslate().toStdString();
        }
    }
}

TEST(TranslationFiles, TranslateEveryTextCompletely) {
    for (const auto& [language, file] : Files()) {
        for (const TsMessage& m : file.messages) {
            // Both conditions are needed: an entry may carry a translation and still be marked,
            // for example, "unfinished" in its type, and an entry without a type may still be
            // empty.
            EXPECT_TRUE(m.type.isEmpty() && !m.translation.isEmpty())
                << language.toStdString() << ": \"" << Shown(m.source).toStdString() << "\" is "
                << (m.type.isEmpty() ? "untranslated" : m.type.toStdString()) << " in "
                << file.path.toStdString() << ". " << HowToTranslate().toStdString();
        }
    }
}

TEST(TranslationFiles, KeepFormatsLineBreaksAndAccessKeys) {
    for (const auto& [language, file] : Files()) {
        for (const TsMessage& m : file.messages) {
            SCOPED_TRACE(language.toStdString() + ": " + Shown(m.source).toStdString());
            EXPECT_EQ(l10n::KeptPieces(m.translation), l10n::KeptPieces(m.source))
                << "translation: " << Shown(m.translation).toStdString();
            // An access key stays where the English text has it: at the end, or before "...".
            const qsizetype key = m.source.lastIndexOf(QStringLiteral("(&"));
            // No "(&" gives -1 and the check is skipped. Otherwise everything from the bracket on
            // must end the translation too: "Open(&O)..." has its key at 4, so the translation
            // must end with "(&O)...", with the same letter and the same dots.
            if (key >= 0) {
                EXPECT_TRUE(m.translation.endsWith(m.source.mid(key)))
                    << "translation: " << m.translation.toStdString();
            }
        }
    }
}

TEST(TranslationFiles, KeepNamesAddressesAndFileNames) {
    // What the program or its peers look up, and what the maker's pages and files are called.
    const unsigned unchanged[] = {435, 30013, 30033, 30041, 30100, 405, 57344};
    const QStringList names{QStringLiteral("TLX-27N"), QStringLiteral("Morvane"),
                            QStringLiteral("Skype"),   QStringLiteral("TLX27NController.exe"),
                            QStringLiteral("(*.exe)"), QStringLiteral("(*)")};
    for (const auto& [language, file] : Files()) {
        SCOPED_TRACE(language.toStdString());
        for (const unsigned id : unchanged) {
            const TsMessage* m = Find(file, Source(id));
            // Fatal, since the next line dereferences the pointer. A missing text therefore also
            // ends the check of the remaining ids and languages.
            ASSERT_NE(m, nullptr) << id;
            EXPECT_EQ(m->translation, m->source) << id;
        }
        // A translation may name the program in full where the English text says less.
        for (const TsMessage& m : file.messages) {
            for (const QString& name : names) {
                // Counts occurrences, case-sensitively. A source that names "Skype" twice needs it
                // at least twice in the translation, while a source without the name asks for
                // nothing.
                EXPECT_GE(m.translation.count(name), m.source.count(name))
                    << name.toStdString() << " in " << m.translation.toStdString();
            }
        }
    }
}

TEST(TranslationFiles, TrayTipsFitTheTray) {
    for (const auto& [language, file] : Files()) {
        for (const unsigned tip : {30046u, 30047u, 30048u, 30049u}) {
            const TsMessage* m = Find(file, Source(tip));
            ASSERT_NE(m, nullptr) << tip;
            // size() counts UTF-16 units, not characters, so a character outside the basic plane
            // takes two of the 127.
            EXPECT_LE(m->translation.size(), 127) << language.toStdString() << " " << tip;
        }
    }
}

// Every text the program shows from its tables: the string table, the licence agreement, the
// tray menu, the captions and the template texts of the dialogs and panels.
QStringList ShownTexts() {
    using res::layout::Kind;
    QStringList texts;
    for (const res::StringEntry& e : res::StringEntries()) {
        texts << QString::fromUtf8(e.text);
    }
    for (const char* paragraph : res::LicenceParagraphs()) {
        texts << QString::fromUtf8(paragraph);
    }
    for (const res::layout::MenuItem& item : res::layout::kTrayMenu) {
        // Entries without a text hold a null pointer. Converted, they would become empty strings
        // that CoverEveryTextTheProgramShows would then look up.
        if (item.text != nullptr) {
            texts << QString::fromUtf8(item.text);
        }
    }
    for (const res::layout::Dialog& dialog : res::layout::kDialogs) {
        if (dialog.caption != nullptr) {
            texts << QString::fromUtf8(dialog.caption);
        }
        for (const res::layout::Control& c : dialog.controls) {
            // Tab buttons, pictures, faces and choice buttons never show their template text,
            // and the Sound panel replaces the texts of its two status rows (1087, 1088) before
            // it is first shown.
            const bool notShown = c.kind == Kind::OwnerDrawButton || c.kind == Kind::PictureLabel ||
                                  c.kind == Kind::FaceButton || c.kind == Kind::ChoiceButton ||
                                  (dialog.id == 123 && (c.id == 1087 || c.id == 1088));
            if (c.text != nullptr && !notShown) {
                texts << QString::fromUtf8(c.text);
            }
        }
    }
    return texts;
}

TEST(TranslationFiles, CoverEveryTextTheProgramShows) {
    const QStringList texts = ShownTexts();
    // With an empty list the loops below would check nothing and the test would pass.
    ASSERT_FALSE(texts.isEmpty());
    for (const auto& [language, file] : Files()) {
        for (const QString& text : texts) {
            // Only presence is tested here; whether the entry is translated is left to
            // TranslateEveryTextCompletely. An unmarked text fails once for each language.
            EXPECT_NE(Find(file, text), nullptr)
                << "\"" << Shown(text).toStdString() << "\" is not marked for translation "
                << "(QT_TRANSLATE_NOOP(\"TLX27N\", ...)) or missing from " << language.toStdString()
                << ". " << HowToTranslate().toStdString();
        }
    }
}

void ExpectTranslatesEveryText(const QTranslator& translator, const TsFile& file) {
    for (const TsMessage& m : file.messages) {
        // Named byte arrays keep the UTF-8 data alive while translate() reads it through the raw
        // pointers.
        const QByteArray context = m.context.toUtf8();
        const QByteArray source = m.source.toUtf8();
        const QByteArray comment = m.comment.toUtf8();
        // A text the compiled file lacks comes back as a null string, which differs from its
        // translation and so fails. A message without a comment is looked up with a null pointer
        // as its disambiguation.
        EXPECT_EQ(translator.translate(context.constData(), source.constData(),
                                       m.comment.isEmpty() ? nullptr : comment.constData()),
                  m.translation)
            << file.language.toStdString() << ": " << Shown(m.source).toStdString();
    }
}

TEST(CompiledFiles, BesideTheProgramTranslateEveryTextAsTheirSources) {
    for (const auto& [language, file] : Files()) {
        SCOPED_TRACE(language.toStdString());
        // The program's folder is the only one passed, and the locale code is reduced to its
        // language, as the loader takes a QLocale::Language.
        const auto translator = platform::LoadTranslation(QLocale(language).language(),
                                                          {QStringLiteral(TLX27N_PROGRAM_DIR)});
        ASSERT_NE(translator, nullptr);
        ExpectTranslatesEveryText(*translator, file);
    }
}

TEST(CompiledFiles, AreInstalledToTheProgramsDataFolder) {
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    QProcess install;
    // Installs the already built tree under a temporary prefix, so nothing on the machine itself
    // is changed.
    install.start(QStringLiteral(TLX27N_CMAKE),
                  {QStringLiteral("--install"), QStringLiteral(TLX27N_BINARY_DIR),
                   QStringLiteral("--component"), QStringLiteral("programs"),
                   QStringLiteral("--prefix"), prefix.path()});
    ASSERT_TRUE(install.waitForFinished(120000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();
    // Where the installed program looks: its folder's ../share/tlx27n-controller/translations.
    const QString dataDir = prefix.filePath(QStringLiteral("share/tlx27n-controller/translations"));
    // An exact count catches a surplus file as well as a missing one. If the folder does not exist
    // the list is empty and the check fails with 0.
    EXPECT_EQ(QDir(dataDir).entryList({QStringLiteral("*.qm")}, QDir::Files).size(),
              Languages().size());
    for (const auto& [language, file] : Files()) {
        SCOPED_TRACE(language.toStdString());
        // cleanPath folds "bin/.." away, so the second folder is the same as dataDir above.
        const auto translator = platform::LoadTranslation(
            QLocale(language).language(), {prefix.filePath(QStringLiteral("bin")),
                                           QDir::cleanPath(prefix.filePath(QStringLiteral(
                                               "bin/../share/tlx27n-controller/translations")))});
        ASSERT_NE(translator, nullptr);
        ExpectTranslatesEveryText(*translator, file);
    }
}

TEST(CompiledFiles, QtsOwnTextsComeInTheSameLanguages) {
    for (const QString& language : Languages()) {
        const auto qt = platform::LoadQtTranslation(QLocale(language).language());
        ASSERT_NE(qt, nullptr) << language.toStdString() << ": install qt6-translations-l10n";
        // A loaded translator alone is not enough: an empty result would mean that the file has no
        // text for this button.
        EXPECT_FALSE(qt->translate("QPlatformTheme", "Cancel").isEmpty()) << language.toStdString();
    }
    // For these languages the loader must return null, so none of them can be in Languages(),
    // whose members have to load in the loop above.
    for (const QLocale::Language other : {QLocale::English, QLocale::Greek, QLocale::C}) {
        EXPECT_EQ(platform::LoadQtTranslation(other), nullptr) << other;
    }
}

} // namespace
