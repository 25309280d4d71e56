// SPDX-License-Identifier: MIT
#include "softphone/Netstring.h"

namespace softphone {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

QByteArray EncodeNetstring(const QByteArray& payload) {
    // The size counts bytes: "abc" becomes "3:abc," and an empty payload "0:,".
    QByteArray frame = QByteArray::number(payload.size());
    frame.reserve(frame.size() + payload.size() + 2);
    frame.append(':').append(payload).append(',');
    return frame;
}

void NetstringReader::Append(const QByteArray& bytes) {
    if (!Failed())
        m_buffer.append(bytes);
}

NetstringReader::Status NetstringReader::Next(QByteArray& payload) {
    if (Failed())
        return Status::Error;
    const qsizetype size = m_buffer.size();
    // Nothing is consumed until a whole frame is held, so NeedMore leaves the buffer as it was and
    // the next call scans the length again.
    qsizetype pos = m_offset;
    qsizetype length = 0;
    while (pos < size && IsDigit(m_buffer[pos])) {
        // Trips on the second digit: "0:" passes, "05" fails at the 5.
        if (pos > m_offset && m_buffer[m_offset] == '0')
            return Fail(QStringLiteral("a frame length has a leading zero"));
        length = length * 10 + (m_buffer[pos] - '0');
        // Checking after every digit keeps length far below overflow, however many digits arrive.
        if (length > kMaxPayload)
            return Fail(QStringLiteral("a frame is longer than %1 bytes").arg(kMaxPayload));
        ++pos;
    }
    // Must come before the checks below, which read the byte at pos.
    if (pos == size)
        return Status::NeedMore;
    if (pos == m_offset)
        return Fail(QStringLiteral("a frame does not start with its length (byte 0x%1)")
                        .arg(static_cast<unsigned char>(m_buffer[pos]), 2, 16, QLatin1Char('0')));
    if (m_buffer[pos] != ':')
        return Fail(QStringLiteral("a frame length is not followed by ':'"));
    const qsizetype start = pos + 1;
    // The extra 1 is the closing comma: for "3:abc," start is 2 and four more bytes are needed.
    if (size - start < length + 1)
        return Status::NeedMore;
    if (m_buffer[start + length] != ',')
        return Fail(QStringLiteral("a frame does not end where its length says"));
    payload = m_buffer.mid(start, length);
    m_offset = start + length + 1;
    if (m_offset == size) {
        m_buffer.clear();
        // Taken frames otherwise stay in front of m_offset until they exceed kMaxPayload bytes, so
        // small frames do not each shift the buffer.
        m_offset = 0;
    } else if (m_offset > kMaxPayload) {
        m_buffer.remove(0, m_offset);
        m_offset = 0;
    }
    return Status::Frame;
}

void NetstringReader::Reset() {
    m_buffer.clear();
    m_offset = 0;
    m_error.clear();
}

NetstringReader::Status NetstringReader::Fail(const QString& error) {
    m_error = error;
    m_buffer.clear();
    m_offset = 0;
    return Status::Error;
}

} // namespace softphone
