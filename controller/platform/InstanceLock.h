// SPDX-License-Identifier: MIT
#pragma once
// InstanceLock: one running instance per user. An advisory lock (flock) on
// <runtime dir>/<name>.lock, where the runtime dir is $XDG_RUNTIME_DIR, or Qt's per-user
// runtime folder when that is not set. The kernel releases the lock when the process ends.

#include <QString>

class InstanceLock {
public:
    enum class Result {
        Acquired,      // this process holds the lock
        HeldElsewhere, // another process holds it: another instance runs
        Unavailable,   // the lock file could not be opened or locked for another reason
    };

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    Result Acquire(const QString& name);
    static QString LockPath(const QString& name);

private:
    int m_fd = -1;
};
