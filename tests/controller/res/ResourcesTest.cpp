// SPDX-License-Identifier: MIT
// Lookups by id: strings, their translation, the licence text and absent ids.

#include "res/Resources.h"

#include "res/StringTable.h"
#include "unit/DeviceTypes.h"
#include "unit/Settings.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// Looks up strings by number and the licence text, first in English and then through translators
// installed for one test. The checks cover the whole string table, a few exact texts, the unit's
// own word tables, absent ids and the filling of decimals into translated formats. Installed
// translators act on the whole process, so a test that installs one removes it again, or later
// tests would read changed texts.
TEST(StringTable, EveryIdResolvesToItsText) {
    // With an empty table the loop below would pass without checking anything.
    ASSERT_FALSE(res::StringEntries().empty());
    for (const res::StringEntry& e : res::StringEntries()) {
        EXPECT_FALSE(res::String(e.id).isEmpty()) << e.id;
        EXPECT_EQ(res::String(e.id), QString::fromUtf8(e.text)) << e.id;
        EXPECT_EQ(res::SourceString(e.id), e.text) << e.id;
    }
}

TEST(StringTable, TextsThatOtherCodeMatchesOrFormats) {
    // Line breaks are real control characters, formats keep their printf directives.
    EXPECT_EQ(res::String(1081),
              QStringLiteral("A PDF reader is required to view User's Manual.\nInstall a PDF "
                             "reader."));
    EXPECT_EQ(res::String(30019),
              QStringLiteral("Writing firmware.\r\n!!!DO NOT DISCONNECT FROM THE USB PORT!!!"));
    // The first %.2f takes the current version and the second the new one, so a change of their
    // order would swap the numbers shown.
    EXPECT_EQ(res::String(30014),
              QStringLiteral(" Current Firmware Version : %.2f \n New Firmware Version : %.2f \n "
                             "Start update?"));
    EXPECT_EQ(res::String(30100), QStringLiteral("Morvane TLX-27N"));
    EXPECT_EQ(res::String(57344), QStringLiteral("TLX-27N Controller"));
}

// The command line prints the unit's words, the controller shows its strings: they are one text.
TEST(StringTable, TheUnitsWordsAreTheControllersStrings) {
    for (const tlx27n::unit::Setting& setting : tlx27n::unit::kSettings) {
        for (const tlx27n::unit::SettingValue& value : setting.values) {
            // A stringId of 0 marks a value that has no controller string, so there is nothing to
            // compare.
            if (value.stringId != 0) {
                EXPECT_STREQ(res::SourceString(value.stringId), value.word)
                    << setting.name << " " << value.id;
            }
        }
    }
    for (const tlx27n::unit::DeviceType& type : tlx27n::unit::kDeviceTypes) {
        if (type.stringId != 0) {
            EXPECT_STREQ(res::SourceString(type.stringId), type.name) << type.id;
        }
    }
}

// An absent id is no error: String gives an empty text and SourceString a null pointer, which a
// caller has to check before reading it as text.
TEST(StringTable, AbsentIdGivesEmptyText) {
    for (unsigned id : {0u, 1u, 407u, 30043u, 65535u}) {
        EXPECT_TRUE(res::String(id).isEmpty()) << id;
        EXPECT_EQ(res::SourceString(id), nullptr) << id;
    }
}

// A translator that answers every text of one context with a marked copy.
class MarkingTranslator : public QTranslator {
public:
    // Only the pointer is kept, so the context must outlive the translator. The tests pass
    // literals.
    explicit MarkingTranslator(const char* context) : context_(context) {}
    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(context, context_) != 0) {
            // A null string tells Qt that this translator has no answer, and it goes on to the
            // next one or to the source text.
            return {};
        }
        return QStringLiteral("[%1]").arg(QString::fromUtf8(source));
    }
    // The base class has loaded no file and would call itself empty, which makes installTranslator
    // return false.
    bool isEmpty() const override { return false; }

private:
    const char* context_;
};

