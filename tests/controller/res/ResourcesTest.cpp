// Lookups by id: strings, their translation, the licence text and absent ids.

#include "res/Resources.h"

#include "res/StringTable.h"
#include "unit/DeviceTypes.h"
#include "unit/Settings.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

TEST(StringTable, EveryIdResolvesToItsText) {
    // With an empty table the loop below would pass without checking anything.
    ASSERT_FALSE(res::StringEntries().empty());
    for (const res::StringEntry& e : res::StringEntries()) {
        EXPECT_FALSE(res::String(e.id).isEmpty()) << e.id;
        EXPECT_EQ(res::String(e.id), QString::fromUtf8(e.text)) << e.id;
        EXPECT_EQ(res::SourceString(e.id), e.text) << e.id;
    }
}

// The texts are compared whole, so the spaces beside the line breaks count, and so does the kind
// of break: 1081 has a line feed alone, 30019 a carriage return before it. 30014 takes two
// floating-point values, the current version first.
TEST(StringTable, TextsThatOtherCodeMatchesOrFormats) {
    // Line breaks are real control characters, formats keep their printf directives.
    EXPECT_EQ(res::String(1081),
              QStringLiteral("A PDF reader is required to view User's Manual.\nInstall a PDF "
                             "reader."));
    EXPECT_EQ(res::String(30019),
              QStringLiteral("Writing firmware.\r\n!!!DO NOT DISCONNECT FROM THE USB PORT!!!"));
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
            // String id 0 marks a value for which the controller has no string; looking it up
            // would give null.
            if (value.stringId != 0) {
                // Compares the characters, since the two tables need not share one copy of the
                // text.
                EXPECT_STREQ(res::SourceString(value.stringId), value.word)
                    << setting.name << " " << value.id;
            }
        }
    }
    for (const tlx27n::unit::DeviceType& type : tlx27n::unit::kDeviceTypes) {
        // Device types follow the same rule: 0 means no string.
        if (type.stringId != 0) {
            EXPECT_STREQ(res::SourceString(type.stringId), type.name) << type.id;
        }
    }
}

// The two lookups report an absent id differently: String gives an empty text, SourceString a null
// pointer, which a caller must check before reading it.
TEST(StringTable, AbsentIdGivesEmptyText) {
    for (unsigned id : {0u, 1u, 407u, 30043u, 65535u}) {
        EXPECT_TRUE(res::String(id).isEmpty()) << id;
        EXPECT_EQ(res::SourceString(id), nullptr) << id;
    }
}

// A translator that answers every text of one context with a marked copy.
class MarkingTranslator : public QTranslator {
public:
    // Keeps only the pointer, so the context name must outlive the translator; a string literal
    // does.
    explicit MarkingTranslator(const char* context) : context_(context) {}
    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        // A null result tells Qt that this translator has no such text, and Qt goes on to the next
        // one or to the source text.
        if (qstrcmp(context, context_) != 0) {
            return {};
        }
        return QStringLiteral("[%1]").arg(QString::fromUtf8(source));
    }
    // Qt refuses to install a translator that calls itself empty, and the base class does so while
    // no file is loaded.
    bool isEmpty() const override { return false; }

private:
    const char* context_;
};

TEST(StringTable, InstalledTranslationReplacesTextsOfItsContext) {
    MarkingTranslator german("TLX27N");
    MarkingTranslator other("SomethingElse");
    // Installed alone first, to show that a translator for another context leaves the strings as
    // they are.
    ASSERT_TRUE(QCoreApplication::installTranslator(&other));
    EXPECT_EQ(res::String(401), QStringLiteral("Home"));
    ASSERT_TRUE(QCoreApplication::installTranslator(&german));
    EXPECT_EQ(res::String(401), QStringLiteral("[Home]"));
    EXPECT_EQ(res::Translate("Settings"), QStringLiteral("[Settings]"));
    // The licence goes through the same context; the mark in front shows that its first paragraph
    // was translated.
    EXPECT_TRUE(res::LicenceText().startsWith(QStringLiteral("[TLX-27N FIRMWARE")));
    // The English text must come back, so strings are looked up at each call and not kept from an
    // earlier one.
    QCoreApplication::removeTranslator(&german);
    QCoreApplication::removeTranslator(&other);
    EXPECT_EQ(res::String(401), QStringLiteral("Home"));
}

TEST(Licence, IsPlainTextInParagraphs) {
    const QString text = res::LicenceText();
    // Paragraphs are joined by one blank line. The count matches only if none is lost and none has
    // a blank line inside.
    const QStringList paragraphs = text.split(QStringLiteral("\n\n"));
    EXPECT_EQ(static_cast<size_t>(paragraphs.size()), res::LicenceParagraphs().size());
    EXPECT_GT(text.size(), 1000);
    EXPECT_TRUE(text.contains(QStringLiteral("Accept all terms of the license agreement")));
    EXPECT_FALSE(text.contains(QLatin1Char('<'))); // shown as plain text, not markup
}

} // namespace
