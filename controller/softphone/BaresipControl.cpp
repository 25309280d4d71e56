// SPDX-License-Identifier: MIT
#include "softphone/BaresipControl.h"

#include "softphone/CallsLog.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace softphone {

namespace {

// Parameters go into baresip's command line as they are: a control character (a line break
// among them) could end the command early and start another.
bool HasControlCharacter(const QString& text) {
    // The category spans U+0000 to U+001F and U+007F to U+009F, so a tab, a line feed and DEL all
    // count. An empty text has none and passes.
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

// A command name, a call id or a SIP address: one word.
bool IsWord(const QString& text) {
    // Both tests are needed: isSpace() finds blanks that are no control characters, such as
    // U+0020, and the other finds those that are no space, such as U+0000. "sip:a b" fails, and so
    // does an empty text.
    return !text.isEmpty() && !HasControlCharacter(text) &&
           std::none_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

} // namespace

const char* CommandStatusName(CommandStatus status) {
    switch (status) {
    case CommandStatus::Ok:
        return "ok";
    case CommandStatus::Refused:
        return "refused";
    case CommandStatus::NotConnected:
        return "not connected";
    case CommandStatus::ConnectionLost:
        return "connection lost";
    case CommandStatus::TimedOut:
        return "timed out";
    case CommandStatus::InvalidArgument:
        return "invalid argument";
    }
    // Reached only with a value outside the enumerators, since each of them has its case.
    return "?";
}

BaresipControl::BaresipControl(QObject* parent) : BaresipControl(Timing{}, parent) {}

// The back-off starts at firstRetry here too, so that m_retryDelay holds a usable delay before the
// first Start().
BaresipControl::BaresipControl(const Timing& timing, QObject* parent)
    : QObject(parent), m_timing(timing), m_retryDelay(timing.firstRetry) {
    // Each timer measures one wait and is started anew when the next begins. A repeating command
    // timer could call CommandTimedOut() with an empty queue, where front() is undefined.
    m_retryTimer.setSingleShot(true);
    m_commandTimer.setSingleShot(true);
    m_stallTimer.setSingleShot(true);
    connect(&m_retryTimer, &QTimer::timeout, this, &BaresipControl::Connect);
    connect(&m_commandTimer, &QTimer::timeout, this, &BaresipControl::CommandTimedOut);
    // A stalled frame takes the same way out as a closed socket: Lost() drops the connection and
    // plans the next attempt.
    connect(&m_stallTimer, &QTimer::timeout, this, [this] {
        Lost(
            QStringLiteral("a frame stayed unfinished for %1 ms").arg(m_timing.frameStall.count()));
    });
    connect(&m_link, &SoftphoneLink::opened, this, &BaresipControl::Opened);
    connect(&m_link, &SoftphoneLink::closed, this, &BaresipControl::Lost);
    connect(&m_link, &SoftphoneLink::received, this, &BaresipControl::Received);
}

BaresipControl::~BaresipControl() {
    // Disconnected first, so that nothing the link emits while closing reaches Lost() during
    // destruction. Completions still queued die with m_queue, and those already handed to Finish()
    // are dropped because this object is their timer's context.
    m_link.disconnect(this);
    m_link.Close();
}

AddressResult BaresipControl::Start(const QString& setting, RemotePolicy policy) {
    // Parsed before anything is touched: a refused setting leaves a running connection as it was.
    AddressResult parsed = ParseSoftphoneAddress(setting, policy);
    if (!parsed.address) {
        qCWarning(lcCalls).noquote()
            << QStringLiteral("softphone address \"%1\" refused: %2").arg(setting, parsed.error);
        return parsed;
    }
    // Stop() has to come before the assignment, because it resets m_address.
    Stop();
    m_address = parsed.address;
    // A new address does not inherit the back-off that the earlier one had built up.
    m_retryDelay = m_timing.firstRetry;
    m_reportedUnreachable = false;
    Connect();
    return parsed;
}

void BaresipControl::Stop() {
    if (m_state == State::Stopped)
        return;
    // Read before the state changes, so that connectionChanged(false) is sent only after a
    // matching connectionChanged(true).
    const bool wasConnected = m_state == State::Connected;
    // Set before the link is closed: should closing report back, Lost() sees Stopped and plans no
    // retry.
    m_state = State::Stopped;
    m_address.reset();
    // Tells a Received() further up the call stack that the bytes it was reading belong to a
    // dropped connection.
    ++m_generation;
    m_link.Close();
    m_reader.Reset();
    m_retryTimer.stop();
    m_stallTimer.stop();
    m_calls.Clear();
    // The state is no longer Connected here, so no waiting command can be sent while the queue is
    // emptied. The signal follows last, when a handler may already call Start() again.
    FailAll(CommandStatus::ConnectionLost, QStringLiteral("the client was stopped"));
    if (wasConnected)
        emit connectionChanged(false);
}

void BaresipControl::Accept(const QString& callId, CommandDone done) {
    OnCall(QStringLiteral("accept"), callId, std::move(done));
}

void BaresipControl::Hangup(const QString& callId, CommandDone done) {
    OnCall(QStringLiteral("hangup"), callId, std::move(done));
}

// With the id "ab12", Accept() queues "callfind ab12" and then "accept ab12" as one operation, so
// no other command can slip between the two. With an empty id there is the single step "accept"
// without parameters.
void BaresipControl::OnCall(const QString& command, const QString& callId, CommandDone done) {
    if (callId.isEmpty())
        Enqueue({{command, {}}}, std::move(done));
    else if (IsWord(callId))
        Enqueue({{QStringLiteral("callfind"), callId}, {command, callId}}, std::move(done));
    else
        Refuse(command, callId, std::move(done));
}

void BaresipControl::Dial(const QString& uri, CommandDone done) {
    // An empty address is no word, so it is refused here instead of being sent as a bare "dial".
    if (IsWord(uri))
        Enqueue({{QStringLiteral("dial"), uri}}, std::move(done));
    else
        Refuse(QStringLiteral("dial"), uri, std::move(done));
}

void BaresipControl::Command(const QString& command, const QString& params, CommandDone done) {
    // Only the command must be one word. The parameters may hold spaces or be empty, as several
    // arguments are passed in one string.
    if (IsWord(command) && !HasControlCharacter(params))
        Enqueue({{command, params}}, std::move(done));
    else
        Refuse(command, params, std::move(done));
}

void BaresipControl::Refuse(const QString& command, const QString& params, CommandDone done) {
    // Quoted, so that control characters show escaped.
    qCWarning(lcCalls) << "softphone command" << command << params
                       << "not sent: a space or a control character where none may be";
    // The queue is not touched, and the completion still comes later through Finish(), as for a
    // command that was sent.
    Finish(std::move(done), {CommandStatus::InvalidArgument,
                             QStringLiteral("a space or a control character where none may be")});
}

// Needs at least one step: back() here and steps[next] in SendNext() read the vector unchecked.
void BaresipControl::Enqueue(std::vector<Step> steps, CommandDone done) {
    if (m_state != State::Connected) {
        // The last step is the command the caller asked for; the first may be the "callfind" put
        // before it.
        qCWarning(lcCalls).noquote() << "softphone command" << steps.back().command
                                     << "not sent: the softphone is not connected";
        Finish(std::move(done),
               {CommandStatus::NotConnected, QStringLiteral("the softphone is not connected")});
        return;
    }
    // The deadline runs from here and covers the wait in the queue and all steps together. With
    // 5000 ms, an operation that waits 4000 ms for its turn has 1000 ms left for its answers.
    m_queue.push_back(
        {std::move(steps), 0, std::move(done), QDeadlineTimer(m_timing.commandTimeout)});
    SendNext();
}

void BaresipControl::Finish(CommandDone done, CommandResult result) {
    if (!done)
        return;
    // The zero timer runs the completion from the event loop, so a caller never meets it inside
    // its own call. Both values are moved into the lambda because callers discard the operation
    // right afterwards.
    QTimer::singleShot(0, this,
                       [done = std::move(done), result = std::move(result)] { done(result); });
}

void BaresipControl::SendNext() {
    // A successful write sets m_inFlight and so ends the loop; it goes round again only after an
    // expired operation was removed.
    while (m_state == State::Connected && m_inFlight.isEmpty() && !m_queue.empty()) {
        Operation& operation = m_queue.front();
        const Step& step = operation.steps[operation.next];
        // The deadline may have passed in the queue or between two steps. Nothing is sent then, as
        // the caller is about to be told that the command timed out.
        if (operation.deadline.hasExpired()) {
            qCWarning(lcCalls).noquote() << "softphone command" << step.command
                                         << "not sent: it waited too long for the ones before";
            Finish(std::move(operation.done),
                   {CommandStatus::TimedOut, QStringLiteral("the softphone did not answer")});
            // Removed only after Finish(), because operation and step refer into the front
            // element.
            m_queue.pop_front();
            continue;
        }
        // The counter is never set back, not even by a reconnection. If command 7 times out and 8
        // is sent, a late answer to 7 cannot be taken for the answer to 8.
        const QString token = QString::number(++m_lastToken);
        const QJsonObject command{{QStringLiteral("command"), step.command},
                                  {QStringLiteral("params"), step.params},
                                  {QStringLiteral("token"), token}};
        const QByteArray json = QJsonDocument(command).toJson(QJsonDocument::Compact);
        qCDebug(lcCalls).noquote() << "->" << json;
        // The operation is still at the front of the queue, so FailAll() inside Lost() ends it
        // with ConnectionLost. The references into the queue are dead after that, hence the
        // return.
        if (!m_link.Write(EncodeNetstring(json))) {
            Lost(QStringLiteral("the command could not be written"));
            return;
        }
        m_inFlight = token;
        // Rounded up, so that 0.4 ms left gives a 1 ms timer and it does not fire before the
        // deadline. The lower bound of zero covers a deadline that passes after the check above.
        m_commandTimer.start(std::chrono::ceil<std::chrono::milliseconds>(
            std::max(operation.deadline.remainingTimeAsDuration(), std::chrono::nanoseconds{})));
    }
}

// Called only for an answer whose token matched m_inFlight, so the front operation exists and is
// the one answered.
void BaresipControl::StepAnswered(bool ok, const QString& data) {
    m_commandTimer.stop();
    m_inFlight.clear();
    Operation& operation = m_queue.front();
    const Step& step = operation.steps[operation.next];
    // The count moves on only after an ok. With two steps the first answer makes it 1 and the
    // second step is sent; the next makes it 2 and the operation is done. A refused "callfind"
    // ends the operation, so its second step is not sent.
    if (ok && ++operation.next < operation.steps.size()) {
        SendNext();
        return;
    }
    if (!ok)
        qCWarning(lcCalls).noquote()
            << "the softphone refused" << step.command << step.params << "-" << data.trimmed();
    // The completion gets the text of the last answer only; that of an earlier successful step is
    // dropped.
    Finish(std::move(operation.done), {ok ? CommandStatus::Ok : CommandStatus::Refused, data});
    m_queue.pop_front();
    SendNext();
}

void BaresipControl::CommandTimedOut() {
    // The timer runs only while a command is in flight, so the queue cannot be empty here.
    Operation& operation = m_queue.front();
    qCWarning(lcCalls).noquote() << "the softphone did not answer"
                                 << operation.steps[operation.next].command << "within"
                                 << m_timing.commandTimeout.count() << "ms";
    // Forgetting the token makes a late answer unmatched, and HandleResponse() drops it. The
    // connection is kept, and steps of this operation not yet sent are given up with it.
    m_inFlight.clear();
    Finish(std::move(operation.done),
           {CommandStatus::TimedOut, QStringLiteral("the softphone did not answer")});
    m_queue.pop_front();
    SendNext();
}

// Both callers leave the Connected state first, so anything enqueued from then on is refused at
// once and does not join the failed ones.
void BaresipControl::FailAll(CommandStatus status, const QString& why) {
    m_commandTimer.stop();
    m_inFlight.clear();
    std::deque<Operation> failed;
    failed.swap(m_queue);
    for (Operation& operation : failed) {
        qCWarning(lcCalls).noquote()
            << "softphone command" << operation.steps[operation.next].command << "ended:" << why;
        Finish(std::move(operation.done), {status, why});
    }
}

void BaresipControl::Connect() {
    if (!m_address)
        return;
    // Set before Open(), because Lost() ignores reports in the Waiting state: a failure reported
    // from within Open() would otherwise plan no further attempt.
    m_state = State::Connecting;
    m_reader.Reset();
    m_link.Open(*m_address);
}

// The back-off is not reset here; Lost() does that once the connection has proved stable. No
// command can be waiting, since Enqueue() takes none without a connection.
void BaresipControl::Opened() {
    m_state = State::Connected;
    m_connectedSince.start();
    m_reportedUnreachable = false;
    qCInfo(lcCalls).noquote() << "connected to the softphone at" << m_address->ToString();
    emit connectionChanged(true);
}

void BaresipControl::Lost(const QString& reason) {
    // One break may be reported more than once, for instance by a failed write and by the link.
    // Only the first report counts, or the delay would double twice.
    if (m_state == State::Stopped || m_state == State::Waiting)
        return;
    const bool wasConnected = m_state == State::Connected;
    if (wasConnected && m_connectedSince.elapsed() >= m_timing.stableConnection.count())
        m_retryDelay = m_timing.firstRetry;
    // Taken before the doubling. With the default timing the delays are 250, 500, 1000, 2000, 4000
    // and then 8000 ms each time.
    const std::chrono::milliseconds delay = m_retryDelay;
    m_retryDelay = std::min(m_retryDelay * 2, m_timing.maxRetry);

    m_state = State::Waiting;
    ++m_generation;
    m_link.Close();
    m_reader.Reset();
    m_stallTimer.stop();
    m_calls.Clear();
    // Started before the signal below, so that a handler calling Stop() also cancels this retry.
    m_retryTimer.start(delay);

    const QString where = m_address->ToString();
    if (wasConnected) {
        qCWarning(lcCalls).noquote()
            << QStringLiteral("lost the connection to the softphone at %1 (%2); connecting again "
                              "in %3 ms")
                   .arg(where, reason)
                   .arg(delay.count());
    } else if (!m_reportedUnreachable) {
        // The warning comes once per outage; later failed attempts go to the debug log until
        // Opened() clears the flag.
        m_reportedUnreachable = true;
        qCWarning(lcCalls).noquote()
            << QStringLiteral("cannot reach the softphone at %1 (%2); trying again, at least "
                              "every %3 ms")
                   .arg(where, reason)
                   .arg(m_timing.maxRetry.count());
    } else {
        qCDebug(lcCalls).noquote()
            << QStringLiteral("the softphone at %1 is still unreachable (%2); next try in %3 ms")
                   .arg(where, reason)
                   .arg(delay.count());
    }
    FailAll(CommandStatus::ConnectionLost, QStringLiteral("the connection ended"));
    if (wasConnected)
        emit connectionChanged(false);
}

void BaresipControl::Received(const QByteArray& bytes) {
    // Compared after each message, because handling one may end this connection: a callEvent
    // handler may call Stop(), or the next command's write may fail and lead to Lost().
    const quint64 generation = m_generation;
    m_reader.Append(bytes);
    QByteArray payload;
    for (;;) {
        const NetstringReader::Status status = m_reader.Next(payload);
        if (status == NetstringReader::Status::NeedMore)
            break;
        if (status == NetstringReader::Status::Error) {
            // The stream is not searched for a next frame: once a length is wrong, nothing marks
            // where one begins.
            Lost(QStringLiteral("the softphone sent a broken stream: ") + m_reader.ErrorText());
            return;
        }
        HandleMessage(payload);
        if (generation != m_generation)
            return; // a completion or a signal handler dropped or restarted the connection
    }
    // A read may end in the middle of a frame. The timer is not restarted while it runs, so a
    // frame arriving in small pieces gets no extra time from each piece.
    if (!m_reader.HasPartialFrame())
        m_stallTimer.stop();
    else if (!m_stallTimer.isActive())
        m_stallTimer.start(m_timing.frameStall);
}

void BaresipControl::HandleMessage(const QByteArray& payload) {
    qCDebug(lcCalls).noquote() << "<-" << payload;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(payload, &error);
    // Covers both invalid JSON, which gives a null document, and valid JSON of another kind such
    // as an array, for which the parser reports no error. The frame itself was sound, so the
    // connection stays.
    if (!document.isObject()) {
        qCWarning(lcCalls).noquote()
            << QStringLiteral("the softphone sent a message that is not a JSON object (%1); "
                              "ignored")
                   .arg(error.error == QJsonParseError::NoError ? QStringLiteral("not an object")
                                                                : error.errorString());
        return;
    }
    const QJsonObject message = document.object();
    // toBool() gives false for a missing field or one that is not a boolean, so only a literal
    // true selects a branch.
    if (message.value(QLatin1String("response")).toBool())
        HandleResponse(message);
    else if (message.value(QLatin1String("event")).toBool())
        HandleEvent(message);
    else
        qCWarning(lcCalls) << "the softphone sent a message that is neither an answer nor an "
                              "event; ignored";
}

void BaresipControl::HandleResponse(const QJsonObject& response) {
    const QString token = response.value(QLatin1String("token")).toString();
    // The emptiness test matters: an answer without a token reads as an empty string, which would
    // equal an empty m_inFlight and reach StepAnswered() with no operation.
    if (m_inFlight.isEmpty() || token != m_inFlight) {
        qCWarning(lcCalls).noquote()
            << QStringLiteral("an answer of the softphone (token \"%1\") matches no command "
                              "waiting for one; dropped")
                   .arg(token);
        return;
    }
    // An answer without a boolean "ok" counts as refused.
    StepAnswered(response.value(QLatin1String("ok")).toBool(),
                 response.value(QLatin1String("data")).toString());
}

void BaresipControl::HandleEvent(const QJsonObject& event) {
    const std::optional<CallNotice> notice = ReadCallNotice(event);
    if (!notice)
        return;
    const std::optional<CallEvent> change = m_calls.Apply(*notice);
    if (!change)
        return;
    qCInfo(lcCalls).noquote() << CallEventTypeName(change->type) << change->call.id
                              << CallStateName(change->call.state) << change->call.peerUri
                              << change->call.reason;
    // The change holds its own copy of the call, so a handler may call Stop(), which clears the
    // table, without affecting it.
    emit callEvent(*change);
}

} // namespace softphone
