// SPDX-License-Identifier: MIT
#pragma once
// UpdateDriver: plays the user through the firmware update's dialogs as they show, from inside
// their modal loops: the licence agreement, the update dialog (source, Start, Close), the file
// dialog and the worker's message boxes, and records what each showed. Post
// WM_START_FIRMWARE_UPDATE, then wait for Ended().

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <vector>

class CFirmUpdateDlg;

namespace ft {

struct UpdateScript {
    bool acceptLicence = true;
    bool localFile = true; // the source chosen in the update dialog
    QString file;          // chosen in the file dialog; empty: the file dialog is cancelled
    // Runs while the file dialog shows, before it is answered.
    std::function<void()> inFileDialog;
    // The answers to the worker's boxes in order; Ok for any beyond.
    std::vector<QMessageBox::StandardButton> answers;
    // Runs once while the first box shows, before it is answered.
    std::function<void()> inFirstBox;
    // Runs once when the update has reached the unit's restart (progress 1 or more) and no box
    // shows.
    std::function<void(CFirmUpdateDlg&)> whileRunning;
    // Runs once when the library's transfer has begun (progress 21 or more).
    std::function<void(CFirmUpdateDlg&)> whileTransferring;
    bool closeAtEnd = true; // press Close when the update has finished
};

struct Box {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

struct UpdateSeen {
    bool licenceOkEnabledAtStart = true;
    bool licenceDeclineCheckedAtStart = false;
    bool updateShown = false;
    QString versionLineAtStart;
    QString statusAtStart;
    std::vector<int> progress; // every value the progress bar took
    std::vector<Box> boxes;
    bool fileDialogShown = false;
    // At the end of the update:
    bool finished = false;
    QString status;
    QString versionLine;
    QString startText;
    bool startEnabled = false;
};

class UpdateDriver : public QObject {
public:
    explicit UpdateDriver(UpdateScript script);

    // The dialogs have all closed after the update dialog showed, or the licence was declined.
    bool Ended() const;
    const UpdateSeen& Seen() const { return m_seen; }

private:
    void Step();
    void OnLicence(QWidget* licence);
    void OnUpdateDialog(CFirmUpdateDlg* dialog);
    void OnBox(QMessageBox* box);
    void Click(QWidget* button);

    UpdateScript m_script;
    UpdateSeen m_seen;
    QTimer m_timer;
    QPointer<QWidget> m_licence;
    QPointer<CFirmUpdateDlg> m_update;
    QPointer<QWidget> m_handled; // the modal window last acted on (its answer is queued)
    bool m_licenceSeen = false;
    bool m_licenceDeclined = false;
    bool m_started = false;
    bool m_ranWhileRunning = false;
    bool m_ranWhileTransferring = false;
    bool m_closed = false;
    std::size_t m_answered = 0;
};

} // namespace ft
