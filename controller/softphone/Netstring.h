// SPDX-License-Identifier: MIT
// Netstring framing, as the softphone's control port speaks it: every message is
// "<length>:<payload>," with the payload's length in bytes as a decimal number.
//
// The reader is strict, since whatever it reads comes from another program: a length must be
// digits without a leading zero (a lone "0" is allowed), no larger than kMaxPayload, followed by
// ':'; the payload must be followed by ','. The first byte that breaks these rules puts the
// reader in its error state, where it stays until Reset(): after a broken frame there is no
// telling where the next one starts, so the caller drops the connection and starts afresh.
#pragma once

#include <QByteArray>
#include <QString>

namespace softphone {

// The largest payload accepted. The softphone's messages are a few hundred bytes; a longer
// length can only be a broken or hostile stream, and is refused before anything is buffered.
inline constexpr qsizetype kMaxPayload = 64 * 1024;

QByteArray EncodeNetstring(const QByteArray& payload);

class NetstringReader {
public:
    enum class Status {
        Frame,    // a payload was taken
        NeedMore, // no complete frame yet (the bytes so far are a valid beginning)
        Error,    // the stream is broken; ErrorText() says how
    };

    // Adds bytes as they came from the connection. Ignored in the error state.
    void Append(const QByteArray& bytes);
    // Takes the next complete frame's payload into `payload`.
    Status Next(QByteArray& payload);

    // True while bytes of an unfinished frame are held.
    bool HasPartialFrame() const { return m_offset < m_buffer.size(); }
    bool Failed() const { return !m_error.isEmpty(); }
    const QString& ErrorText() const { return m_error; }
    // Forgets every byte held and the error, for a new connection.
    void Reset();

private:
    Status Fail(const QString& error);

    QByteArray m_buffer;
    qsizetype m_offset = 0; // start of the first frame not taken yet
    QString m_error;
};

} // namespace softphone
