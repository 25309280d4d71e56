// SPDX-License-Identifier: MIT
// The library against a private PulseAudio server: which endpoints it takes, levels and mute
// read back with pactl, notifications, unplugging, and failing fast without a server.
#include "VxMicCtl.h"

#include "PulseTestServer.h"

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

using tlx27n_test::PulseDevices;
using tlx27n_test::PulseKind;
using tlx27n_test::PulseTestServer;

// Exercises the library's calls against a private sound server and compares what the library
// reports with what pactl sees. The library's state belongs to the process, so the fixture starts
// the server, initialises the library, and afterwards uninitialises it until it refuses. The rows
// of Endpoints() run the mute and level tests on both channels, while RecordingWindow collects the
// notifications. Tests outside the fixture cover the error paths and arrange their own server or
// environment.
struct EndpointCase {
    std::int32_t channel;
    PulseKind kind;
    std::string unit;                // the device the channel must reach
    std::vector<std::string> others; // devices it must leave alone
};

// The devices in others are of the row's own kind, because the tests query them with e.kind. A
// sink's monitor counts as a source, which is why monitors appear in the microphone row.
const std::vector<EndpointCase>& Endpoints() {
    static const std::vector<EndpointCase> cases = {
        {VXMICCTL_CHANNEL_MIC,
         PulseKind::Source,
         PulseTestServer::kUnitSource,
         {PulseTestServer::kUnitMonitor, PulseTestServer::kOtherSource,
          PulseTestServer::kForeignSource, "other_sink.monitor", "decoy_sink.monitor"}},
        {VXMICCTL_CHANNEL_SPEAKER,
         PulseKind::Sink,
         PulseTestServer::kUnitSink,
         {PulseTestServer::kOtherSink, PulseTestServer::kDecoySink}},
    };
    return cases;
}

// A notification window that records what the library posts from its thread.
struct Post {
    // One of the two message numbers given to InitAudioControl for the channel.
    std::uint32_t message;
    // The channel whose endpoint changed.
    std::uintptr_t wparam;
    // The new state: 0 or 1 for mute, the raw volume for a level (32768 is half).
    std::intptr_t lparam;
    bool operator==(const Post&) const = default;
};

// Lets a failed comparison print posts readably. Only the message is in hex; the stream is set
// back to decimal for the other fields.
std::ostream& operator<<(std::ostream& out, const Post& post) {
    return out << "{0x" << std::hex << post.message << std::dec << ", " << post.wparam << ", "
               << post.lparam << "}";
}

// The library sees only the vxmicctl_window base and calls the function stored in it. That call
// comes from another thread than the test's, so m_mutex guards m_posts on both sides.
class RecordingWindow : public vxmicctl_window {
public:
    RecordingWindow() : vxmicctl_window{&Record} {}

    // Waits (generously: only a hang fails) until at least count posts have arrived.
    std::vector<Post> WaitFor(std::size_t count) {
        std::unique_lock lock(m_mutex);
        // Returns at once if the posts are already there. After a timeout the caller gets a
        // shorter list, and its comparison fails.
        m_arrived.wait_for(lock, std::chrono::seconds(10), [&] { return m_posts.size() >= count; });
        // Copied under the lock. It may hold more than count posts, so an unwanted extra one also
        // shows up in the comparison.
        return m_posts;
    }

private:
    static void Record(vxmicctl_window* self, std::uint32_t message, std::uintptr_t wparam,
                       std::intptr_t lparam) {
        // Valid because Record is installed only by this class's constructor, so self is the base
        // part of a RecordingWindow.
        auto* window = static_cast<RecordingWindow*>(self);
        std::lock_guard lock(window->m_mutex);
        window->m_posts.push_back({message, wparam, lparam});
        window->m_arrived.notify_all();
    }

    std::mutex m_mutex;
    std::condition_variable m_arrived;
    // In order of arrival and never cleared, so the counts passed to WaitFor are cumulative over a
    // test.
    std::vector<Post> m_posts;
};

