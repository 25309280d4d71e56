#include "res/Resources.h"

#include "res/StringTable.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

TEST(StringTable, EveryIdResolvesToItsText) {
    for (const res::StringEntry& e : res::StringEntries()) {
        EXPECT_FALSE(res::String(e.id).isEmpty()) << e.id;
        EXPECT_EQ(res::String(e.id), QString::fromUtf8(e.text)) << e.id;
    }
}

TEST(StringTable, AbsentIdGivesEmptyText) {
    EXPECT_TRUE(res::String(0).isEmpty());
    EXPECT_TRUE(res::String(65535).isEmpty());
    EXPECT_EQ(res::SourceString(1), nullptr);
}

TEST(Pictures, AbsentIdGivesNullImage) {
    EXPECT_TRUE(res::Picture(1).isNull());
    EXPECT_TRUE(res::ButtonFace(1).isNull());
    EXPECT_TRUE(res::Icon(1).isNull());
}

} // namespace

int main(int argc, char** argv) {
    // Also when the test list is read at build time, outside CTest's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    res::Init();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
