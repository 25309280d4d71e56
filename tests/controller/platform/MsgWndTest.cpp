// SPDX-License-Identifier: MIT
// Message windows: handlers and results, posting order across threads, sending from other
// threads, commands, timers, the spy and the device library's window record.

#include "platform/MsgWnd.h"

#include "TestSupport.h"
#include "platform/LibraryWindow.h"
#include "platform/Messages.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

constexpr UINT WM_TEST_A = WM_APP + 100;
constexpr UINT WM_TEST_B = WM_APP + 101;

// The comparison covers every member, so an expected list that says true for onUiThread checks the
// thread along with the message.
struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool onUiThread;
    bool operator==(const Seen&) const = default;
};

// Registers a handler in each way that MsgWnd offers: a member function, a lambda and a command
// entry. The results depend on the parameters (lParam plus 1, twice wParam), so a test can tell
// from the value returned by Send which handler ran and with what.
class CTestWnd : public MsgWnd {
public:
    CTestWnd() {
        OnMessage(WM_TEST_A, &CTestWnd::OnA);
        OnMessage(WM_TEST_B, [this](WPARAM w, LPARAM l) -> LRESULT {
            Record(WM_TEST_B, w, l);
            return static_cast<LRESULT>(w) * 2;
        });
        // Sees only commands without an entry of their own; 40001 goes to the entry below and
        // never gets here.
        OnMessage(WM_COMMAND, [this](WPARAM w, LPARAM l) -> LRESULT {
            Record(WM_COMMAND, w, l);
            return 5;
        });
        OnCommand(40001, [this] { commands.push_back(40001); });
    }

    std::vector<Seen> seen;
    std::vector<UINT> commands;
    std::vector<UINT> timers;
    bool killInTimer = false;

protected:
    void OnTimer(UINT id) override {
        timers.push_back(id);
        // Lets a test stop the timer from inside its own handler, the moment at which it is just
        // firing.
        if (killInTimer) {
            KillTimer(id);
        }
    }

private:
    LRESULT OnA(WPARAM w, LPARAM l) {
        Record(WM_TEST_A, w, l);
        return l + 1;
    }
    void Record(UINT message, WPARAM w, LPARAM l) {
        // No lock is needed as long as handlers run on the UI thread only; the last member records
        // whether that held for this message.
        seen.push_back({message, w, l, QThread::currentThread() == qApp->thread()});
    }
};

TEST(MsgWnd, SendRunsTheHandlerAtOnceAndReturnsItsResult) {
    CTestWnd wnd;
    // Worked results: 41 + 1 = 42, 21 * 2 = 42 and -1 + 1 = 0. In 0x10000 | 40001 the high word is
    // set, but the low word is still 40001, so the same entry takes it.
    struct Case {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT result;
    } cases[] = {
        {WM_TEST_A, 1, 41, 42},
        {WM_TEST_B, 21, -3, 42},
        {WM_TEST_A, 0, -1, 0},
        {WM_APP + 999, 1, 1, 0},             // no handler: dropped, result 0
        {WM_COMMAND, 40001, 0, 0},           // a command entry takes it
        {WM_COMMAND, 0x10000 | 40001, 7, 0}, // by the low word
        {WM_COMMAND, 40002, 9, 5},           // no command entry: the message's own handler
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wnd.Send(c.message, c.wParam, c.lParam), c.result) << c.message;
    }
    // Four of the seven rows are recorded: three test messages and command 40002. The message
    // without a handler and the two commands with an entry never reach Record.
    EXPECT_EQ(wnd.seen.size(), 4u);
    EXPECT_EQ(wnd.commands, (std::vector<UINT>{40001, 40001}));
}

