// SPDX-License-Identifier: MIT
// The single-instance lock: one holder at a time, released with its holder, and a lock that
// cannot be taken at all told apart from one that another instance holds.

#include "platform/InstanceLock.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using Result = InstanceLock::Result;

const QString kName = QStringLiteral("TLX-27N_Controller");

class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : m_name(name), m_old(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name)) {
        qputenv(name, value);
    }
    ~ScopedEnv() {
        if (m_had) {
            qputenv(m_name, m_old);
        } else {
            qunsetenv(m_name);
        }
    }

private:
    const char* m_name;
    QByteArray m_old;
    bool m_had;
};

TEST(InstanceLock, TheLockFileLiesInTheRuntimeFolder) {
    EXPECT_EQ(InstanceLock::LockPath(kName),
              qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/TLX-27N_Controller.lock"));
}

TEST(InstanceLock, OneHolderAtATimeUntilItGoes) {
    auto first = std::make_unique<InstanceLock>();
    ASSERT_EQ(first->Acquire(kName), Result::Acquired);
    EXPECT_EQ(first->Acquire(kName), Result::Acquired); // holding it already
    EXPECT_TRUE(QFile::exists(InstanceLock::LockPath(kName)));

    InstanceLock second;
    EXPECT_EQ(second.Acquire(kName), Result::HeldElsewhere);
    InstanceLock other;
    EXPECT_EQ(other.Acquire(QStringLiteral("Another_Name")), Result::Acquired);

    first.reset();
    EXPECT_EQ(second.Acquire(kName), Result::Acquired);
}

TEST(InstanceLock, ALockThatCannotBeTakenIsNotAnotherInstance) {
    {
        ScopedEnv runtime("XDG_RUNTIME_DIR",
                          QFile::encodeName(support::TempRoot() + QStringLiteral("/missing")));
        InstanceLock lock;
        EXPECT_EQ(lock.Acquire(kName), Result::Unavailable);
    }
    // A link planted where the lock file belongs is not followed.
    const QString path = InstanceLock::LockPath(kName);
    QFile::remove(path);
    ASSERT_TRUE(QFile::link(support::TempRoot() + QStringLiteral("/elsewhere"), path));
    InstanceLock lock;
    EXPECT_EQ(lock.Acquire(kName), Result::Unavailable);
    EXPECT_FALSE(QFile::exists(support::TempRoot() + QStringLiteral("/elsewhere")));
    QFile::remove(path);
}

} // namespace
