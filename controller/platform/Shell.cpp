#include "platform/Shell.h"

#include <QDesktopServices>
#include <QProcess>

namespace platform {

namespace {
CShellSpy* g_shellSpy = nullptr;
} // namespace

CShellSpy::CShellSpy(bool answer) : m_answer(answer) {
    Q_ASSERT_X(g_shellSpy == nullptr, "CShellSpy", "only one spy at a time");
    g_shellSpy = this;
}

CShellSpy::~CShellSpy() {
    g_shellSpy = nullptr;
}

bool CShellSpy::Record(ShellRequest request) {
    m_requests.push_back(std::move(request));
    return m_answer;
}

bool OpenUrl(const QUrl& url) {
    if (g_shellSpy != nullptr) {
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
