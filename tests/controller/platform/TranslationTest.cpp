// SPDX-License-Identifier: MIT
// Language files: the six languages and their file names, the search folders in order, and
// the fall-back to the built-in English texts.

#include "platform/Translation.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The French test file is built beside the test program.
QString FrenchFile() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/TLX27NController_resfr.qm");
}

QString Translated(const QTranslator& translator) {
    return translator.translate("TLX27N", "Controller is already running.");
}

TEST(Translation, TheSixLanguagesHaveTheirFileNamesAndNoOtherHasOne) {
    const struct {
        QLocale::Language language;
        const char* base;
    } cases[] = {
        {QLocale::German, "TLX27NController_resde"},
        {QLocale::Spanish, "TLX27NController_reses"},
        {QLocale::French, "TLX27NController_resfr"},
        {QLocale::Italian, "TLX27NController_resit"},
        {QLocale::Japanese, "TLX27NController_resja"},
        {QLocale::Korean, "TLX27NController_resko"},
        {QLocale::English, ""},
        {QLocale::Greek, ""},
        {QLocale::C, ""},
        {QLocale::Portuguese, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::LanguageFileBase(c.language), QLatin1String(c.base)) << c.base;
    }
}

TEST(Translation, TheFoldersAreBesideTheProgramThenItsDataFolder) {
    const QString dir = QCoreApplication::applicationDirPath();
    EXPECT_EQ(
        platform::TranslationDirs(),
        (QStringList{dir, QDir::cleanPath(dir + "/../share/tlx27n-controller/translations")}));
}

TEST(Translation, TheLanguageFileIsLoadedFromTheFirstFolderThatHasIt) {
    ASSERT_TRUE(QFile::exists(FrenchFile()));
    QTemporaryDir empty;
    const QStringList dirs{empty.path(), QCoreApplication::applicationDirPath()};
    const auto translator = platform::LoadTranslation(QLocale::French, dirs);
    ASSERT_NE(translator, nullptr);
    EXPECT_EQ(Translated(*translator), QStringLiteral("Le contrôleur est déjà lancé."));
}

TEST(Translation, MissingBrokenOrForeignFilesLeaveEnglish) {
    QTemporaryDir dir;
    // A broken Italian file, and the French one under a shortened name.
    QFile broken(dir.filePath(QStringLiteral("TLX27NController_resit.qm")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a translation");
    broken.close();
    ASSERT_TRUE(QFile::copy(FrenchFile(), dir.filePath(QStringLiteral("TLX27NController.qm"))));
    ASSERT_TRUE(QFile::copy(FrenchFile(), dir.filePath(QStringLiteral("TLX27NController_res.qm"))));
    const QStringList dirs{dir.path()};
    for (const QLocale::Language language :
         {QLocale::German, QLocale::Italian, QLocale::Japanese, QLocale::English, QLocale::Greek}) {
        EXPECT_EQ(platform::LoadTranslation(language, dirs), nullptr) << language;
    }
    // English never looks at a file, even a French one beside the program.
    EXPECT_EQ(platform::LoadTranslation(QLocale::English, {QCoreApplication::applicationDirPath()}),
              nullptr);
}

} // namespace
