// SPDX-License-Identifier: MIT
// Where the update's image file comes from: a download from the firmware server or a file the
// user chose. Either way the whole file ends up in memory (it is about 100 KB), held by the
// result's byte array, which is then checked as an image (CFirmFile).
//
// Both sources are bounded: at most kMaxImageFileBytes are taken, a download that stops sending
// or takes too long fails, and the user's stop request ends a download within about 100 ms.
// Every failure leaves a warning in the log category tlx27n.firmware.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <chrono>
#include <functional>

namespace firmware {

// The largest valid image file has 106522 bytes; anything above this cap is not one.
inline constexpr qint64 kMaxImageFileBytes = 1 << 20;

struct SourceLimits {
    qint64 maxBytes = kMaxImageFileBytes;
    std::chrono::milliseconds stall{30000};    // no data this long: failed
    std::chrono::milliseconds overall{300000}; // the whole download, connection included
};

enum class SourceStatus {
    Ok,      // bytes holds the whole file
    Failed,  // nothing usable arrived (why says what happened)
    Stopped, // the stop request ended the download
};

struct SourceResult {
    SourceStatus status = SourceStatus::Failed;
    QByteArray bytes; // the whole file, for Ok
    QString why;      // what went wrong, in words for the log; empty for Ok
};

// Downloads the image file at url, which must be an https address (blanks around it aside;
// anything else fails at once, without a connection). The server's certificate is verified against
// the system's trusted authorities, and redirects are followed only to https. The request carries
// the agent "MORVANE TLX-27N CONTROLLER" and never comes from a cache; proxies are the system's.
//
// The server's HTTP status is not looked at: an error page's body is returned as the file (the
// image check then rejects it). A transfer cut short, a body larger than limits.maxBytes
// (announced or sent), no data for limits.stall or no end within limits.overall is Failed.
//
// Meant for the update worker, a thread without an event loop of its own: it makes its own
// network access manager and runs a local event loop until the download ends, polling
// stopRequested (when given) every 100 ms; a true answer aborts the transfer with Stopped.
// Nothing of the download (threads, sockets, objects) outlives the call.
SourceResult DownloadFirmware(const QString& url, const std::function<bool()>& stopRequested,
                              const SourceLimits& limits = {});

// Reads the image file at path whole: only a regular file of at most maxBytes bytes. A FIFO,
// a device, a directory or a socket in its place is refused at once, never waited on.
SourceResult ReadFirmwareFile(const QString& path, qint64 maxBytes = kMaxImageFileBytes);

} // namespace firmware
