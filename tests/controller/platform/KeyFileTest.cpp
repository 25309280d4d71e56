// SPDX-License-Identifier: MIT
// The key-file format of desktop entries and mimeapps.list: which files are accepted, where a
// refused one fails, how values are unescaped, split and read as booleans, and that reading
// never waits on something that is not a regular file.

#include "platform/KeyFile.h"

#include "DesktopFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using platform::KeyFile;
using Status = KeyFile::Status;

TEST(KeyFile, FilesAreAcceptedOrRefusedAtTheirFirstBadLine) {
    const struct {
        const char* name;
        QByteArray text;
        Status status;
        int line;
    } cases[] = {
        {"plain", "[Desktop Entry]\nName=x\n", Status::Ok, 0},
        {"comments, blanks, leading blanks, CRLF",
         "# c\n\n  [Desktop Entry]\r\n  # c\n Name = x\r\n", Status::Ok, 0},
        {"byte-order mark", "\xEF\xBB\xBF[Desktop Entry]\nName=x\n", Status::Ok, 0},
        {"empty", "", Status::Ok, 0},
        {"localized keys", "[Desktop Entry]\nName[de]=y\nName[sr@latin]=z\n", Status::Ok, 0},
        {"MIME types as keys", "[Default Applications]\napplication/pdf=a.desktop;\n", Status::Ok,
         0},
        {"key before any group", "Name=x\n[Desktop Entry]\n", Status::BadLine, 1},
        {"a line of text", "[Desktop Entry]\nName=x\njust words\n", Status::BadLine, 3},
        {"no key", "[Desktop Entry]\n=x\n", Status::BadLine, 2},
        {"blank inside a key", "[Desktop Entry]\nMy Key=x\n", Status::BadLine, 2},
        {"unclosed group", "[Desktop Entry\n", Status::BadLine, 1},
        {"empty group", "[]\n", Status::BadLine, 1},
        {"text after a group", "[Desktop Entry] x\n", Status::BadLine, 1},
        {"bad locale", "[Desktop Entry]\nName[]=x\n", Status::BadLine, 2},
        {"not UTF-8", "[Desktop Entry]\nName=ok\nName=\xC3\x28\n", Status::NotUtf8, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const KeyFile file = KeyFile::FromText(c.text, QStringLiteral("t.desktop"));
        EXPECT_EQ(file.GetStatus(), c.status);
        EXPECT_EQ(file.ErrorLine(), c.line);
        // The error text is filled exactly when the file is refused.
        EXPECT_EQ(file.ErrorText().isEmpty(), c.status == Status::Ok)
            << qPrintable(file.ErrorText());
        if (c.status != Status::Ok) {
            // Several rows fail after a good group line, so this shows that what was read before
            // the bad line is discarded too.
            EXPECT_FALSE(file.HasGroup(QStringLiteral("Desktop Entry")))
                << "a refused file holds nothing";
        }
    }
}

TEST(KeyFile, KeysRepeatedKeepTheLastValueAndGroupsRepeatedAreOne) {
    // Group A is opened twice with B in between. Its k is first 1 and then 3, so 3 stays, and the
    // k of B is untouched.
    const KeyFile file = KeyFile::FromText("[A]\nk=1\n[B]\nk=2\n[A]\nk=3\nj = 4\nName[fr]=n\n");
    ASSERT_TRUE(file.IsValid());
    EXPECT_EQ(file.String(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("3"));
    EXPECT_EQ(file.String(QStringLiteral("B"), QStringLiteral("k")), QStringLiteral("2"));
    // The keys come back sorted, not in file order, which would be k before j. The localized
    // Name[fr] is not listed.
    EXPECT_EQ(file.Keys(QStringLiteral("A")),
              (QStringList{QStringLiteral("j"), QStringLiteral("k")}));
    // A localized key does not stand in for the plain one, and asking in a group that does not
    // exist gives no value instead of an error.
    EXPECT_FALSE(file.Value(QStringLiteral("A"), QStringLiteral("Name")));
    EXPECT_FALSE(file.Value(QStringLiteral("C"), QStringLiteral("k")));
}

TEST(KeyFile, ARequiredGroupThatIsMissingRefusesTheFile) {
    // The third argument names the group that must be present. Without it a file lacking that
    // group is fine, as the "empty" row above shows.
    const KeyFile file = KeyFile::FromText("[Other]\nk=1\n", {}, QStringLiteral("Desktop Entry"));
    EXPECT_EQ(file.GetStatus(), Status::MissingGroup);
    EXPECT_TRUE(file.ErrorText().contains(QStringLiteral("[Desktop Entry]")));
}

TEST(KeyFile, ValuesAreUnescapedSplitAndReadAsBooleans) {
    // Each backslash is doubled for C++, so the file itself holds \s, \t and so on. The blank at
    // the end of the first value is part of the test.
    const KeyFile file = KeyFile::FromText("[G]\n"
                                           "escapes=\\sa\\tb\\nc\\rd\\\\e \n"
                                           "unknown=say \\\"hi\\\" \\q end\\\n"
                                           "semicolon=a\\;b\n"
                                           "list=a;b\\;c;;d\\s1;\n"
                                           "t=true\nt1=1\nf=false\nf0=0\nyes=yes\nTrue=True\n");
    ASSERT_TRUE(file.IsValid());
    const QString g = QStringLiteral("G");
    EXPECT_EQ(file.String(g, QStringLiteral("escapes")), QStringLiteral(" a\tb\nc\rd\\e "));
    // Escapes the format does not know stay as written, backslash included, and so does a lone
    // backslash at the end of the value.
    EXPECT_EQ(file.String(g, QStringLiteral("unknown")),
              QStringLiteral("say \\\"hi\\\" \\q end\\"));
    // String leaves \; alone; only List gives it a meaning.
    EXPECT_EQ(file.String(g, QStringLiteral("semicolon")), QStringLiteral("a\\;b"));
    EXPECT_EQ(file.String(g, QStringLiteral("absent")), QString());
    // Read from a;b\;c;;d\s1; the escaped semicolon does not split, the empty items between ;; and
    // after the last semicolon are dropped, and \s is unescaped within its item.
    EXPECT_EQ(file.List(g, QStringLiteral("list")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b;c"), QStringLiteral("d 1")}));
    EXPECT_TRUE(file.List(g, QStringLiteral("absent")).isEmpty());
    // For true, 1, false and 0 the fallback is the opposite of the expected value, so the result
    // must come from the file. The value yes follows either fallback, and True with a capital is
    // not recognized.
    const struct {
        const char* key;
        bool fallback;
        bool value;
    } booleans[] = {{"t", false, true},     {"t1", false, true},   {"f", true, false},
                    {"f0", true, false},    {"yes", false, false}, {"yes", true, true},
                    {"True", false, false}, {"absent", true, true}};
    for (const auto& b : booleans) {
        SCOPED_TRACE(b.key);
        EXPECT_EQ(file.Boolean(g, QString::fromLatin1(b.key), b.fallback), b.value);
    }
}

TEST(KeyFile, OnlyRegularFilesOfAtMostAMebibyteAreRead) {
    const desktopfiles::Folder folder;
    const QString good = folder.Write(QStringLiteral("good.desktop"), "[Desktop Entry]\nName=x\n");
    EXPECT_EQ(KeyFile::Read(good).String(QStringLiteral("Desktop Entry"), QStringLiteral("Name")),
              QStringLiteral("x"));
    // A symbolic link is accepted as long as it leads to a regular file.
    QFile::link(good, folder.Path(QStringLiteral("link.desktop")));
    EXPECT_TRUE(KeyFile::Read(folder.Path(QStringLiteral("link.desktop"))).IsValid());

    // A FIFO would block a plain open until a writer comes: it is refused at once.
    const QString fifo = folder.Path(QStringLiteral("fifo.desktop"));
    // No writer ever opens this FIFO, so a read that waited for one would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(KeyFile::Read(fifo).GetStatus(), Status::Unreadable);
    QDir().mkpath(folder.Path(QStringLiteral("dir.desktop")));
    EXPECT_EQ(KeyFile::Read(folder.Path(QStringLiteral("dir.desktop"))).GetStatus(),
              Status::Unreadable);
    EXPECT_EQ(KeyFile::Read(folder.Path(QStringLiteral("missing.desktop"))).GetStatus(),
              Status::Unreadable);

    QByteArray big = "[Desktop Entry]\n";
    // The padding line is 10 bytes long, so one repeat more than a tenth of the limit is always
    // too much: for 1048576 bytes it makes 104858 lines, or 1048580 bytes, before the group line
    // is added.
    big += QByteArray("# padding\n").repeated(KeyFile::kMaxFileSize / 10 + 1);
    EXPECT_EQ(KeyFile::Read(folder.Write(QStringLiteral("big.desktop"), big)).GetStatus(),
              Status::TooLarge);
    // Cut to exactly the limit, which is still allowed. Whatever remains of the last line starts
    // with #, so the cut cannot make the file invalid.
    big.truncate(KeyFile::kMaxFileSize);
    EXPECT_TRUE(KeyFile::Read(folder.Write(QStringLiteral("limit.desktop"), big)).IsValid());
}

} // namespace