TEST(StringTable, InstalledTranslationReplacesTextsOfItsContext) {
    MarkingTranslator german("TLX27N");
    MarkingTranslator other("SomethingElse");
    // Qt asks the translator installed last first. This one goes in alone to show that a foreign
    // context leaves the English text in place.
    ASSERT_TRUE(QCoreApplication::installTranslator(&other));
    EXPECT_EQ(res::String(401), QStringLiteral("Home"));
    ASSERT_TRUE(QCoreApplication::installTranslator(&german));
    EXPECT_EQ(res::String(401), QStringLiteral("[Home]"));
    EXPECT_EQ(res::Translate("Settings"), QStringLiteral("[Settings]"));
    EXPECT_TRUE(res::LicenceText().startsWith(QStringLiteral("[TLX-27N FIRMWARE")));
    QCoreApplication::removeTranslator(&german);
    QCoreApplication::removeTranslator(&other);
    EXPECT_EQ(res::String(401), QStringLiteral("Home"));
}

// A translator that answers one text with a translation given by the test.
class OneTextTranslator : public QTranslator {
public:
    // The source pointer is kept without a copy. Here it comes from SourceString, while the
    // translation is owned.
    OneTextTranslator(const char* source, QString translation)
        : source_(source), translation_(std::move(translation)) {}
    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        return qstrcmp(context, "TLX27N") == 0 && qstrcmp(source, source_) == 0 ? translation_
                                                                                : QString();
    }
    bool isEmpty() const override { return false; }

private:
    const char* source_;
    QString translation_;
};

TEST(StringTable, DecimalsAreFilledOnlyIntoTheDirectivesOfTheEnglishText) {
    const QString english = QStringLiteral(" Current Firmware Version : 1.08 \n New Firmware "
                                           "Version : 1.10 \n Start update?");
    EXPECT_EQ(res::FormatDecimals(30014, {1.08, 1.1}), english);
    // 1.08F is not exactly 1.08 once widened to double, but two decimals round the difference
    // away.
    EXPECT_EQ(res::FormatDecimals(30012, {1.08F}),
              QStringLiteral("Current Firmware Version : 1.08"));
    // With no values given, the directive stays in the text as it is.
    EXPECT_EQ(res::FormatDecimals(30026, {}),
              QStringLiteral(" New Firmware Version : %.2f \n Start update?"));
    EXPECT_TRUE(res::FormatDecimals(1, {1.0}).isEmpty());
    struct Case {
        const char* name;
        QString translation;
        QString shown;
    };
    // A translation is used only when its directives match the English ones in kind, number and
    // precision; otherwise the English text is filled. To printf, %s would take a double for a
    // pointer, a third %.2f would read an argument that was not passed and %n would write to
    // memory. In the first case %% comes out as a single percent sign.
    const Case cases[] = {
        {"the same directives", QStringLiteral("Alt %.2f, neu %.2f, 100%%"),
         QStringLiteral("Alt 1.08, neu 1.10, 100%")},
        {"a string directive", QStringLiteral("Alt %s, neu %.2f"), english},
        {"one directive fewer", QStringLiteral("Neu %.2f"), english},
        {"one more", QStringLiteral("%.2f %.2f %.2f"), english},
        {"another precision", QStringLiteral("%.3f %.2f"), english},
        {"a number directive", QStringLiteral("%.2f %n"), english},
    };
    for (const Case& c : cases) {
        OneTextTranslator translator(res::SourceString(30014), c.translation);
        ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
        EXPECT_EQ(res::FormatDecimals(30014, {1.08, 1.1}), c.shown) << c.name;
        QCoreApplication::removeTranslator(&translator);
    }
}

TEST(Licence, IsPlainTextInParagraphs) {
    const QString text = res::LicenceText();
    const QStringList paragraphs = text.split(QStringLiteral("\n\n"));
    // The count matches only if the paragraphs are joined by one blank line and none holds a blank
    // line of its own.
    EXPECT_EQ(static_cast<size_t>(paragraphs.size()), res::LicenceParagraphs().size());
    EXPECT_GT(text.size(), 1000);
    EXPECT_TRUE(text.contains(QStringLiteral("Accept all terms of the license agreement")));
    EXPECT_FALSE(text.contains(QLatin1Char('<'))); // shown as plain text, not markup
}

} // namespace
