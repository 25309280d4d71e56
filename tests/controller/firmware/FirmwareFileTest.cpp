// SPDX-License-Identifier: MIT
// The local image file: a regular file within the cap is read whole; whatever else the path
// names (nothing, a directory, a FIFO nobody writes to, a device that never ends, a file over the
// cap) fails at once with a warning that says what the path is.

#include "TestSupport.h"
#include "firmware/FirmwareSource.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using firmware::ReadFirmwareFile;
using firmware::SourceStatus;

constexpr qint64 kCap = 4096;

QByteArray Pattern(qint64 size) {
    QByteArray bytes(size, '\0');
    for (qint64 i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>(i * 7 + 3);
    }
    return bytes;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

class FirmwareFileTest : public testing::Test {
protected:
    QString Path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir m_dir;
};

TEST_F(FirmwareFileTest, RegularFilesWithinTheCapAreReadWhole) {
    ASSERT_TRUE(m_dir.isValid());
    for (const qint64 size : {qint64{0}, qint64{1}, kCap - 1, kCap}) {
        SCOPED_TRACE(size);
        const QByteArray bytes = Pattern(size);
        ASSERT_TRUE(WriteFile(Path("image.bin"), bytes));
        const firmware::SourceResult result = ReadFirmwareFile(Path("image.bin"), kCap);
        EXPECT_EQ(result.status, SourceStatus::Ok);
        EXPECT_EQ(result.bytes, bytes);
        EXPECT_TRUE(result.why.isEmpty());
    }
}

TEST_F(FirmwareFileTest, TheDefaultCapTakesEveryImageFile) {
    ASSERT_TRUE(m_dir.isValid());
    const QByteArray bytes = Pattern(firmware::kMaxImageFileBytes);
    ASSERT_TRUE(WriteFile(Path("large.bin"), bytes));
    EXPECT_EQ(ReadFirmwareFile(Path("large.bin")).bytes, bytes);
    ASSERT_TRUE(WriteFile(Path("larger.bin"), bytes + "x"));
    EXPECT_EQ(ReadFirmwareFile(Path("larger.bin")).status, SourceStatus::Failed);
}

TEST_F(FirmwareFileTest, AnythingElseFailsAtOnceWithWhatThePathIs) {
    ASSERT_TRUE(m_dir.isValid());
    ASSERT_TRUE(WriteFile(Path("big.bin"), Pattern(kCap + 1)));
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("fifo")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder")));
    struct Case {
        QString path;
        const char* said; // in the warning and in why
    };
    const Case cases[] = {
        {Path("missing.bin"), "does not exist"},
        {QString(), "does not exist"},
        {Path("folder"), "is a directory"},
        {Path("fifo"), "is a FIFO"}, // nobody writes to it: an open or a read would wait
        {QStringLiteral("/dev/zero"), "is a character device"}, // a read would never end
        {Path("big.bin"), "is too large (4097 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        support::LogCapture log;
        const firmware::SourceResult result = ReadFirmwareFile(c.path, kCap);
        EXPECT_EQ(result.status, SourceStatus::Failed);
        EXPECT_TRUE(result.bytes.isEmpty());
        EXPECT_TRUE(result.why.contains(QLatin1String(c.said))) << result.why.toStdString();
        const QStringList warnings = log.Warnings(QStringLiteral("tlx27n.firmware"));
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_TRUE(warnings[0].contains(result.why)) << warnings[0].toStdString();
    }
}

} // namespace
