// SPDX-License-Identifier: MIT
#include "shell/ControllerApp.h"

#include "platform/EndRequests.h"
#include "platform/InstanceChannel.h"
#include "platform/Log.h"
#include "platform/OsVersion.h"
#include "platform/Translation.h"
#include "res/Resources.h"
#include "shell/MainFrame.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QThread>

namespace {

constexpr const char* kInstanceName = "TLX-27N_Controller";

} // namespace

CcontrollerApp& App() {
    return static_cast<CcontrollerApp&>(platform::App());
}

CcontrollerApp::CcontrollerApp() = default;

CcontrollerApp::~CcontrollerApp() {
    m_instanceServer.reset();
    m_endRequests.reset();
    if (m_pMainWnd) {
        // Ended while still reachable: the control window's end talks to the main frame.
        m_pMainWnd->Destroy();
        m_pMainWnd.reset();
    }
}

platform::MainFrameBase* CcontrollerApp::MainWindow() const {
    return m_pMainWnd.get();
}

bool CcontrollerApp::InitInstance() {
    res::Init();
    QCoreApplication::setOrganizationName(QStringLiteral("Morvane Corporation"));
    QCoreApplication::setApplicationName(QStringLiteral("TLX-27N Controller"));
    QGuiApplication::setDesktopFileName(QStringLiteral("tlx27n-controller"));
    // The control window comes and goes; only the main frame's end ends the program.
    QGuiApplication::setQuitOnLastWindowClosed(false);

    // From here on an end request ends the program in order. No window is destroyed under a
    // running dialog: when an event loop runs, all loops end, and the frame ends with the
    // application object once they have unwound.
    m_endRequests = std::make_unique<EndRequests>([this] {
        if (QThread::currentThread()->loopLevel() > 0) {
            QCoreApplication::exit(0);
        } else if (m_pMainWnd) {
            m_pMainWnd->Destroy();
        }
    });

    const platform::OsVersion version = platform::ReadOsVersion();
    m_dwOsMajor = version.major;
    m_dwOsMinor = version.minor;

    const QLocale::Language language = QLocale().language();
    m_pLangResource = platform::LoadTranslation(language, platform::TranslationDirs());
    if (m_pLangResource) {
        QCoreApplication::installTranslator(m_pLangResource.get());
        // Qt's own texts follow; without the program's language file both stay English.
        m_qtTranslation = platform::LoadQtTranslation(language);
        if (m_qtTranslation) {
            QCoreApplication::installTranslator(m_qtTranslation.get());
        }
    }

    // Only another instance refuses the start; a lock that cannot be taken at all is no error.
    const QString name = QString::fromLatin1(kInstanceName);
    const InstanceLock::Result lock = m_instanceLock.Acquire(name);
    if (lock == InstanceLock::Result::HeldElsewhere) {
        const QByteArray answer =
            platform::AskRunningInstance(name, m_bShowAtFirstReport ? "show" : "start");
        if (answer == "shown") {
            qCInfo(lcTray) << "the running instance shows its control window";
            m_exitCode = 0;
        } else {
            qCInfo(lcTray) << "another instance runs and leaves itself as it is; answer:"
                           << (answer.isEmpty() ? QByteArray("none") : answer);
            MessageBox(nullptr, res::String(30025), MB_OK | MB_ICONINFORMATION);
            m_exitCode = 1;
        }
        return false;
    }
    m_bModalPrompt = false;

    m_pMainWnd = std::make_unique<CMainFrame>();
    m_pMainWnd->Create();
    if (lock == InstanceLock::Result::Acquired) {
        m_instanceServer = std::make_unique<platform::InstanceServer>(
            [this](const QByteArray& question) { return m_pMainWnd->AnswerSecondStart(question); });
        m_instanceServer->Listen(name);
    }
    return true;
}

int CcontrollerApp::MessageBox(QWidget* owner, const QString& text, unsigned type,
                               const QString& caption, const platform::ButtonTexts& buttonTexts) {
    return platform::CallOnUiThread([&] {
        return ModalPrompt([&] {
            return platform::MessageBox(
                owner, text, caption.isEmpty() ? res::String(57344) : caption, type, buttonTexts);
        });
    });
}

bool CcontrollerApp::PromptOpenFile(QString& path, QWidget* owner, const QString& filter,
                                    platform::FirstFilter first) {
    path = platform::CallOnUiThread([&] {
        // The title follows the program's language, like the dialog's own texts.
        const QString title = res::String(30005);
        QString chosen =
            ModalPrompt([&] { return platform::OpenFileDialog(owner, title, filter, first); });
        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (documents.isEmpty() || !QDir::setCurrent(documents)) {
            QDir::setCurrent(QCoreApplication::applicationDirPath());
        }
        return chosen;
    });
    return !path.isEmpty();
}
