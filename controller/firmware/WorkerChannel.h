// SPDX-License-Identifier: MIT
#pragma once
// WorkerChannel: how the firmware update worker and its dialog meet besides the messages the
// worker posts. Qt widgets live on the user-interface thread only, so the worker does not show
// its message boxes and the file dialog itself: it asks for one (Ask), which posts the
// channel's message to the dialog and waits; the dialog's handler takes the prompt, shows it
// and answers. The dialog's end asks the worker to stop (Stop): a prompt still waiting is
// answered Cancel at once, and every wait of the worker (Sleep, Ask) ends.
//
// Thread-safe; the worker is one thread, the dialog the user-interface thread.

#include "platform/Dialogs.h"
#include "platform/Types.h"

#include <QString>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

class MsgWnd;

namespace firmware {

struct Prompt {
    enum class Kind { MessageBox, OpenFile };
    Kind kind = Kind::MessageBox;
    QString text;      // the message box's text
    unsigned type = 0; // its MB_ buttons and icon
};

struct PromptAnswer {
    int button = IDCANCEL; // the message box's answer
    QString path;          // the file chosen, empty when none was
};

class WorkerChannel {
public:
    // window: where the prompts are asked for, with `message` (no parameters).
    WorkerChannel(MsgWnd& window, UINT message);

    // Worker: asks for a prompt and waits for its answer; Cancel (no file) when the dialog
    // stops the worker, before or while it waits.
    PromptAnswer Ask(const Prompt& prompt);
    // Worker: waits this long; false when a stop was asked for (at once, or meanwhile).
    bool Sleep(std::chrono::milliseconds duration);
    bool StopRequested() const;

    // Dialog: the prompt asked for, once; none when there is none (or it was withdrawn).
    std::optional<Prompt> TakePrompt();
    void Answer(const PromptAnswer& answer);
    // Dialog: the worker is to stop; a prompt asked for is answered Cancel.
    void Stop();

private:
    MsgWnd& m_window;
    UINT m_message;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<Prompt> m_prompt;       // asked for, not yet taken
    std::optional<PromptAnswer> m_answer; // given, not yet read by the worker
    bool m_asking = false;                // the worker waits for an answer
    bool m_stop = false;
};

} // namespace firmware
