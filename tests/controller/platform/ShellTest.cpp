// SPDX-License-Identifier: MIT
// Starting programs: arguments reach the program exactly as given (no shell in between),
// failures are reported, and the spy answers instead of starting anything.

#include "platform/Shell.h"

#include "TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(Shell, AProgramGetsItsArgumentsAsTheyAre) {
    // Characters a shell would act on end up in one file name.
    const QString name =
        support::TempRoot() + QStringLiteral("/work/a b;touch pwned$(id)`x`&|*.txt");
    ASSERT_TRUE(platform::StartProgram(QStringLiteral("touch"), {name}));
    EXPECT_TRUE(support::WaitUntil([&] { return QFile::exists(name); }));
    EXPECT_FALSE(QFile::exists(support::TempRoot() + QStringLiteral("/work/pwned")));
    QFile::remove(name);
}

TEST(Shell, AStartThatCannotHappenIsReported) {
    EXPECT_FALSE(platform::StartProgram(QString()));
    EXPECT_FALSE(platform::StartProgram(support::TempRoot() + QStringLiteral("/no-such-program")));
    EXPECT_FALSE(platform::OpenUrl(QUrl()));
}

TEST(Shell, TheSpyRecordsRequestsAndAnswersForThem) {
    platform::ShellSpy spy(false);
    EXPECT_FALSE(platform::StartProgram(QStringLiteral("pavucontrol"), {QStringLiteral("-t")},
                                        QStringLiteral("/tmp")));
    spy.SetAnswer(true);
    EXPECT_TRUE(platform::OpenUrl(QUrl::fromLocalFile(QStringLiteral("/usr/share/doc/x.pdf"))));
    const std::vector<platform::ShellRequest> expected{
        {{}, QStringLiteral("pavucontrol"), {QStringLiteral("-t")}, QStringLiteral("/tmp")},
        {QUrl::fromLocalFile(QStringLiteral("/usr/share/doc/x.pdf")), {}, {}, {}},
    };
    EXPECT_EQ(spy.Requests(), expected);
}

} // namespace