class VxMicCtlTest : public testing::Test {
protected:
    // The server is started here, before SetUp runs, and its environment variables are in place
    // when InitMCV connects.
    explicit VxMicCtlTest(PulseDevices devices = PulseDevices::Unit) : m_server(devices) {}

    void SetUp() override {
        ASSERT_TRUE(m_server.Running()) << m_server.Error();
        ASSERT_EQ(InitMCV(), VXMICCTL_OK);
    }
    void TearDown() override {
        // InitMCV nests, so a test may end with any number of initialisations open. Looping until
        // the call is refused keeps them from reaching the next test.
        while (UninitMCV() == VXMICCTL_OK) {
        }
    }

    // Destroyed after TearDown, so the library lets go of its connection while the server still
    // exists, unless the test stopped it.
    PulseTestServer m_server;
};

TEST_F(VxMicCtlTest, MuteReachesOnlyTheUnitsEndpoint) {
    for (const EndpointCase& e : Endpoints()) {
        SCOPED_TRACE(e.unit);
        ASSERT_EQ(InitAudioControl(nullptr, 0, 0, e.channel), VXMICCTL_OK);
        // pactl is asked right after the call with no waiting, so the change must have reached the
        // server by the time SetMicMute returns.
        ASSERT_EQ(SetMicMute(1, e.channel), VXMICCTL_OK);
        EXPECT_EQ(m_server.Muted(e.kind, e.unit), true);
        for (const std::string& other : e.others)
            EXPECT_EQ(m_server.Muted(e.kind, other), false) << other;
        // Starts at -1, which is neither answer, so a call that leaves the output untouched is
        // noticed.
        std::int32_t mute = -1;
        EXPECT_EQ(GetMixerMute(&mute, e.channel), VXMICCTL_OK);
        EXPECT_EQ(mute, 1);

        ASSERT_EQ(SetMicMute(0, e.channel), VXMICCTL_OK);
        EXPECT_EQ(m_server.Muted(e.kind, e.unit), false);
        EXPECT_EQ(GetMixerMute(&mute, e.channel), VXMICCTL_OK);
        EXPECT_EQ(mute, 0);
    }
}

TEST_F(VxMicCtlTest, LevelsRoundTripOnEveryChannelOfTheEndpoint) {
    const float levels[] = {0.0f, 0.01f, 0.25f, 0.5f, 0.8f, 1.0f};
    for (const EndpointCase& e : Endpoints()) {
        ASSERT_EQ(InitAudioControl(nullptr, 0, 0, e.channel), VXMICCTL_OK);
        for (float level : levels) {
            SCOPED_TRACE(e.unit + " at " + std::to_string(level));
            ASSERT_EQ(SetMicVolume(level, e.channel), VXMICCTL_OK);
            // The level is scaled to the raw range and rounded: 0.25 gives 16384, and 0.01 gives
            // 655.36, hence 655.
            const auto expected = static_cast<std::uint32_t>(std::lround(level * 65536.0));
            const std::vector<std::uint32_t> volumes = m_server.Volumes(e.kind, e.unit);
            ASSERT_FALSE(volumes.empty());
            for (std::uint32_t volume : volumes)
                EXPECT_EQ(volume, expected);
            float read = -1.0f;
            ASSERT_EQ(GetMicVolume(&read, e.channel), VXMICCTL_OK);
            // Rounding to a raw step moves the level by at most half a step. 655 reads back as
            // about 0.009995 instead of 0.01, well within the one step allowed.
            EXPECT_NEAR(read, level, 1.0 / 65536);
        }
        // The other devices must still be at 65536, their level before the loop changed anything.
        for (const std::string& other : e.others)
            EXPECT_EQ(m_server.Volumes(e.kind, other).front(), 65536u) << other;
    }
}

