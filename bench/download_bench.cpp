// SPDX-License-Identifier: MIT
// The firmware download of an image file (106522 bytes, the largest valid one) from a local
// HTTPS server (tests/support/HttpsTestServer.h), each on a worker thread of its own as the
// update runs it: the median wall time of one download (connection and TLS handshake included),
// and the process's resident memory, heap in use, threads and open files before and after the
// downloads. Usage: tlx27n_bench_download [downloads]
#include "HttpsTestServer.h"
#include "firmware/FirmwareSource.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDefaultDownloads = 50;
constexpr qint64 kImageFileBytes = 106522;

int CountEntries(const char* folder) {
    return static_cast<int>(QDir(QString::fromLatin1(folder))
                                .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                                .size());
}

// Bytes of heap in use (glibc's count of allocated blocks).
long long HeapInUse() {
    return static_cast<long long>(mallinfo2().uordblks);
}

// VmRSS of /proc/self/status, in KiB.
long ResidentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int downloads = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultDownloads;
    tlx27n_test::HttpsTestServer server;
    if (!server.Start()) {
        std::fprintf(stderr, "download bench: %s\n", qPrintable(server.Error()));
        return 1;
    }
    const tlx27n_test::TrustTestCa trust(server);
    const QByteArray image(kImageFileBytes, 'x');
    server.Route(QStringLiteral("/image.bin"),
                 tlx27n_test::HttpsTestServer::Response::Bytes(image));
    const auto download = [&] {
        bool whole = false;
        const Clock::time_point start = Clock::now();
        std::thread worker([&] {
            whole =
                firmware::DownloadFirmware(server.Url(QStringLiteral("/image.bin")), {}).bytes ==
                image;
        });
        worker.join();
        return whole ? std::chrono::duration<double>(Clock::now() - start).count() : -1.0;
    };
    if (download() < 0) { // loads the TLS backend and the system's authorities, once
        std::fprintf(stderr, "download bench: the first download failed\n");
        return 1;
    }
    const long residentBefore = ResidentKiB();
    const long long heapBefore = HeapInUse();
    const int threadsBefore = CountEntries("/proc/self/task");
    const int filesBefore = CountEntries("/proc/self/fd");
    std::vector<double> seconds;
    for (int i = 0; i < downloads; ++i) {
        seconds.push_back(download());
        if (seconds.back() < 0) {
            std::fprintf(stderr, "download bench: download %d failed\n", i + 1);
            return 1;
        }
    }
    std::sort(seconds.begin(), seconds.end());
    std::printf("image file %lld bytes: %.1f ms per download (median of %d), %.1f ms slowest\n",
                static_cast<long long>(kImageFileBytes), seconds[seconds.size() / 2] * 1000,
                downloads, seconds.back() * 1000);
    std::printf("resident memory %ld KiB before, %ld KiB after; threads %d / %d; open files "
                "%d / %d\n",
                residentBefore, ResidentKiB(), threadsBefore, CountEntries("/proc/self/task"),
                filesBefore, CountEntries("/proc/self/fd"));
    std::printf(
        "heap in use %+.0f bytes per download (the test server's log of requests included)\n",
        static_cast<double>(HeapInUse() - heapBefore) / downloads);
    return 0;
}