TEST(MsgWnd, ACommandDisabledWhenItArrivesDoesNotRun) {
    // Only the answer for 40001 can be switched, so the test can change it between posting and
    // delivery.
    class CGatedWnd : public CTestWnd {
    public:
        bool enabled = true;

    protected:
        bool IsCommandEnabled(UINT id) const override { return id != 40001 || enabled; }
    } wnd;
    // Only the state at arrival counts: disabled at the post and enabled at arrival runs, the
    // reverse does not.
    const struct {
        bool enabledAtPost;
        bool enabledAtArrival;
        bool runs;
    } cases[] = {
        {true, true, true}, {true, false, false}, {false, true, true}, {false, false, false}};
    for (const auto& c : cases) {
        wnd.commands.clear();
        wnd.enabled = c.enabledAtPost;
        wnd.Post(WM_COMMAND, 40001, 0);
        wnd.enabled = c.enabledAtArrival;
        support::DrainPostedEvents();
        EXPECT_EQ(wnd.commands, c.runs ? std::vector<UINT>{40001} : std::vector<UINT>{})
            << c.enabledAtPost << c.enabledAtArrival;
        // A refused command is not handed to the window's own WM_COMMAND handler either.
        EXPECT_TRUE(wnd.seen.empty());
    }
    // Other commands are not asked about.
    wnd.enabled = false;
    EXPECT_EQ(wnd.Send(WM_COMMAND, 40002, 0), 5);
}

TEST(MsgWnd, PostedMessagesWaitForTheLoopAndArriveInOrder) {
    CTestWnd wnd;
    MsgSpy spy;
    wnd.Post(WM_TEST_A, 1, 10);
    wnd.Post(WM_TEST_B, 2, 20);
    // Runs at once and so overtakes the two posts before it, which still wait in the queue.
    EXPECT_EQ(wnd.Send(WM_TEST_A, 3, 30), 31);
    wnd.Post(WM_TEST_A, 4, 40);
    // Only the sent one ran so far.
    ASSERT_EQ(wnd.seen.size(), 1u);
    support::DrainPostedEvents();
    // The order in which the handlers ran: the sent message first, then the posts in their own
    // order.
    const std::vector<Seen> expected{{WM_TEST_A, 3, 30, true},
                                     {WM_TEST_A, 1, 10, true},
                                     {WM_TEST_B, 2, 20, true},
                                     {WM_TEST_A, 4, 40, true}};
    EXPECT_EQ(wnd.seen, expected);
    // The spy lists messages in the order of the calls to Post and Send, not of their delivery, so
    // here the sent one is third. The last member tells sent from posted.
    const std::vector<MsgRecord> records{{&wnd, WM_TEST_A, 1, 10, false},
                                         {&wnd, WM_TEST_B, 2, 20, false},
                                         {&wnd, WM_TEST_A, 3, 30, true},
                                         {&wnd, WM_TEST_A, 4, 40, false}};
    EXPECT_EQ(spy.Records(), records);
    EXPECT_EQ(spy.To(wnd), records);
    CTestWnd other;
    EXPECT_TRUE(spy.To(other).empty());
    spy.Clear();
    EXPECT_TRUE(spy.Records().empty());
}

// Every message that reaches a window without a handler leaves a warning naming the window and
// the message, and the spy lists it (unless a test said it expects it).
TEST(MsgWnd, AMessageWithoutAHandlerIsLoggedAndShownToTheSpy) {
    // Static because the message handler is a plain function pointer and its lambda can capture
    // nothing. It is cleared for the case that the test runs more than once in a process.
    static std::vector<std::pair<QtMsgType, QString>> logged;
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            // Other categories are ignored, so unrelated output cannot disturb the count below.
            if (QByteArray(context.category) == "tlx27n.messages") {
                logged.emplace_back(type, text);
            }
        });
    CTestWnd wnd;
    MsgSpy spy;
    wnd.Post(WM_OPEN_MANUAL, 7, 8);
    EXPECT_EQ(wnd.Send(WM_APP + 999, 1, 2), 0);
    wnd.Post(WM_TEST_A, 3, 4); // handled
    support::DrainPostedEvents();
    // Listed when they find no handler, not when they are posted, so the sent message comes before
    // the post made ahead of it.
    EXPECT_EQ(spy.Unhandled(), (std::vector<MsgRecord>{{&wnd, WM_APP + 999, 1, 2, true},
                                                       {&wnd, WM_OPEN_MANUAL, 7, 8, false}}));
    spy.AllowUnhandled(WM_OPEN_MANUAL);
    spy.ClearUnhandled();
    wnd.Post(WM_OPEN_MANUAL, 7, 8);
    support::DrainPostedEvents();
    EXPECT_TRUE(spy.Unhandled().empty()); // allowed: still logged, not listed
    // Put back before the assertions below, because a failed ASSERT leaves the function and would
    // keep this handler installed.
    qInstallMessageHandler(previous);

    // One for the sent message and one for each of the two posts of WM_OPEN_MANUAL, the allowed
    // one included; WM_TEST_A has a handler and adds none.
    ASSERT_EQ(logged.size(), 3u);
    for (const auto& [type, text] : logged) {
        EXPECT_EQ(type, QtWarningMsg);
        EXPECT_TRUE(
            text.startsWith(QStringLiteral("(anonymous namespace)::CTestWnd has no handler")))
            << text.toStdString();
    }
    EXPECT_TRUE(logged[0].second.contains(QStringLiteral("sent WM_APP+999, wParam 1, lParam 2")))
        << logged[0].second.toStdString();
    EXPECT_TRUE(logged[1].second.contains(QStringLiteral("posted WM_OPEN_MANUAL, wParam 7")))
        << logged[1].second.toStdString();
}