TEST_F(VxMicCtlTest, ReadsWhatOthersSet) {
    struct Case {
        std::string volumes; // pactl's volume argument(s) for the unit's sink
        float level;
    };
    // 98304 is 1.5 times 65536: a volume above 100 % is reported as 1.0.
    const Case cases[] = {{"32768", 0.5f}, {"98304", 1.0f}, {"0", 0.0f}};
    ASSERT_EQ(InitAudioControl(nullptr, 0, 0, VXMICCTL_CHANNEL_SPEAKER), VXMICCTL_OK);
    for (const Case& c : cases) {
        ASSERT_TRUE(m_server.SetVolume(PulseKind::Sink, PulseTestServer::kUnitSink,
                                       static_cast<std::uint32_t>(std::stoul(c.volumes))));
        float read = -1.0f;
        ASSERT_EQ(GetMicVolume(&read, VXMICCTL_CHANNEL_SPEAKER), VXMICCTL_OK);
        EXPECT_FLOAT_EQ(read, c.level) << c.volumes;
    }
    // Channels apart: the loudest one is the level.
    ASSERT_EQ(
        m_server.Pactl({"set-sink-volume", PulseTestServer::kUnitSink, "30000", "40000"}).status,
        0);
    float read = -1.0f;
    ASSERT_EQ(GetMicVolume(&read, VXMICCTL_CHANNEL_SPEAKER), VXMICCTL_OK);
    // 40000 / 65536 is about 0.61; an average of the two channels would give about 0.53.
    EXPECT_FLOAT_EQ(read, 40000.0f / 65536.0f);

    ASSERT_EQ(InitAudioControl(nullptr, 0, 0, VXMICCTL_CHANNEL_MIC), VXMICCTL_OK);
    ASSERT_TRUE(m_server.SetMute(PulseKind::Source, PulseTestServer::kUnitSource, true));
    std::int32_t mute = -1;
    ASSERT_EQ(GetMixerMute(&mute, VXMICCTL_CHANNEL_MIC), VXMICCTL_OK);
    EXPECT_EQ(mute, 1);
}

TEST_F(VxMicCtlTest, RefusesBadArgumentsAndUnregisteredChannels) {
    float level = 0.0f;
    std::int32_t mute = 0;
    // Only channel 1 is registered. Channel 2 is thus valid but unregistered, while 0, 3 and -1
    // are no channels at all, and the two situations have different error codes.
    ASSERT_EQ(InitAudioControl(nullptr, 0, 0, VXMICCTL_CHANNEL_MIC), VXMICCTL_OK);
    struct Case {
        const char* what;
        // Deferred, so that the calls run in the loop below and not while the table is built.
        std::function<std::int32_t()> call;
        std::int32_t expected;
    };
    // The order matters at the end: "release" gives up channel 1, which "set after release"
    // depends on. Rows that need channel 1 registered belong before it.
    const Case cases[] = {
        {"register channel 0", [] { return InitAudioControl(nullptr, 0, 0, 0); },
         VXMICCTL_E_BAD_ARGUMENT},
        {"register channel 3", [] { return InitAudioControl(nullptr, 0, 0, 3); },
         VXMICCTL_E_BAD_ARGUMENT},
        {"read channel 3", [&] { return GetMicVolume(&level, 3); }, VXMICCTL_E_BAD_ARGUMENT},
        {"release channel -1", [] { return ReleaseMicControl(-1); }, VXMICCTL_E_BAD_ARGUMENT},
        {"level below 0", [] { return SetMicVolume(-0.01f, 1); }, VXMICCTL_E_BAD_ARGUMENT},
        {"level above 1", [] { return SetMicVolume(1.01f, 1); }, VXMICCTL_E_BAD_ARGUMENT},
        {"level NaN", [] { return SetMicVolume(std::nanf(""), 1); }, VXMICCTL_E_BAD_ARGUMENT},
        {"mute 2", [] { return SetMicMute(2, 1); }, VXMICCTL_E_BAD_ARGUMENT},
        {"mute -1", [] { return SetMicMute(-1, 1); }, VXMICCTL_E_BAD_ARGUMENT},
        {"null level", [] { return GetMicVolume(nullptr, 1); }, VXMICCTL_E_BAD_ARGUMENT},
        {"null mute", [] { return GetMixerMute(nullptr, 1); }, VXMICCTL_E_BAD_ARGUMENT},
        {"read unregistered", [&] { return GetMicVolume(&level, 2); }, VXMICCTL_E_NOT_REGISTERED},
        {"mute unregistered", [] { return SetMicMute(1, 2); }, VXMICCTL_E_NOT_REGISTERED},
        {"read mute unregistered", [&] { return GetMixerMute(&mute, 2); },
         VXMICCTL_E_NOT_REGISTERED},
        {"release unregistered", [] { return ReleaseMicControl(2); }, VXMICCTL_E_NOT_REGISTERED},
        {"release", [] { return ReleaseMicControl(1); }, VXMICCTL_OK},
        {"set after release", [] { return SetMicVolume(0.5f, 1); }, VXMICCTL_E_NOT_REGISTERED},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.call(), c.expected) << c.what;
    // None of the refused calls may have touched the device: it is still unmuted and at full
    // level.
    EXPECT_EQ(m_server.Muted(PulseKind::Source, PulseTestServer::kUnitSource), false);
    EXPECT_EQ(m_server.Volumes(PulseKind::Source, PulseTestServer::kUnitSource).front(), 65536u);
}

