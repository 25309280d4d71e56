// SPDX-License-Identifier: MIT
#include "firmware/WorkerChannel.h"

#include "platform/MsgWnd.h"

namespace firmware {

// One mutex guards the prompt, the answer and the two flags, and one condition variable wakes both
// Ask and Sleep. A prompt goes from Ask to TakePrompt, its answer from Answer back to Ask. Once
// set, the stop flag stays set, so later calls of Ask and Sleep return at once.
WorkerChannel::WorkerChannel(MsgWnd& window, UINT message) : m_window(window), m_message(message) {}

PromptAnswer WorkerChannel::Ask(const Prompt& prompt) {
    {
        std::lock_guard lock(m_mutex);
        if (m_stop) {
            return {};
        }
        m_prompt = prompt;
        m_answer.reset();
        m_asking = true;
    }
    // Posted with the prompt stored and the mutex released, so the dialog's handler finds it in
    // TakePrompt.
    m_window.Post(m_message);
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_answer.has_value() || m_stop; });
    m_asking = false;
    m_prompt.reset();
    PromptAnswer answer = m_answer.value_or(PromptAnswer{});
    m_answer.reset();
    return answer;
}

bool WorkerChannel::Sleep(std::chrono::milliseconds duration) {
    std::unique_lock lock(m_mutex);
    return !m_changed.wait_for(lock, duration, [this] { return m_stop; });
}

bool WorkerChannel::StopRequested() const {
    std::lock_guard lock(m_mutex);
    return m_stop;
}

std::optional<Prompt> WorkerChannel::TakePrompt() {
    std::lock_guard lock(m_mutex);
    return std::exchange(m_prompt, std::nullopt);
}

void WorkerChannel::Answer(const PromptAnswer& answer) {
    {
        std::lock_guard lock(m_mutex);
        if (!m_asking) {
            return;
        }
        m_answer = answer;
    }
    m_changed.notify_all();
}

void WorkerChannel::Stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        // This also replaces an answer the worker has not read yet.
        if (m_asking) {
            m_answer = PromptAnswer{}; // Cancel
        }
    }
    m_changed.notify_all();
}

} // namespace firmware