TEST(MsgWnd, AWindowTheSpyHoldsRecordsItsMessagesWithoutRunningThem) {
    CTestWnd held;
    CTestWnd other;
    MsgSpy spy;
    spy.Hold(held);
    held.Post(WM_TEST_A, 1, 2);
    // The handler would have returned 6, so the 0 shows that it was skipped.
    EXPECT_EQ(held.Send(WM_TEST_B, 3, 4), 0);
    other.Post(WM_TEST_A, 5, 6);
    support::DrainPostedEvents();
    EXPECT_TRUE(held.seen.empty());
    EXPECT_EQ(other.seen, (std::vector<Seen>{{WM_TEST_A, 5, 6, true}}));
    EXPECT_EQ(spy.To(held), (std::vector<MsgRecord>{{&held, WM_TEST_A, 1, 2, false},
                                                    {&held, WM_TEST_B, 3, 4, true}}));
}

TEST(MsgWnd, PostsFromManyThreadsAllArriveOnTheUiThreadInEachThreadsOrder) {
    CTestWnd wnd;
    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop changes it while the threads run. It travels as
        // wParam and the count as lParam, so each message tells its sender and its place.
        threads.emplace_back([&wnd, t] {
            for (int i = 0; i < kEach; ++i) {
                wnd.Post(WM_TEST_A, static_cast<WPARAM>(t), i);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // After the joins every post is in the queue, so a single round delivers them all.
    support::DrainPostedEvents();
    ASSERT_EQ(wnd.seen.size(), static_cast<size_t>(kThreads * kEach));
    // Holds the next expected count for each thread. Messages of different threads may mix in any
    // way, but those of one thread must arrive as 0, 1, 2 and so on.
    std::vector<LPARAM> next(kThreads, 0);
    for (const Seen& s : wnd.seen) {
        EXPECT_TRUE(s.onUiThread);
        EXPECT_EQ(s.lParam, next[s.wParam]++);
    }
}

// A test that sees another thread's post in the spy and then delivers what is queued must find
// the message delivered: the post is queued before its record shows.
TEST(MsgWnd, APostFromAnotherThreadIsQueuedByTheTimeTheSpyShowsIt) {
    CTestWnd wnd;
    MsgSpy spy;
    constexpr int kPosts = 2000;
    // Number of posts this thread has seen delivered; the poster waits for it after each post, so
    // at most one is under way.
    std::atomic<int> handled{0};
    std::thread poster([&] {
        for (int i = 0; i < kPosts; ++i) {
            wnd.Post(WM_TEST_A, 0, i);
            while (handled.load() <= i) { // one post at a time, each seen before the next
                std::this_thread::yield();
            }
        }
    });
    int delivered = 0;
    for (; delivered < kPosts; ++delivered) {
        // Spins until the record shows, to hit the moment right after it appears.
        while (spy.Records().size() <= static_cast<std::size_t>(delivered)) {
            std::this_thread::yield();
        }
        // Delivers only what is queued at this moment. Waiting for the message instead would hide
        // the very gap between record and queue that the test looks for.
        QCoreApplication::sendPostedEvents();
        if (wnd.seen.size() != static_cast<std::size_t>(delivered + 1)) {
            break;
        }
        handled = delivered + 1;
    }
    handled = kPosts; // lets the poster go also after a failure
    poster.join();
    EXPECT_EQ(delivered, kPosts) << "a recorded post was not queued yet";
}

TEST(MsgWnd, SendFromAnotherThreadRunsOnTheUiThreadAndWaitsForTheResult) {
    CTestWnd wnd;
    LRESULT result = 0;
    // Send blocks the worker until the UI thread has run the handler, so this thread must serve
    // events before it joins; joining first would leave both waiting for each other.
    std::thread worker([&] { result = wnd.Send(WM_TEST_B, 50, 0); });
    ASSERT_TRUE(support::WaitUntil([&] { return !wnd.seen.empty(); }));
    worker.join();
    // Read only after the join, which makes the plain variable safe to share between the threads;
    // 50 * 2 = 100.
    EXPECT_EQ(result, 100);
    EXPECT_TRUE(wnd.seen.front().onUiThread);
}

TEST(MsgWnd, MessagesPostedToAWindowThatIsGoneAreDropped) {
    // Held by pointer so that the window can be destroyed while its message is still queued.
    auto wnd = std::make_unique<CTestWnd>();
    wnd->Post(WM_TEST_A, 1, 1);
    wnd.reset();
    support::DrainPostedEvents(); // must not reach the destroyed window
    SUCCEED();
}

TEST(MsgWnd, TimersFireByTheirIdsUntilKilled) {
    CTestWnd wnd;
    wnd.SetTimer(7, std::chrono::milliseconds(5));
    wnd.SetTimer(9, std::chrono::milliseconds(5));
    EXPECT_EQ(wnd.TimerPeriod(7), std::chrono::milliseconds(5));
    // Two hits for each id show that the timers repeat and that two with the same period do not
    // get in each other's way.
    ASSERT_TRUE(support::WaitUntil([&] {
        return std::count(wnd.timers.begin(), wnd.timers.end(), 7u) >= 2 &&
               std::count(wnd.timers.begin(), wnd.timers.end(), 9u) >= 2;
    }));
    // True only for a timer that was running: the second call finds it gone, and 8 was never set.
    EXPECT_TRUE(wnd.KillTimer(7));
    EXPECT_FALSE(wnd.KillTimer(7));
    EXPECT_FALSE(wnd.TimerPeriod(7).has_value());
    EXPECT_FALSE(wnd.KillTimer(8));
    // Setting a running id again restarts it with the new period.
    wnd.SetTimer(9, std::chrono::hours(1));
    EXPECT_EQ(wnd.TimerPeriod(9), std::chrono::hours(1));
    wnd.timers.clear();
    QCoreApplication::processEvents();
    // Four times the old period of 5 ms. Had the old timer survived the new setting, it would be
    // due at the next processEvents.
    QThread::msleep(20);
    QCoreApplication::processEvents();
    EXPECT_TRUE(wnd.timers.empty());
}

TEST(MsgWnd, ATimerKilledInItsHandlerFiresOnce) {
    CTestWnd wnd;
    wnd.killInTimer = true;
    wnd.SetTimer(3, std::chrono::milliseconds(1));
    ASSERT_TRUE(support::WaitUntil([&] { return !wnd.timers.empty(); }));
    // Twenty periods pass, so a timer still running would fire a second time below.
    QThread::msleep(20);
    QCoreApplication::processEvents();
    EXPECT_EQ(wnd.timers, std::vector<UINT>{3});
}

TEST(MsgWnd, TheLibraryWindowRecordQueuesToItsWindowFromAnyThread) {
    CTestWnd wnd;
    // Declared after the window it refers to, so it is destroyed first.
    LibraryWindow record(wnd);
    tlx27n_window* window = record.Window();
    std::thread reader([window] {
        // A call in C style: the record is passed to its own function pointer as the first
        // argument.
        window->post(window, WM_TEST_A, 50, 0x010203);
        window->post(window, WM_TEST_B, 255, 0);
    });
    reader.join();
    // Both posts were made before the join, yet nothing has run: the calls only queue, and
    // delivery is left to the UI thread.
    EXPECT_TRUE(wnd.seen.empty());
    support::DrainPostedEvents();
    const std::vector<Seen> expected{{WM_TEST_A, 50, 0x010203, true}, {WM_TEST_B, 255, 0, true}};
    EXPECT_EQ(wnd.seen, expected);
}

} // namespace