TEST_F(VxMicCtlTest, InitialisationNests) {
    // The second initialisation on top of SetUp's. Undoing it leaves one open, so the channel can
    // still be registered and used.
    ASSERT_EQ(InitMCV(), VXMICCTL_OK);
    ASSERT_EQ(UninitMCV(), VXMICCTL_OK);
    ASSERT_EQ(InitAudioControl(nullptr, 0, 0, VXMICCTL_CHANNEL_MIC), VXMICCTL_OK);
    EXPECT_EQ(SetMicMute(1, VXMICCTL_CHANNEL_MIC), VXMICCTL_OK);
    ASSERT_EQ(UninitMCV(), VXMICCTL_OK); // the last one: channels go with the connection
    float level = 0.0f;
    EXPECT_EQ(GetMicVolume(&level, VXMICCTL_CHANNEL_MIC), VXMICCTL_E_NOT_INITIALISED);
    EXPECT_EQ(InitAudioControl(nullptr, 0, 0, VXMICCTL_CHANNEL_MIC), VXMICCTL_E_NOT_INITIALISED);
    // A surplus call is refused, which is also what ends the loop in TearDown.
    EXPECT_EQ(UninitMCV(), VXMICCTL_E_NOT_INITIALISED);
    ASSERT_EQ(InitMCV(), VXMICCTL_OK);
    // A new initialisation does not bring back channels registered under the previous one.
    EXPECT_EQ(GetMicVolume(&level, VXMICCTL_CHANNEL_MIC), VXMICCTL_E_NOT_REGISTERED);
}

