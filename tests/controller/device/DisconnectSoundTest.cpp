// SPDX-License-Identifier: MIT
// The disconnect sound: silenced and restored on versions 5.x and earlier, never touched from
// 6.0 on, a sound the user chose meanwhile left alone, and a setting that cannot be opened.

#include "device/DisconnectSound.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// The system's setting, in memory; it counts what was done to it.
struct FakeStore final : IDisconnectSoundStore {
    struct Data {
        QString value;
        bool writable = true;
        int reads = 0;
        int writes = 0;
    };
    explicit FakeStore(std::shared_ptr<Data> data) : m_data(std::move(data)) {}
    bool CanWrite() const override { return m_data->writable; }
    QString Read() const override {
        ++m_data->reads;
        return m_data->value;
    }
    bool Write(const QString& soundFile) override {
        ++m_data->writes;
        m_data->value = soundFile;
        return true;
    }
    std::shared_ptr<Data> m_data;
};

struct Fixture {
    explicit Fixture(unsigned osMajor, QString value = QStringLiteral("C:\\ding.wav"))
        : data(std::make_shared<FakeStore::Data>()) {
        data->value = std::move(value);
        sound = std::make_unique<DisconnectSound>(osMajor, std::make_unique<FakeStore>(data));
    }
    std::shared_ptr<FakeStore::Data> data;
    std::unique_ptr<DisconnectSound> sound;
};

TEST(DisconnectSound, SilencedWhileRunningAndRestoredAtTheEnd) {
    for (const unsigned osMajor : {5u, 4u}) {
        Fixture f(osMajor);
        EXPECT_TRUE(f.sound->Silence());
        EXPECT_EQ(f.data->value, QString());
        EXPECT_EQ(f.sound->Saved(), QStringLiteral("C:\\ding.wav"));
        EXPECT_TRUE(f.sound->Restore());
        EXPECT_EQ(f.data->value, QStringLiteral("C:\\ding.wav"));
        EXPECT_EQ(f.sound->Saved(), QString());
        // A second restore has nothing saved and writes nothing.
        const int writes = f.data->writes;
        EXPECT_TRUE(f.sound->Restore());
        EXPECT_EQ(f.data->writes, writes);
    }
}

TEST(DisconnectSound, ASoundChosenMeanwhileIsLeftAlone) {
    Fixture f(5);
    ASSERT_TRUE(f.sound->Silence());
    f.data->value = QStringLiteral("C:\\chosen.wav");
    EXPECT_TRUE(f.sound->Restore());
    EXPECT_EQ(f.data->value, QStringLiteral("C:\\chosen.wav"));
    EXPECT_EQ(f.sound->Saved(), QString());
}

TEST(DisconnectSound, NoSoundBeforeMeansNothingToRestore) {
    Fixture f(5, QString());
    ASSERT_TRUE(f.sound->Silence());
    const int writes = f.data->writes;
    EXPECT_TRUE(f.sound->Restore());
    EXPECT_EQ(f.data->writes, writes);
    EXPECT_EQ(f.data->value, QString());
}

TEST(DisconnectSound, NeverReadOrWrittenFromVersion6) {
    Fixture f(6);
    EXPECT_TRUE(f.sound->Silence());
    EXPECT_TRUE(f.sound->Restore());
    EXPECT_EQ(f.data->reads, 0);
    EXPECT_EQ(f.data->writes, 0);
    EXPECT_EQ(f.data->value, QStringLiteral("C:\\ding.wav"));
}

TEST(DisconnectSound, ASettingThatCannotBeOpenedChangesNothing) {
    Fixture f(5);
    f.data->writable = false;
    EXPECT_FALSE(f.sound->Silence());
    EXPECT_FALSE(f.sound->Restore());
    EXPECT_EQ(f.data->writes, 0);
    EXPECT_EQ(f.data->value, QStringLiteral("C:\\ding.wav"));

    // Without any store (the program on Linux) nothing happens either.
    DisconnectSound none(5, nullptr);
    EXPECT_FALSE(none.Silence());
    EXPECT_FALSE(none.Restore());
}

} // namespace
