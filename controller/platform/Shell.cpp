// SPDX-License-Identifier: MIT
#include "platform/Shell.h"

#include <QDesktopServices>
#include <QProcess>

namespace platform {

namespace {
// Opens URLs and starts detached programs, or hands the request to the spy this pointer names. A
// ShellSpy sets the pointer for its own lifetime; meanwhile OpenUrl and StartProgram return its
// answer and launch nothing.
ShellSpy* g_shellSpy = nullptr;
} // namespace

ShellSpy::ShellSpy(bool answer) : m_answer(answer) {
    Q_ASSERT_X(g_shellSpy == nullptr, "ShellSpy", "only one spy at a time");
    g_shellSpy = this;
}

ShellSpy::~ShellSpy() {
    g_shellSpy = nullptr;
}

bool ShellSpy::Record(ShellRequest request) {
    m_requests.push_back(std::move(request));
    return m_answer;
}

bool OpenUrl(const QUrl& url) {
    if (g_shellSpy != nullptr) {
        // Recorded before the validity check, so the spy also receives invalid URLs.
        return g_shellSpy->Record(ShellRequest{url, {}, {}, {}});
    }
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool StartProgram(const QString& program, const QStringList& arguments, const QString& workingDir) {
    if (g_shellSpy != nullptr) {
        return g_shellSpy->Record(ShellRequest{{}, program, arguments, workingDir});
    }
    return !program.isEmpty() && QProcess::startDetached(program, arguments, workingDir);
}

} // namespace platform
