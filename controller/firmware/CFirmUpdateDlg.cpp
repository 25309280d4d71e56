// SPDX-License-Identifier: MIT
#include "firmware/CFirmUpdateDlg.h"

#include "FirmFile.h"
#include "FirmwareVersion.h"
#include "firmware/CSettingsDlg.h"
#include "platform/AppGlobals.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Messages.h"
#include "platform/Profile.h"
#include "platform/Shell.h"
#include "res/DialogLayouts.h"
#include "res/Resources.h"
#include "widgets/DlgItem.h"
#include "widgets/TemplateDialog.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QThread>
#include <QUrl>

namespace {

// The caption of the worker's message boxes.
constexpr const char* kBoxCaption = "TLX-27N";

} // namespace

CFirmUpdateDlg::CFirmUpdateDlg(QWidget* owner) : QDialog(owner), m_channel(*this, WM_FW_PROMPT) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    widgets::CreateTemplateControls(this, *res::layout::FindDialog(IDD));
    const auto item = [this](int id) { return widgets::GetDlgItem(this, id); };
    m_version = qobject_cast<QLabel*>(item(IDC_VERSION));
    m_progress = qobject_cast<QProgressBar*>(item(IDC_PROGRESS));
    m_status = qobject_cast<QPlainTextEdit*>(item(IDC_STATUS));
    m_sourceNetwork = qobject_cast<QRadioButton*>(item(IDC_SOURCE_NETWORK));
    m_sourceFile = qobject_cast<QRadioButton*>(item(IDC_SOURCE_FILE));
    m_btnReleaseNote = qobject_cast<QAbstractButton*>(item(IDC_RELEASE_NOTE));
    m_btnSettings = qobject_cast<QAbstractButton*>(item(IDC_SETTINGS));
    m_btnStart = qobject_cast<QAbstractButton*>(item(IDC_START));
    m_btnCancel = qobject_cast<QAbstractButton*>(item(IDC_CANCEL));
    connect(m_btnStart, &QAbstractButton::clicked, this, &CFirmUpdateDlg::OnStart);
    connect(m_btnReleaseNote, &QAbstractButton::clicked, this, &CFirmUpdateDlg::OnReleaseNote);
    connect(m_btnSettings, &QAbstractButton::clicked, this, &CFirmUpdateDlg::OnSettings);
    connect(m_btnCancel, &QAbstractButton::clicked, this, &CFirmUpdateDlg::reject);

    OnMessage(WM_FW_FILE_OBTAINED, &CFirmUpdateDlg::OnFileObtained);
    OnMessage(WM_FW_FILE_LOADED, &CFirmUpdateDlg::OnFileLoaded);
    OnMessage(WM_FW_PROGRESS, &CFirmUpdateDlg::OnProgress);
    OnMessage(WM_FW_DONE, &CFirmUpdateDlg::OnDone);
    OnMessage(WM_FW_PROMPT, &CFirmUpdateDlg::OnWorkerPrompt);
    OnInitDialog();
}

CFirmUpdateDlg::~CFirmUpdateDlg() {
    // Every wait of the worker ends and a box it waits for counts as Cancel; a transfer in
    // progress runs to its end.
    m_channel.Stop();
    if (m_hWorker) {
        m_hWorker->wait();
    }
    SetBusy(false);
}

void CFirmUpdateDlg::OnInitDialog() {
    SetStatus(30011);
    m_version->setText(firmware::StandardOrNarrowBand(g_nDeviceType)
                           ? res::FormatDecimals(30012, {g_fFirmwareVersion})
                           : res::String(30027));
    m_sourceNetwork->setChecked(true);
}

void CFirmUpdateDlg::SetStatus(unsigned id) {
    m_strStatus = widgets::WithLineBreaks(res::String(id));
    m_status->setPlainText(m_strStatus);
}

void CFirmUpdateDlg::SetBusy(bool busy) {
    if (busy == m_bBusy) {
        return;
    }
    m_bBusy = busy;
    if (m_onBusy) {
        m_onBusy(busy);
    }
}

void CFirmUpdateDlg::OnStart() {
    if (m_nState == STATE_FINISHED) {
        QDialog::done(QDialog::Accepted);
        return;
    }
    if (m_nState != STATE_IDLE) {
        return;
    }
    const bool download = !m_sourceFile->isChecked();
    ShowRunning();
    m_nState = STATE_RUNNING;
    m_job = {this, &m_channel, download, m_strUrl, m_strCurrentVersion, m_timings};
    m_hWorker.reset(QThread::create([this] { firmware::FirmwareUpdateThread(m_job); }));
    m_hWorker->setObjectName(QStringLiteral("tlx27n-firmware"));
    m_hWorker->start();
    if (!m_hWorker->isRunning() && !m_hWorker->isFinished()) {
        qCWarning(lcFirmware) << "the firmware update's thread cannot be started";
        m_hWorker.reset();
        SetStatus(30015);
        Post(WM_FW_DONE, firmware::kEndedEarly, 0);
        return;
    }
    SetBusy(true);
}

