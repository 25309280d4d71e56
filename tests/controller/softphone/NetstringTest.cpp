// SPDX-License-Identifier: MIT
// Netstring framing: frames however the bytes are cut, and the stream errors that make the
// client drop a connection.

#include "softphone/Netstring.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using softphone::NetstringReader;
using Status = NetstringReader::Status;

// Checks how payloads are framed as length, colon, payload and comma, and how the reader takes
// such frames back out of a stream. Read appends chunks to one reader and drains it after each,
// noting the frames, any error and whether an unfinished frame is left at the end. The tests vary
// where the stream is cut, where it stops and how it is broken. The test of broken streams uses a
// reader of its own, because it goes on using it after the error.
struct Outcome {
    std::vector<QByteArray> frames;
    bool failed = false;
    bool partial = false;
};

// Feeds the chunks one after another, taking every frame that completes.
Outcome Read(const std::vector<QByteArray>& chunks) {
    NetstringReader reader;
    Outcome outcome;
    for (const QByteArray& chunk : chunks) {
        reader.Append(chunk);
        QByteArray payload;
        Status status;
        // One chunk can complete several frames, so Next is called until it returns something
        // else. The status that ends the loop tells a stream waiting for more bytes from a broken
        // one.
        while ((status = reader.Next(payload)) == Status::Frame)
            outcome.frames.push_back(payload);
        if (status == Status::Error)
            outcome.failed = true;
    }
    outcome.partial = reader.HasPartialFrame();
    return outcome;
}

TEST(NetstringTest, EncodesLengthInBytes) {
    // The length covers the payload only, without the colon and the closing comma: {"a":1} is 7
    // bytes.
    EXPECT_EQ(softphone::EncodeNetstring(R"({"a":1})"), QByteArray(R"(7:{"a":1},)"));
    EXPECT_EQ(softphone::EncodeNetstring(""), QByteArray("0:,"));
    // "ü" is two bytes in UTF-8.
    EXPECT_EQ(softphone::EncodeNetstring(QStringLiteral("ü").toUtf8()), QByteArray("2:\xc3\xbc,"));
}

TEST(NetstringTest, FramesOnEverySplit) {
    // The second payload contains a comma, which must not be taken for the end of the frame. The
    // third is empty and still counts as a frame.
    const QByteArray stream = R"(7:{"a":1},11:{"b":"x,y"},0:,)";
    const std::vector<QByteArray> expected{R"({"a":1})", R"({"b":"x,y"})", ""};
    // The stream is 28 bytes long and both ends are included, so there are 29 cuts, two of them
    // with an empty chunk. The cut at 11 falls between the digits of the length 11, where the
    // reader must not settle for a length of 1.
    for (qsizetype cut = 0; cut <= stream.size(); ++cut) {
        SCOPED_TRACE(testing::Message() << "cut at " << cut);
        const Outcome outcome = Read({stream.left(cut), stream.mid(cut)});
        EXPECT_EQ(outcome.frames, expected);
        EXPECT_FALSE(outcome.failed);
        EXPECT_FALSE(outcome.partial);
    }
    std::vector<QByteArray> bytes;
    for (char c : stream)
        bytes.emplace_back(1, c);
    EXPECT_EQ(Read(bytes).frames, expected);
}

TEST(NetstringTest, HoldsAnUnfinishedFrame) {
    const struct {
        const char* name;
        QByteArray stream;
    } cases[] = {
        {"length only", "12"},
        {"length and colon", "12:"},
        {"part of the payload", "12:{\"event\""},
        {"payload without its comma", "2:{}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The complete frame ahead of the unfinished one must still be delivered, and must not be
        // delivered twice.
        const Outcome outcome = Read({R"(2:{},)", c.stream});
        EXPECT_EQ(outcome.frames, std::vector<QByteArray>{"{}"});
        EXPECT_FALSE(outcome.failed);
        EXPECT_TRUE(outcome.partial);
    }
}

TEST(NetstringTest, BrokenStreamsFailAndStayFailed) {
    // Used for the last case, where the first two digits come alone and the rest follow with a 0
    // added. The limit must be applied to the whole number, not to each chunk.
    const QByteArray maxLength = QByteArray::number(softphone::kMaxPayload);
    // A wrong length shows when the byte after the payload is not a comma. With 5:{"a":1}, the
    // five bytes are {"a": and the next is 1. With the 9 the payload swallows the comma and the 2
    // of the next frame, and the next byte is a colon.
    const struct {
        const char* name;
        std::vector<QByteArray> chunks;
        std::size_t framesBefore;
    } cases[] = {
        {"garbage", {"hello"}, 0},
        {"garbage after a frame", {"2:{},x"}, 1},
        {"a line break between frames", {"2:{},\n2:{},"}, 1},
        {"length shorter than the payload", {R"(5:{"a":1},)"}, 0},
        {"length longer than the payload", {R"(9:{"a":1},2:{},)"}, 0},
        {"no colon", {"12x"}, 0},
        {"leading zero", {"02:{},"}, 0},
        {"length over the limit", {QByteArray::number(softphone::kMaxPayload + 1)}, 0},
        {"absurd length", {"99999999999999999999999:"}, 0},
        {"negative length", {"-2:{},"}, 0},
        {"colon first", {":{},"}, 0},
        {"over the limit in pieces", {maxLength.left(2), maxLength.mid(2) + "0"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NetstringReader reader;
        std::size_t frames = 0;
        Status status = Status::NeedMore;
        for (const QByteArray& chunk : c.chunks) {
            reader.Append(chunk);
            QByteArray payload;
            while ((status = reader.Next(payload)) == Status::Frame)
                ++frames;
        }
        EXPECT_EQ(status, Status::Error);
        EXPECT_EQ(frames, c.framesBefore);
        EXPECT_FALSE(reader.ErrorText().isEmpty());
        // A broken stream does not count as an unfinished frame, even though bytes were left
        // unread.
        EXPECT_FALSE(reader.HasPartialFrame());
        // Nothing is read after an error: where the next frame starts is unknown.
        reader.Append("2:{},");
        QByteArray payload;
        EXPECT_EQ(reader.Next(payload), Status::Error);
        // Reset starts afresh, as on a new connection.
        reader.Reset();
        reader.Append("2:{},");
        EXPECT_EQ(reader.Next(payload), Status::Frame);
        EXPECT_EQ(payload, QByteArray("{}"));
    }
}

TEST(NetstringTest, TakesTheLongestPayloadAllowed) {
    // Exactly at the limit, which is still allowed. One byte more is refused in the test above as
    // soon as the length has been read.
    const QByteArray payload(softphone::kMaxPayload, 'x');
    const Outcome outcome = Read({softphone::EncodeNetstring(payload)});
    ASSERT_EQ(outcome.frames.size(), 1u);
    EXPECT_EQ(outcome.frames[0], payload);
}

TEST(NetstringTest, ManyFramesInOneChunk) {
    QByteArray stream;
    std::vector<QByteArray> expected;
    // Payload lengths run from one digit to four, so a frame boundary found wrongly would shift
    // those after it.
    for (int i = 0; i < 2000; ++i) {
        const QByteArray payload = QByteArray::number(i);
        stream += softphone::EncodeNetstring(payload);
        expected.push_back(payload);
    }
    EXPECT_EQ(Read({stream}).frames, expected);
}

} // namespace