TEST_F(VxMicCtlTest, FollowsTheUnitOutAndBackIn) {
    struct Case {
        std::int32_t channel;
        PulseKind kind;
        const char* unit;
        // Differs from the original device's name, so the endpoint can only be found again by its
        // ids.
        const char* replugged;
        const char* vendorId;
        const char* productId;
    };
    const Case cases[] = {
        {VXMICCTL_CHANNEL_MIC, PulseKind::Source, PulseTestServer::kUnitSource, "back_source",
         "2a5c", "4015"},
        {VXMICCTL_CHANNEL_SPEAKER, PulseKind::Sink, PulseTestServer::kUnitSink, "back_sink",
         "0x2a5c", "0x4014"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        ASSERT_EQ(InitAudioControl(nullptr, 0, 0, c.channel), VXMICCTL_OK);
        ASSERT_TRUE(m_server.RemoveDevice(c.kind, c.unit));
        float level = 0.0f;
        // The channel is still registered, so the error is about the device and not the
        // registration.
        EXPECT_EQ(GetMicVolume(&level, c.channel), VXMICCTL_E_NO_DEVICE);
        EXPECT_EQ(SetMicMute(1, c.channel), VXMICCTL_E_NO_DEVICE);
        EXPECT_EQ(InitAudioControl(nullptr, 0, 0, c.channel), VXMICCTL_E_NO_DEVICE);

        // The two rows return with different id forms, plain for the microphone and with 0x for
        // the speaker; the microphone also comes back with product id 4015.
        ASSERT_TRUE(m_server.AddDevice(c.kind, c.replugged, c.vendorId, c.productId));
        ASSERT_EQ(InitAudioControl(nullptr, 0, 0, c.channel), VXMICCTL_OK);
        ASSERT_EQ(SetMicMute(1, c.channel), VXMICCTL_OK);
        EXPECT_EQ(m_server.Muted(c.kind, c.replugged), true);
    }
}

TEST_F(VxMicCtlTest, PostsChangesOfRegisteredEndpointsOnly) {
    RecordingWindow window;
    // The first number is posted for level changes and the second for mute changes, as the
    // expected posts below show.
    ASSERT_EQ(InitAudioControl(&window, 0x8013, 0x8012, VXMICCTL_CHANNEL_MIC), VXMICCTL_OK);
    ASSERT_EQ(InitAudioControl(&window, 0x8015, 0x8014, VXMICCTL_CHANNEL_SPEAKER), VXMICCTL_OK);

    ASSERT_TRUE(m_server.SetMute(PulseKind::Source, PulseTestServer::kUnitSource, true));
    EXPECT_EQ(window.WaitFor(1), (std::vector<Post>{{0x8012, 1, 1}}));

    // Another sink's change comes first and must not show up.
    ASSERT_TRUE(m_server.SetVolume(PulseKind::Sink, PulseTestServer::kOtherSink, 30000));
    // Silence cannot be waited for. A change that must not be posted is therefore followed by one
    // that must, and the list is checked once the latter has arrived.
    ASSERT_TRUE(m_server.SetVolume(PulseKind::Sink, PulseTestServer::kUnitSink, 32768));
    EXPECT_EQ(window.WaitFor(2), (std::vector<Post>{{0x8012, 1, 1}, {0x8015, 2, 32768}}));

    // A released channel posts nothing: its change precedes one that is still watched.
    ASSERT_EQ(ReleaseMicControl(VXMICCTL_CHANNEL_MIC), VXMICCTL_OK);
    ASSERT_TRUE(m_server.SetMute(PulseKind::Source, PulseTestServer::kUnitSource, false));
    // A change made through the library itself is posted as well, here as message 0x8014 for
    // channel 2.
    ASSERT_EQ(SetMicMute(1, VXMICCTL_CHANNEL_SPEAKER), VXMICCTL_OK);
    EXPECT_EQ(window.WaitFor(3),
              (std::vector<Post>{{0x8012, 1, 1}, {0x8015, 2, 32768}, {0x8014, 2, 1}}));
}

class VxMicCtlWithoutUnitTest : public VxMicCtlTest {
protected:
    // SetUp still requires InitMCV to succeed, so a missing unit is no obstacle to initialisation
    // and shows only on registering a channel.
    VxMicCtlWithoutUnitTest() : VxMicCtlTest(PulseDevices::NoUnit) {}
};

TEST_F(VxMicCtlWithoutUnitTest, FindsNoEndpoint) {
    for (std::int32_t channel : {VXMICCTL_CHANNEL_MIC, VXMICCTL_CHANNEL_SPEAKER}) {
        EXPECT_EQ(InitAudioControl(nullptr, 0, 0, channel), VXMICCTL_E_NO_DEVICE) << channel;
        // The failed registration leaves nothing behind: the error is the one for an unregistered
        // channel, not for a missing device.
        EXPECT_EQ(SetMicMute(1, channel), VXMICCTL_E_NOT_REGISTERED) << channel;
    }
}

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : m_name(name) {
        // The old value is copied before setenv, which may invalidate the pointer from getenv.
        if (const char* old = std::getenv(name))
            m_old = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (m_old.empty())
            unsetenv(m_name);
        else
            setenv(m_name, m_old.c_str(), 1);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass literals.
    const char* m_name;
    std::string m_old;
};

// A temporary directory removed at the end of the scope.
class ScopedDir {
public:
    ScopedDir() {
        char pattern[] = "/tmp/tlx27n-vx-XXXXXX";
        if (mkdtemp(pattern))
            m_path = pattern;
    }
    ~ScopedDir() {
        std::error_code ignored;
        // The overload with an error code reports a failed removal without throwing, as a
        // destructor must not throw.
        std::filesystem::remove_all(m_path, ignored);
    }
    ScopedDir(const ScopedDir&) = delete;
    ScopedDir& operator=(const ScopedDir&) = delete;
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Needs the library uninitialised, so tests that ran earlier in the process must have closed all
// their initialisations. The arguments are valid throughout, leaving the missing initialisation as
// the only reason to refuse.
TEST(VxMicCtlWithoutServer, EveryCallFailsBeforeInitialisation) {
    float level = 0.0f;
    std::int32_t mute = 0;
    EXPECT_EQ(UninitMCV(), VXMICCTL_E_NOT_INITIALISED);
    EXPECT_EQ(InitAudioControl(nullptr, 0, 0, 1), VXMICCTL_E_NOT_INITIALISED);
    EXPECT_EQ(ReleaseMicControl(1), VXMICCTL_E_NOT_INITIALISED);
    EXPECT_EQ(SetMicMute(1, 1), VXMICCTL_E_NOT_INITIALISED);
    EXPECT_EQ(SetMicVolume(0.5f, 2), VXMICCTL_E_NOT_INITIALISED);
    EXPECT_EQ(GetMicVolume(&level, 2), VXMICCTL_E_NOT_INITIALISED);
    EXPECT_EQ(GetMixerMute(&mute, 1), VXMICCTL_E_NOT_INITIALISED);
}

TEST(VxMicCtlWithoutServer, MissingServerFailsAtOnce) {
    ScopedDir dir;
    // The directory is new and empty, so nothing can be listening at this path.
    ScopedEnv server("PULSE_SERVER", "unix:" + (dir.Path() / "no-server").string());
    EXPECT_EQ(InitMCV(), VXMICCTL_E_NO_SERVER);
    // A failed InitMCV does not count as an initialisation, so there is nothing to undo.
    EXPECT_EQ(UninitMCV(), VXMICCTL_E_NOT_INITIALISED);
}

TEST(VxMicCtlWithoutServer, ServerThatNeverAnswersTimesOut) {
    ScopedDir dir;
    const std::string path = (dir.Path() / "silent").string();
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copies at most one byte less than the field holds; the zeroed structure supplies the
    // terminator.
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 4), 0); // connections queue up and are never answered
    {
        ScopedEnv server("PULSE_SERVER", "unix:" + path);
        // Connecting succeeds because the kernel queues the connection, so only a time limit on
        // the library's side can end the wait.
        EXPECT_EQ(InitMCV(), VXMICCTL_E_TIMEOUT);
    }
    // Closed only after InitMCV has returned. With the listener gone earlier, the connection would
    // be refused and the timeout not reached.
    close(listener);
}

TEST(VxMicCtlWithoutServer, ServerGoingAwayFailsTheNextCall) {
    PulseTestServer server;
    ASSERT_TRUE(server.Running()) << server.Error();
    ASSERT_EQ(InitMCV(), VXMICCTL_OK);
    ASSERT_EQ(InitAudioControl(nullptr, 0, 0, VXMICCTL_CHANNEL_MIC), VXMICCTL_OK);
    // PULSE_SERVER still names the stopped server, so the last InitMCV below tries that address
    // again and finds nothing.
    server.Stop();
    float level = 0.0f;
    EXPECT_EQ(GetMicVolume(&level, VXMICCTL_CHANNEL_MIC), VXMICCTL_E_NO_SERVER);
    EXPECT_EQ(SetMicMute(1, VXMICCTL_CHANNEL_MIC), VXMICCTL_E_NO_SERVER);
    // Losing the server does not cancel the initialisation: it still has to be undone, and that
    // succeeds.
    EXPECT_EQ(UninitMCV(), VXMICCTL_OK);
    EXPECT_EQ(InitMCV(), VXMICCTL_E_NO_SERVER);
}

} // namespace
