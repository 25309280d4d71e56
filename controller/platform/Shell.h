// SPDX-License-Identifier: MIT
#pragma once
// Starting programs and opening documents, never through a shell: a program is started
// directly with its arguments as they are, a document or address goes to the desktop's
// handler. Both return at once and report whether the start was accepted.
//
// While a ShellSpy exists, requests are recorded and answered by it instead (for tests).

#include <QString>
#include <QStringList>
#include <QUrl>
#include <vector>

namespace platform {

bool OpenUrl(const QUrl& url);
bool StartProgram(const QString& program, const QStringList& arguments = {},
                  const QString& workingDir = {});

struct ShellRequest {
    QUrl url;        // OpenUrl
    QString program; // StartProgram
    QStringList arguments;
    QString workingDir;

    bool operator==(const ShellRequest&) const = default;
};

// User-interface thread only; one at a time.
class ShellSpy {
public:
    explicit ShellSpy(bool answer = true);
    ~ShellSpy();
    ShellSpy(const ShellSpy&) = delete;
    ShellSpy& operator=(const ShellSpy&) = delete;

    const std::vector<ShellRequest>& Requests() const { return m_requests; }
    void SetAnswer(bool answer) { m_answer = answer; }

private:
    friend bool OpenUrl(const QUrl&);
    friend bool StartProgram(const QString&, const QStringList&, const QString&);
    bool Record(ShellRequest request);

    bool m_answer;
    std::vector<ShellRequest> m_requests;
};

} // namespace platform
