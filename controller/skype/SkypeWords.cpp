// SPDX-License-Identifier: MIT
#include "skype/SkypeWords.h"

#include <QList>
#include <array>
#include <limits>
#include <utility>

namespace skype {
namespace {

using S = SkypeCallStatus;
using T = SkypeCallType;

// Turns the client's text lines into call ids, statuses, types and property values. The line
// parsers match the fixed keywords, check ids through CallId and look status words up in a table.
// A line of the wrong shape gives nullopt, while an unknown status or type word gives Unknown. No
// state is kept between calls.
constexpr std::array<std::pair<const char*, SkypeCallStatus>, 23> kStatusWords = {{
    {"UNPLACED", S::Unplaced},
    {"ROUTING", S::Routing},
    {"EARLYMEDIA", S::EarlyMedia},
    {"FAILED", S::Failed},
    {"RINGING", S::Ringing},
    {"INPROGRESS", S::InProgress},
    {"ONHOLD", S::OnHold},
    {"FINISHED", S::Finished},
    {"MISSED", S::Missed},
    {"REFUSED", S::Refused},
    {"BUSY", S::Busy},
    {"CANCELLED", S::Cancelled},
    {"LOCALHOLD", S::LocalHold},
    {"REMOTEHOLD", S::RemoteHold},
    {"VM_BUFFERING_GREETING", S::VoicemailBufferingGreeting},
    {"VM_PLAYING_GREETING", S::VoicemailPlayingGreeting},
    {"VM_RECORDING", S::VoicemailRecording},
    {"VM_UPLOADING", S::VoicemailUploading},
    {"VM_SENT", S::VoicemailSent},
    {"VM_CANCELLED", S::VoicemailCancelled},
    {"VM_FAILED", S::VoicemailFailed},
    {"TRANSFERRING", S::Transferring},
    {"TRANSFERRED", S::Transferred},
}};

constexpr std::array<std::pair<const char*, SkypeCallType>, 4> kTypeWords = {{
    {"INCOMING_PSTN", T::IncomingPSTN},
    {"OUTGOING_PSTN", T::OutgoingPSTN},
    {"INCOMING_P2P", T::IncomingP2P},
    {"OUTGOING_P2P", T::OutgoingP2P},
}};

template <class Table, class Value>
Value Lookup(const Table& table, QStringView word, Value unknown) {
    for (const auto& [text, value] : table) {
        if (word.compare(QLatin1String(text), Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return unknown;
}

// Parsing as 64 bits lets the range check catch what int32_t cannot hold: 2147483648 parses, but
// gives nullopt instead of a wrapped id.
std::optional<int32_t> CallId(QStringView text) {
    bool ok = false;
    const qlonglong id = text.toLongLong(&ok);
    if (!ok || id < 0 || id > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(id);
}

} // namespace

SkypeCallStatus CallStatusFromWord(QStringView word) {
    return Lookup(kStatusWords, word, S::Unknown);
}

SkypeCallType CallTypeFromWord(QStringView word) {
    return Lookup(kTypeWords, word, T::Unknown);
}

std::optional<CallStatusLine> ParseCallStatusLine(QStringView line) {
    const QList<QStringView> words = line.trimmed().split(u' ', Qt::SkipEmptyParts);
    // Exactly four words are required: CALL 12 STATUS RINGING passes, one word more or less does
    // not.
    if (words.size() != 4 || words[0] != u"CALL" || words[2] != u"STATUS") {
        return std::nullopt;
    }
    const std::optional<int32_t> id = CallId(words[1]);
    if (!id) {
        return std::nullopt;
    }
    return CallStatusLine{*id, CallStatusFromWord(words[3])};
}

std::optional<QString> CallPropertyValue(QStringView line, int32_t id, QStringView property) {
    // For id 12 and property TYPE the prefix is CALL 12 TYPE, so an answer about another call
    // gives nullopt.
    const QString prefix = QStringLiteral("CALL %1 %2").arg(id).arg(property);
    return ValueAfter(line, prefix);
}

std::optional<std::vector<int32_t>> ParseCallList(QStringView line) {
    const QStringView text = line.trimmed();
    // Trimming removes the space ValueAfter insists on, so an empty list is recognised here and
    // stays distinct from a bad line.
    if (text == u"CALLS") {
        return std::vector<int32_t>{};
    }
    const std::optional<QString> list = ValueAfter(text, u"CALLS");
    if (!list) {
        return std::nullopt;
    }
    std::vector<int32_t> ids;
    for (const QStringView item : QStringView(*list).split(u',', Qt::SkipEmptyParts)) {
        const std::optional<int32_t> id = CallId(item.trimmed());
        if (!id) {
            // One bad id rejects the whole list, whereas empty items are skipped: 12,,15 gives 12
            // and 15.
            return std::nullopt;
        }
        ids.push_back(*id);
    }
    return ids;
}

std::optional<QString> ValueAfter(QStringView line, QStringView keyword) {
    // The size check must come first, as it keeps the index in range. The space test stops CALL
    // from matching CALLS 12.
    if (line.size() <= keyword.size() || !line.startsWith(keyword) ||
        line[keyword.size()] != u' ') {
        return std::nullopt;
    }
    return line.mid(keyword.size() + 1).trimmed().toString();
}

} // namespace skype