void CFirmUpdateDlg::ShowRunning() {
    m_sourceNetwork->setEnabled(false);
    m_sourceFile->setEnabled(false);
    m_btnReleaseNote->hide();
    m_btnStart->setEnabled(false);
    m_btnSettings->hide();
    m_btnCancel->hide();
}

void CFirmUpdateDlg::OnReleaseNote() {
    if (!platform::OpenUrl(QUrl(res::String(30013)))) {
        qCWarning(lcFirmware) << "the release notes cannot be opened";
    }
}

void CFirmUpdateDlg::OnSettings() {
    if (m_bSettingsOpen) {
        return;
    }
    CSettingsDlg settings(this);
    settings.m_strAddress = m_strUrl;
    m_bSettingsOpen = true;
    const int answer = platform::App().ModalPrompt([&settings] { return settings.exec(); });
    m_bSettingsOpen = false;
    if (answer != QDialog::Accepted) {
        return;
    }
    m_strUrl = settings.m_strAddress;
    if (!platform::WriteProfileString(QStringLiteral("URL"), m_strUrl)) {
        qCWarning(lcFirmware) << "the firmware address cannot be stored in the profile";
    }
}

void CFirmUpdateDlg::accept() {
    if (!m_bBusy) {
        QDialog::accept();
    }
}

void CFirmUpdateDlg::reject() {
    if (!m_bBusy) {
        QDialog::reject();
    }
}

void CFirmUpdateDlg::closeEvent(QCloseEvent* event) {
    m_bCloseRequested = true;
    if (m_bBusy) {
        event->ignore(); // closes at the end of the update
        return;
    }
    QDialog::closeEvent(event);
}

LRESULT CFirmUpdateDlg::OnFileObtained(WPARAM obtained, LPARAM) {
    if (obtained == 0) {
        SetStatus(30015);
    } else {
        m_progress->setValue(100);
    }
    return 0;
}

LRESULT CFirmUpdateDlg::OnFileLoaded(WPARAM result, LPARAM) {
    const auto loaded = static_cast<LPARAM>(result);
    if (loaded == tlx27n::CFirmFile::kOk) {
        m_nState = STATE_WRITING;
        SetStatus(30019);
        m_progress->setValue(0);
    } else if (loaded >= tlx27n::CFirmFile::kBadPayload && loaded <= tlx27n::CFirmFile::kNoMemory) {
        SetStatus(30020);
    }
    return 0;
}

LRESULT CFirmUpdateDlg::OnProgress(WPARAM percent, LPARAM) {
    m_progress->setValue(static_cast<int>(percent));
    return 0;
}

LRESULT CFirmUpdateDlg::OnDone(WPARAM result, LPARAM version) {
    m_nState = STATE_FINISHED;
    switch (result) {
    case firmware::kUpdated:
        m_version->setText(res::FormatDecimals(
            30012, {tlx27n::VersionNumber(static_cast<std::uint32_t>(version))}));
        SetStatus(30017);
        break;
    case firmware::kCancelled:
        SetStatus(30024);
        break;
    case firmware::kFailed:
        SetStatus(30021);
        break;
    default:
        break; // the reason is shown already
    }
    m_btnStart->setText(res::String(30016));
    m_btnStart->setEnabled(true);
    m_btnStart->setFocus();
    SetBusy(false);
    if (std::exchange(m_bCloseRequested, false)) {
        QDialog::done(QDialog::Rejected);
    }
    return 0;
}

LRESULT CFirmUpdateDlg::OnWorkerPrompt(WPARAM, LPARAM) {
    const std::optional<firmware::Prompt> prompt = m_channel.TakePrompt();
    if (!prompt) {
        return 0; // withdrawn: the worker stopped waiting
    }
    firmware::PromptAnswer answer;
    if (prompt->kind == firmware::Prompt::Kind::OpenFile) {
        // The descriptions are translated; the patterns in their brackets stay as they are.
        const QString filter = res::Translate(QT_TRANSLATE_NOOP("TLX27N", "Binary Files (*.bin)")) +
                               QStringLiteral(";;") +
                               res::Translate(QT_TRANSLATE_NOOP("TLX27N", "All files (*)"));
        platform::App().PromptOpenFile(answer.path, this, filter);
    } else {
        answer.button = platform::App().MessageBox(this, widgets::WithLineBreaks(prompt->text),
                                                   prompt->type, QString::fromLatin1(kBoxCaption),
                                                   {{IDCANCEL, res::String(30010)}});
    }
    m_channel.Answer(answer);
    return 0;
}
