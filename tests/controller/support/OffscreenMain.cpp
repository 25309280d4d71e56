// SPDX-License-Identifier: MIT
// main() of every controller test program: a private temporary home for the process, the
// offscreen Qt platform and one QApplication, then GoogleTest. The temporary tree is removed
// when the program ends. Arguments --tlx27n-env=NAME=VALUE set environment variables first
// (the build's registration of a test passes them, see CMakeLists.txt).

#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace {

bool MakePrivateDir(const QString& path, const char* variable) {
    if (!QDir().mkpath(path) || ::chmod(QFile::encodeName(path).constData(), 0700) != 0) {
        return false;
    }
    return variable == nullptr || ::setenv(variable, QFile::encodeName(path).constData(), 1) == 0;
}

// Takes the --tlx27n-env=NAME=VALUE arguments out of argv and sets each variable.
bool SetEnvironmentFromArguments(int& argc, char** argv) {
    constexpr std::string_view kFlag = "--tlx27n-env=";
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.substr(0, kFlag.size()) != kFlag) {
            argv[kept++] = argv[i];
            continue;
        }
        const std::string assignment(argument.substr(kFlag.size()));
        const std::size_t equals = assignment.find('=');
        if (equals == 0 || equals == std::string::npos ||
            ::setenv(assignment.substr(0, equals).c_str(), assignment.c_str() + equals + 1, 1) !=
                0) {
            std::fprintf(stderr, "bad argument %s\n", argv[i]);
            return false;
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (!SetEnvironmentFromArguments(argc, argv)) {
        return 1;
    }
    testing::InitGoogleTest(&argc, argv);

    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/tlx27n-test-XXXXXX"));
    if (!root.isValid()) {
        std::fprintf(stderr, "cannot create a temporary directory\n");
        return 1;
    }
    const QString base = root.path();
    const bool ready = MakePrivateDir(base + "/home", "HOME") &&
                       MakePrivateDir(base + "/config", "XDG_CONFIG_HOME") &&
                       MakePrivateDir(base + "/data", "XDG_DATA_HOME") &&
                       MakePrivateDir(base + "/cache", "XDG_CACHE_HOME") &&
                       MakePrivateDir(base + "/runtime", "XDG_RUNTIME_DIR") &&
                       MakePrivateDir(base + "/hid", "TLX27N_HID_ROOT") &&
                       MakePrivateDir(base + "/work", nullptr);
    if (!ready) {
        std::fprintf(stderr, "cannot prepare %s\n", qPrintable(base));
        return 1;
    }
    // Nothing of the user's session may leak in: no display, no session bus, no network proxy
    // (the firmware download takes the system's, also for the tests' servers on loopback), a
    // fixed locale. The locale is C unless the test's registration names one in
    // TLX27N_TEST_LOCALE (with TLX27N_TEST_LANGUAGE as the LANGUAGE list, if any), as a user's
    // session sets it.
    for (const char* proxy :
         {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"}) {
        ::unsetenv(proxy);
    }
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    ::unsetenv("TLX27N_OS_VERSION");
    ::unsetenv("LC_MESSAGES");
    ::unsetenv("LANGUAGE");
    const QByteArray locale = qgetenv("TLX27N_TEST_LOCALE");
    if (locale.isEmpty()) {
        ::setenv("LC_ALL", "C.UTF-8", 1);
    } else {
        ::unsetenv("LC_ALL");
        ::setenv("LANG", locale.constData(), 1);
        if (const QByteArray languages = qgetenv("TLX27N_TEST_LANGUAGE"); !languages.isEmpty()) {
            ::setenv("LANGUAGE", languages.constData(), 1);
        }
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    support::internal::SetTempRoot(base);

    int result = 0;
    {
        QApplication app(argc, argv);
        QDir::setCurrent(base + "/work");
        result = RUN_ALL_TESTS();
    }
    return result;
}
