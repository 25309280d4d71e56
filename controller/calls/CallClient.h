#pragma once
// The one place the program chooses its call client: everything above it sees only the
// Skype-shaped interface (skype/SkypeApi.h). The client is Skype's desktop API on the session
// bus (DBusSkype), on a connection of its own that ends with the client.
//
// While a CallClientReplacement exists, MakeCallClient() makes its client instead (tests).

#include "skype/DBusSkype.h"
#include "skype/SkypeApi.h"

#include <functional>
#include <memory>

namespace calls {

// The client the program uses; null when it cannot be made (no session bus, say: the reason
// is in the log).
std::unique_ptr<skype::Skype> MakeCallClient();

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
    friend std::unique_ptr<skype::Skype> MakeCallClient();
    Maker m_maker;
};

} // namespace calls
