// SPDX-License-Identifier: MIT
// The worker's channel to its dialog: a prompt asked for is shown by the dialog's handler and
// answered; a stop ends every wait at once and answers a waiting prompt Cancel.

#include "firmware/WorkerChannel.h"

#include "TestSupport.h"
#include "platform/Messages.h"
#include "platform/MsgWnd.h"

#include <QWidget>
#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace {

using firmware::Prompt;
using firmware::PromptAnswer;
using firmware::WorkerChannel;

// A dialog that answers each prompt with `answer` when its message arrives.
class Dialog : public QWidget, public MsgWnd {
public:
    explicit Dialog(PromptAnswer answer) : m_channel(*this, WM_FW_PROMPT) {
        OnMessage(WM_FW_PROMPT, [this, answer](WPARAM, LPARAM) -> LRESULT {
            if (const auto prompt = m_channel.TakePrompt()) {
                m_texts.push_back(prompt->text);
                m_channel.Answer(answer);
            }
            return 0;
        });
    }
    WorkerChannel m_channel;
    std::vector<QString> m_texts;
};

TEST(WorkerChannel, APromptIsShownByTheDialogAndItsAnswerReturned) {
    Dialog dialog({IDOK, QStringLiteral("/tmp/image.bin")});
    auto asked = std::async(std::launch::async, [&] {
        return dialog.m_channel.Ask({Prompt::Kind::MessageBox, QStringLiteral("Start?"), 1});
    });
    ASSERT_TRUE(support::WaitUntil(
        [&] { return asked.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    const PromptAnswer answer = asked.get();
    EXPECT_EQ(answer.button, IDOK);
    EXPECT_EQ(answer.path, QStringLiteral("/tmp/image.bin"));
    EXPECT_EQ(dialog.m_texts, std::vector<QString>{QStringLiteral("Start?")});
}

TEST(WorkerChannel, AStopAnswersAWaitingPromptCancelAndEndsEveryWait) {
    Dialog dialog({IDOK, {}});
    // Asked, never handled (the dialog's message is not delivered): the stop answers it.
    auto asked = std::async(std::launch::async, [&] {
        return dialog.m_channel.Ask({Prompt::Kind::OpenFile, {}, 0});
    });
    auto slept = std::async(std::launch::async,
                            [&] { return dialog.m_channel.Sleep(std::chrono::hours(1)); });
    while (!dialog.m_channel.StopRequested() &&
           asked.wait_for(std::chrono::milliseconds(20)) == std::future_status::timeout) {
        dialog.m_channel.Stop();
    }
    EXPECT_EQ(asked.get().button, IDCANCEL);
    EXPECT_FALSE(slept.get());
    // After the stop nothing is asked and nothing waits.
    EXPECT_EQ(dialog.m_channel.Ask({Prompt::Kind::MessageBox, QStringLiteral("?"), 1}).button,
              IDCANCEL);
    EXPECT_FALSE(dialog.m_channel.Sleep(std::chrono::hours(1)));
    support::DrainPostedEvents(); // the prompt asked before the stop is withdrawn
    EXPECT_TRUE(dialog.m_texts.empty());
}

TEST(WorkerChannel, SleepRunsItsTimeWithoutAStop) {
    Dialog dialog({IDOK, {}});
    EXPECT_TRUE(dialog.m_channel.Sleep(std::chrono::milliseconds(1)));
}

} // namespace
