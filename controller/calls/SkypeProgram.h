// SPDX-License-Identifier: MIT
#pragma once
// The Skype program: where it is installed, and the wait for it after a start.
//
// Skype is installed when one of its desktop entries can be started (skypeforlinux.desktop of
// the vendor's package, the snap's and the flatpak's, or skype.desktop), looked up in the
// desktop's applications folders, or else when its program (skypeforlinux or skype) is on the
// PATH. The program is kept as the absolute path of an executable file, with the arguments
// its entry gives (field codes expanded for no file).

#include "platform/DesktopEntry.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace calls {

struct SkypeProgram {
    QString path; // absolute path of an executable file
    QStringList arguments;

    bool operator==(const SkypeProgram&) const = default;
};

// Looks in `entries` (the desktop's applications folders by default), then on the PATH.
std::optional<SkypeProgram> FindSkypeProgram(
    const platform::DesktopEntryDirs& entries = platform::DesktopEntryDirs::FromEnvironment());

// The wait after a start: the client is looked for once a second, up to 16 times. The attach
// itself follows from the Available status the client reports once it runs.
class SkypeStartWait {
public:
    static constexpr int kMaxPolls = 16;

    bool Waiting() const { return m_bSkypeStarting; }
    int Polls() const { return m_nSkypeStartPolls; }

    void Begin() {
        m_bSkypeStarting = true;
        m_nSkypeStartPolls = 0;
    }
    // One poll; true while the wait goes on, false when it has ended (the client runs, or the
    // 16th poll found none).
    bool Poll(bool running) {
        if (!running && ++m_nSkypeStartPolls < kMaxPolls) {
            return true;
        }
        m_bSkypeStarting = false;
        m_nSkypeStartPolls = 0;
        return false;
    }

private:
    bool m_bSkypeStarting = false;
    int m_nSkypeStartPolls = 0;
};

} // namespace calls
