// SPDX-License-Identifier: MIT
// CAudioMixer over the recording stand-in of the endpoint library (from version 6.0 on) and over
// fake ALSA cards (before 6.0): what it calls, in which order, and what it reports.
#include "audio/CAudioMixer.h"

#include "FakeAlsa.h"
#include "FakeVxMicCtl.h"
#include "TestSupport.h"

#include <cmath>
#include <dlfcn.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// The stand-in's state, looked up in the copy in `folder` and reset. Holding the copy open
// keeps its state while the mixer loads and unloads it.
class FakeLibrary {
public:
    // The loader counts references to a library, so when the mixer opens the same file it gets
    // this very copy and its one state. RTLD_LOCAL keeps the symbols out of the global scope, so
    // the complete and the partial copy can be loaded side by side.
    explicit FakeLibrary(const std::string& folder)
        : m_handle(dlopen((folder + "/libVxMicCtl.so").c_str(), RTLD_NOW | RTLD_LOCAL)) {
        if (!m_handle)
            return;
        // A library without this symbol leaves m_state null, which Loaded() then reports just like
        // a failed dlopen.
        auto state = reinterpret_cast<PFN_FakeVxMicCtlState>(dlsym(m_handle, "FakeVxMicCtlState"));
        m_state = state ? state() : nullptr;
        // A copy that is still loaded from before would bring its old calls and results along; the
        // reset gives the same start either way.
        if (m_state)
            *m_state = FakeVxMicCtl{};
    }
    ~FakeLibrary() {
        if (m_handle)
            dlclose(m_handle);
    }
    // A copied object would close the same handle a second time.
    FakeLibrary(const FakeLibrary&) = delete;
    FakeLibrary& operator=(const FakeLibrary&) = delete;

    // Has to be checked before the operators or Take() are used, since they dereference m_state
    // without a test.
    bool Loaded() const { return m_state != nullptr; }
    FakeVxMicCtl& operator*() const { return *m_state; }
    FakeVxMicCtl* operator->() const { return m_state; }
    // The calls since the last look.
    Calls Take() const { return std::exchange(m_state->calls, {}); }

private:
    void* m_handle;
    FakeVxMicCtl* m_state = nullptr;
};

// A notification window that only has to exist.
void IgnorePost(tlx27n_window*, uint32_t, uintptr_t, intptr_t) {}
tlx27n_window g_window{&IgnorePost};

const Calls kOpened = {"InitMCV", "InitAudioControl 1 8013 8012 window",
                       "InitAudioControl 2 8015 8014 window"};
// The channels are released in the order they were registered, and UninitMCV comes last.
const Calls kClosed = {"ReleaseMicControl 1", "ReleaseMicControl 2", "UninitMCV"};

class CAudioMixerVxTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_fake.Loaded()) << dlerror(); }

    // One use of the mixer: Open, the operation, Close; the calls it made.
    template <class Use> Calls OneUse(Use use) {
        // Set before Open, because Open hands the window to the library when it registers the
        // channels.
        m_mixer.m_hCallbackWnd = &g_window;
        EXPECT_EQ(m_mixer.Open(), 3);
        use();
        m_mixer.Close();
        // Taking the calls also empties the list, so the next use starts from nothing.
        Calls calls = m_fake.Take();
        EXPECT_TRUE(calls.size() >= kOpened.size() + kClosed.size());
        // Cuts off the three opening and three closing calls: of seven recorded calls, only the
        // fourth is returned.
        return Calls(calls.begin() + static_cast<long>(kOpened.size()),
                     calls.end() - static_cast<long>(kClosed.size()));
    }

    FakeLibrary m_fake{FAKE_VXMICCTL_DIR};
    CAudioMixer m_mixer{6, FAKE_VXMICCTL_DIR};
};

