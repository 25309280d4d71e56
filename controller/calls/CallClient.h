// SPDX-License-Identifier: MIT
#pragma once
// The one place the program chooses its call client: everything above it sees only the
// Skype-shaped interface (skype/SkypeApi.h). The client is either Skype's desktop API on the
// session bus (DBusSkype), on a connection of its own that ends with the client, or a SIP
// softphone's control port (baresip's ctrl_tcp, SoftphoneSkype).
//
// The choice is the profile's "CallClient" ("skype", the default, or "baresip") and, for the
// softphone, "SoftphoneControl" (where its control port is: "127.0.0.1:4444" by default; a
// loopback address or a Unix socket path only). A choice given for this run (the command line)
// stands above the profile's.
//
// While a CallClientReplacement exists, MakeCallClient() makes its client instead (tests).

#include "skype/DBusSkype.h"
#include "skype/SkypeApi.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace calls {

enum class CallClientKind { Skype, Softphone };

inline constexpr const char* kDefaultSoftphoneControl = "127.0.0.1:4444";

// The text (res::String) the unit's audio device is known by: a ringer device of this name
// rings on the unit, and it is the softphone's ringer.
inline constexpr unsigned kUnitDeviceNameText = 30100;

struct CallClientChoice {
    CallClientKind kind = CallClientKind::Skype;
    QString softphoneControl = QString::fromLatin1(kDefaultSoftphoneControl);
};

// "skype" or "baresip" (any letter case); empty for any other name.
std::optional<CallClientKind> ParseCallClientName(const QString& name);

// The choice in force: this run's where it was given, else the profile's. A profile value that
// names no client is logged and Skype stays chosen.
CallClientChoice ChosenCallClient();

// The choice for this run only (the command line's); an empty text leaves that value to the
// profile. `client` must be a name ParseCallClientName() accepts.
void ChooseCallClientForThisRun(const QString& client, const QString& softphoneControl);

// The client of this choice; null when it cannot be made (no session bus, say: the reason is
// in the log).
std::unique_ptr<skype::Skype> MakeCallClient(const CallClientChoice& choice);

// The client over Skype's desktop API on the session bus that DBUS_SESSION_BUS_ADDRESS names
// (the desktop's own when it is not set), with these options.
std::unique_ptr<skype::Skype> MakeSessionBusSkype(const skype::DBusSkypeOptions& options = {});

// User-interface thread only; one at a time.
class CallClientReplacement {
public:
    using Maker = std::function<std::unique_ptr<skype::Skype>()>;
    explicit CallClientReplacement(Maker maker);
    ~CallClientReplacement();
    CallClientReplacement(const CallClientReplacement&) = delete;
    CallClientReplacement& operator=(const CallClientReplacement&) = delete;

private:
    friend std::unique_ptr<skype::Skype> MakeCallClient(const CallClientChoice& choice);
    Maker m_maker;
};

} // namespace calls
