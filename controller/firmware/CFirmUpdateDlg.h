// SPDX-License-Identifier: MIT
#pragma once
// CFirmUpdateDlg: the firmware update dialog (template 126). The user picks where the image
// file comes from (the download address, or a local file), may change the address (Settings...)
// or read the release notes, and presses Start; the update then runs on the worker
// (FirmwareUpdateThread.h) while the dialog shows its progress and status, and Start becomes
// Close at the end.
//
// The opener sets m_strCurrentVersion (the unit's version text) and m_strUrl before exec() and
// reads m_strUrl afterwards (the settings dialog may change it; it is also stored in the profile
// as "URL").
//
// While the update runs (m_bBusy) Enter, Esc and the close box do nothing; a close asked for
// meanwhile is remembered and closes the dialog at the end. The dialog's end stops the worker
// (its waits end; a box it waits for is answered Cancel) and waits for it; a running transfer
// is let finish.

#include "firmware/FirmwareUpdateThread.h"
#include "firmware/WorkerChannel.h"
#include "platform/MsgWnd.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

class QAbstractButton;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QRadioButton;
class QThread;

class CFirmUpdateDlg : public QDialog, public MsgWnd {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 126;
    static constexpr int IDC_VERSION = 1042;
    static constexpr int IDC_PROGRESS = 1043;
    static constexpr int IDC_STATUS = 1044;
    static constexpr int IDC_SOURCE_NETWORK = 1045;
    static constexpr int IDC_SOURCE_FILE = 1046;
    static constexpr int IDC_RELEASE_NOTE = 1047;
    static constexpr int IDC_SETTINGS = 1048;
    static constexpr int IDC_START = 1049;
    static constexpr int IDC_CANCEL = 1050;

    enum State { STATE_IDLE = 0, STATE_RUNNING = 1, STATE_WRITING = 2, STATE_FINISHED = 4 };

    explicit CFirmUpdateDlg(QWidget* owner);
    ~CFirmUpdateDlg() override;

    void accept() override;
    void reject() override;

    QString m_strCurrentVersion; // set by the opener
    QString m_strUrl;            // set by the opener; the settings dialog changes it
    int m_nState = STATE_IDLE;
    bool m_bBusy = false;
    bool m_bCloseRequested = false;
    QString m_strStatus; // what the status box shows
    firmware::UpdateTimings m_timings;
    // Told true when the update starts and false when it has ended.
    std::function<void(bool running)> m_onBusy;

    // The buttons' handlers (also what a click does).
    void OnStart();
    void OnReleaseNote();
    void OnSettings();
    // The dialog as it is while the update runs: the source chosen, Start grey, Release note,
    // Settings and Cancel gone.
    void ShowRunning();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void OnInitDialog();
    void SetStatus(unsigned id);
    void SetBusy(bool busy);
    LRESULT OnFileObtained(WPARAM obtained, LPARAM);
    LRESULT OnFileLoaded(WPARAM result, LPARAM);
    LRESULT OnProgress(WPARAM percent, LPARAM);
    LRESULT OnDone(WPARAM result, LPARAM version);
    LRESULT OnWorkerPrompt(WPARAM, LPARAM);

    QLabel* m_version = nullptr;
    QProgressBar* m_progress = nullptr;
    QPlainTextEdit* m_status = nullptr;
    QRadioButton* m_sourceNetwork = nullptr;
    QRadioButton* m_sourceFile = nullptr;
    QAbstractButton* m_btnReleaseNote = nullptr;
    QAbstractButton* m_btnSettings = nullptr;
    QAbstractButton* m_btnStart = nullptr;
    QAbstractButton* m_btnCancel = nullptr;
    bool m_bSettingsOpen = false;
    firmware::WorkerChannel m_channel;
    firmware::UpdateJob m_job; // what the worker reads, kept for its whole run
    std::unique_ptr<QThread> m_hWorker;
};