// Open is all or nothing. When the speaker is refused, the microphone registered just before is
// released again, while the refused channel itself is not. When InitMCV fails, UninitMCV is not
// called either.
TEST_F(CAudioMixerVxTest, OpenRegistersBothChannelsOrUndoesEverything) {
    struct Case {
        const char* what;
        std::int32_t init, mic, speaker;
        int ready;
        Calls open;
    };
    const Case cases[] = {
        {"all succeed", 0, 0, 0, 3, kOpened},
        {"positive results are success", 1, 2, 7, 3, kOpened},
        {"initialisation fails", -1, 0, 0, 0, {"InitMCV"}},
        {"microphone fails",
         0,
         -3,
         0,
         0,
         {"InitMCV", "InitAudioControl 1 8013 8012 window", "UninitMCV"}},
        {"speaker fails",
         0,
         0,
         -3,
         0,
         {"InitMCV", "InitAudioControl 1 8013 8012 window", "InitAudioControl 2 8015 8014 window",
          "ReleaseMicControl 1", "UninitMCV"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_fake->initResult = c.init;
        // Indexed by channel number, so element 0 is only a filler.
        m_fake->registerResult = {0, c.mic, c.speaker};
        m_mixer.m_hCallbackWnd = &g_window;
        EXPECT_EQ(m_mixer.Open(), c.ready);
        EXPECT_EQ(m_mixer.ReadyMask(), c.ready);
        // Taken before Close, so the undoing done inside a failed Open is kept apart from what
        // Close does.
        EXPECT_EQ(m_fake.Take(), c.open);
        if (c.ready == 0) { // every operation of the use fails without a call
            std::uint16_t level = 7;
            EXPECT_FALSE(m_mixer.GetMicrophoneLevel(level));
            EXPECT_FALSE(m_mixer.GetSpeakerLevel(level));
            EXPECT_EQ(level, 7);
            EXPECT_FALSE(m_mixer.SetMicrophoneLevel(100));
            EXPECT_FALSE(m_mixer.SetSpeakerLevel(100));
            EXPECT_FALSE(m_mixer.SetMicrophoneMute(true));
            EXPECT_FALSE(m_mixer.SetSpeakerMute(true));
        }
        m_mixer.Close();
        // A failed Open has already undone its own steps, so Close must not release anything a
        // second time.
        EXPECT_EQ(m_fake.Take(), c.ready ? kClosed : Calls{});
        EXPECT_EQ(m_mixer.ReadyMask(), 0);
    }
}

TEST_F(CAudioMixerVxTest, WithoutCallbackWindowTheLibraryGetsNone) {
    m_mixer.m_hCallbackWnd = nullptr;
    // The mixer is left open on purpose of the comparison below; its destructor closes it at the
    // end of the test, while m_fake still holds the library.
    ASSERT_EQ(m_mixer.Open(), 3);
    EXPECT_EQ(m_fake.Take(), (Calls{"InitMCV", "InitAudioControl 1 8013 8012 null",
                                    "InitAudioControl 2 8015 8014 null"}));
}

TEST_F(CAudioMixerVxTest, LevelsAreConvertedToAndFromTheScalar) {
    struct SetCase {
        bool speaker;
        std::uint32_t level; // the low 16 bits count
        float scalar;
    };
    // The scalar is the low 16 bits divided by 65535: 0x1FFFF keeps 0xFFFF and gives 1.0, while
    // 0x10000 keeps nothing and gives 0.0.
    const SetCase sets[] = {
        {false, 0, 0.0f},       {false, 65535, 1.0f},        {false, 0x1FFFF, 1.0f},
        {false, 0x10000, 0.0f}, {true, 655, 655 / 65535.0f}, {true, 32768, 32768 / 65535.0f}};
    for (const SetCase& c : sets) {
        const std::int32_t channel = c.speaker ? 2 : 1;
        // No valid level gives -1, so a write that never arrives is noticed even where 0.0 is
        // expected.
        m_fake->volume[static_cast<std::size_t>(channel)] = -1.0f;
        const Calls calls = OneUse([&] {
            EXPECT_TRUE(c.speaker ? m_mixer.SetSpeakerLevel(c.level)
                                  : m_mixer.SetMicrophoneLevel(c.level));
        });
        // A level is written without reading the old one first, unlike the mute state.
        EXPECT_EQ(calls, Calls{"SetMicVolume " + std::to_string(channel)});
        EXPECT_FLOAT_EQ(m_fake->volume[static_cast<std::size_t>(channel)], c.scalar) << c.level;
    }
    struct GetCase {
        bool speaker;
        float scalar;
        std::uint16_t level;
    };
    // The scalar is limited to 0 to 1, multiplied by 65535 and truncated: 0.5 gives 32767.5 and so
    // 32767, 0.01 gives 655.35 and so 655. Above the range it becomes 65535, below it 0, and NaN
    // also counts as 0.
    const GetCase gets[] = {{false, 0.5f, 32767}, {false, 1.0f, 65535}, {false, 0.01f, 655},
                            {true, 1.5f, 65535},  {true, -0.25f, 0},    {true, std::nanf(""), 0}};
    for (const GetCase& c : gets) {
        const std::int32_t channel = c.speaker ? 2 : 1;
        m_fake->volume[static_cast<std::size_t>(channel)] = c.scalar;
        std::uint16_t level = 7;
        const Calls calls = OneUse([&] {
            EXPECT_TRUE(c.speaker ? m_mixer.GetSpeakerLevel(level)
                                  : m_mixer.GetMicrophoneLevel(level));
        });
        EXPECT_EQ(calls, Calls{"GetMicVolume " + std::to_string(channel)});
        EXPECT_EQ(level, c.level) << c.scalar;
    }
}

TEST_F(CAudioMixerVxTest, MuteIsChangedOnlyWhenItDiffers) {
    struct Case {
        const char* what;
        std::int32_t current;
        bool muted;
        std::int32_t getResult, setResult;
        bool result;
        bool sets;
    };
    const Case cases[] = {
        {"mute", 0, true, 0, 0, true, true},
        {"already muted", 1, true, 0, 0, true, false},
        {"unmute", 1, false, 0, 0, true, true},
        {"already unmuted", 0, false, 0, 0, true, false},
        {"state unreadable", 0, true, -6, 0, false, false},
        {"write refused", 0, true, 0, -6, false, true},
    };
    for (const Case& c : cases) {
        for (std::int32_t channel : {1, 2}) {
            SCOPED_TRACE(std::string(c.what) + " on channel " + std::to_string(channel));
            // Preset for each case, because a successful SetMicMute changes the stored state and
            // would carry over into the next one.
            m_fake->mute[static_cast<std::size_t>(channel)] = c.current;
            m_fake->getResult = c.getResult;
            m_fake->setResult = c.setResult;
            const Calls calls = OneUse([&] {
                EXPECT_EQ(channel == 1 ? m_mixer.SetMicrophoneMute(c.muted)
                                       : m_mixer.SetSpeakerMute(c.muted),
                          c.result);
            });
            const std::string ch = std::to_string(channel);
            Calls expected{"GetMixerMute " + ch};
            // The first number is the wanted state and the second the channel: muting the speaker
            // is expected as "GetMixerMute 2" followed by "SetMicMute 1 2".
            if (c.sets)
                expected.push_back(std::string("SetMicMute ") + (c.muted ? "1 " : "0 ") + ch);
            EXPECT_EQ(calls, expected);
        }
    }
}

TEST_F(CAudioMixerVxTest, RefusedReadsAndWritesReportFailure) {
    // These results do not touch registration, so Open still returns 3 and the failures come from
    // the operations themselves.
    m_fake->getResult = -6;
    m_fake->setResult = -6;
    std::uint16_t level = 7;
    OneUse([&] {
        EXPECT_FALSE(m_mixer.GetMicrophoneLevel(level));
        EXPECT_FALSE(m_mixer.GetSpeakerLevel(level));
        EXPECT_FALSE(m_mixer.SetMicrophoneLevel(1000));
        EXPECT_FALSE(m_mixer.SetSpeakerLevel(1000)); // reported, so the unit hears of it
    });
    EXPECT_EQ(level, 7);
}

TEST_F(CAudioMixerVxTest, DestroyingAnOpenMixerClosesIt) {
    {
        CAudioMixer mixer(6, FAKE_VXMICCTL_DIR);
        ASSERT_EQ(mixer.Open(), 3);
        // Drops the opening calls, so that what is found after the block can only come from the
        // destructor.
        m_fake.Take();
    }
    EXPECT_EQ(m_fake.Take(), kClosed);
}

// Each use opens the endpoints anew: why they cannot be used is a warning when it begins or
// changes, not at every use.
TEST_F(CAudioMixerVxTest, WhyTheEndpointsCannotBeUsedIsLoggedOncePerProblem) {
    struct Step {
        std::int32_t init, mic;
        const char* warning; // null: none
    };
    // The success in the fourth step ends the problem, so the fifth step warns again although its
    // text is the same as in the first.
    const Step steps[] = {
        {-2, 0, "PC audio endpoints of the unit not used: InitMCV: no sound server (-2)"},
        {-2, 0, nullptr}, // the same again
        {0, -3,
         "PC audio endpoints of the unit not used: InitAudioControl (microphone): the unit's "
         "endpoint is not there (-3)"},
        {0, 0, nullptr}, // found again
        {-2, 0, "PC audio endpoints of the unit not used: InitMCV: no sound server (-2)"},
    };
    for (const Step& step : steps) {
        // Puts both results into one number: -20 stands for a failed InitMCV, -3 for a refused
        // microphone.
        SCOPED_TRACE(step.init * 10 + step.mic);
        // A new capture for each step, so a warning from an earlier step cannot be counted again.
        const support::LogCapture log;
        m_fake->initResult = step.init;
        m_fake->registerResult = {0, step.mic, 0};
        m_mixer.m_hCallbackWnd = &g_window;
        m_mixer.Open();
        m_mixer.Close();
        EXPECT_EQ(log.Warnings(QStringLiteral("tlx27n.audio")),
                  step.warning ? QStringList{QString::fromUtf8(step.warning)} : QStringList{});
    }
    m_fake.Take();
    const support::LogCapture log;
    // Needs a mixer of its own, because the folder is given at construction.
    CAudioMixer partial(6, PARTIAL_VXMICCTL_DIR);
    partial.Open();
    EXPECT_EQ(log.Warnings(QStringLiteral("tlx27n.audio")),
              QStringList{QStringLiteral("PC audio endpoints of the unit not used: libVxMicCtl.so "
                                         "lacks entry points of the endpoint control")});
}

TEST_F(CAudioMixerVxTest, LibraryIsLookedForInTheProgramFolderFirst) {
    // Watches the incomplete copy as well: its call list must stay empty, which shows that the
    // mixer gives the copy up before calling into it.
    FakeLibrary partial(PARTIAL_VXMICCTL_DIR);
    ASSERT_TRUE(partial.Loaded());
    char pattern[] = "/tmp/tlx27n-audio-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string empty = pattern;
    struct Case {
        const char* what;
        std::string programDir;
        int ready;
        Calls fakeCalls;
    };
    const Case cases[] = {
        {"complete copy in the program folder", FAKE_VXMICCTL_DIR, 3, kOpened},
        // The copy there lacks GetMixerMute: it is not used, and the system's is not tried.
        {"incomplete copy in the program folder", PARTIAL_VXMICCTL_DIR, 0, {}},
        // Nothing there: the system's library path (for this test the stand-in's folder).
        {"none in the program folder", empty, 3, kOpened},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAudioMixer mixer(6, c.programDir);
        mixer.m_hCallbackWnd = &g_window;
        EXPECT_EQ(mixer.Open(), c.ready);
        EXPECT_EQ(m_fake.Take(), c.fakeCalls);
        EXPECT_EQ(partial.Take(), Calls{});
        EXPECT_EQ(mixer.SetMicrophoneMute(true), c.ready == 3);
        mixer.Close();
        // Discards the calls of the mute operation and of Close, so the next case sees only its
        // own Open.
        m_fake.Take();
    }
    rmdir(pattern);
}

// Installed, the library lies in the program's private folder (lib/tlx27n beside bin): that
// copy is taken before one beside the program.
TEST_F(CAudioMixerVxTest, LibraryIsLookedForInThePrivateFolderFirst) {
    namespace fs = std::filesystem;
    // Holds the incomplete copy open so that the test can see whether it received a call.
    FakeLibrary partial(PARTIAL_VXMICCTL_DIR);
    ASSERT_TRUE(partial.Loaded());
    const fs::path library = audio::VxMicCtlPath::kLibraryName;
    struct Case {
        const char* what;
        const char* inPrivateFolder; // the copy there, or none
        const char* besideProgram;
        int ready;
        Calls fakeCalls;
    };
    const Case cases[] = {
        {"complete private copy, incomplete one beside", FAKE_VXMICCTL_DIR, PARTIAL_VXMICCTL_DIR, 3,
         kOpened},
        // The first copy that loads is the one used.
        {"incomplete private copy, complete one beside",
         PARTIAL_VXMICCTL_DIR,
         FAKE_VXMICCTL_DIR,
         0,
         {}},
        {"no private copy", nullptr, FAKE_VXMICCTL_DIR, 3, kOpened},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh layout each time: the loader knows a library by every path it was opened by.
        char pattern[] = "/tmp/tlx27n-layout-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        const fs::path bin = fs::path(pattern) / "bin";
        const fs::path privateDir = bin / audio::VxMicCtlPath::kPrivateFolder;
        // Creates the missing parents too, bin among them, which the link beside the program
        // needs.
        fs::create_directories(privateDir);
        // Links rather than copies: the loader recognises the file behind the link as the one
        // m_fake already holds, so the calls land in the state the test reads. A copied file would
        // be loaded separately with a state of its own.
        if (c.inPrivateFolder)
            fs::create_symlink(fs::path(c.inPrivateFolder) / library, privateDir / library);
        fs::create_symlink(fs::path(c.besideProgram) / library, bin / library);
        CAudioMixer mixer(6, bin);
        mixer.m_hCallbackWnd = &g_window;
        EXPECT_EQ(mixer.Open(), c.ready);
        EXPECT_EQ(m_fake.Take(), c.fakeCalls);
        EXPECT_EQ(partial.Take(), Calls{});
        mixer.Close();
        m_fake.Take();
        // Removes the links themselves and not the libraries they point to.
        fs::remove_all(pattern);
    }
}

TEST_F(CAudioMixerVxTest, VersionChoosesThePath) {
    struct Case {
        std::uint32_t osMajor;
        bool endpointLibrary;
    };
    // 5 and 6 lie on either side of the switch; 0 and 10 show that it is a threshold and not a
    // match on one version.
    const Case cases[] = {{0, false}, {5, false}, {6, true}, {10, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.osMajor);
        // Shared, because the mixer takes ownership of the FakeCards while the test goes on
        // reading which cards were opened.
        auto alsa = std::make_shared<fake_alsa::State>();
        alsa->cards = {fake_alsa::UnitCard(0)};
        CAudioMixer mixer(c.osMajor, FAKE_VXMICCTL_DIR,
                          std::make_unique<fake_alsa::FakeCards>(alsa));
        mixer.m_hCallbackWnd = &g_window;
        EXPECT_EQ(mixer.Open(), 3);
        // Together with the next check this shows that exactly one path was taken: either the
        // library was called and no card opened, or the other way round. The ready mask cannot
        // tell, as it is 3 on both.
        EXPECT_EQ(m_fake.Take().empty(), !c.endpointLibrary);
        EXPECT_EQ(alsa->opened.empty(), c.endpointLibrary);
        std::uint16_t level = 0;
        EXPECT_EQ(mixer.GetSpeakerLevel(level), c.endpointLibrary); // none before 6.0
        mixer.Close();
        m_fake.Take();
    }
}

} // namespace
