// SPDX-License-Identifier: MIT
#pragma once
// CSettingsDlg: the address the firmware update downloads from (template 128), with Default,
// which puts the built-in address into the edit. The opener sets m_strAddress, runs the dialog
// and, when exec() gives Accepted, takes m_strAddress as the new address. The dialog takes any
// text of at most 256 characters (the download refuses what it cannot use); a longer one keeps
// it open with a message.

#include <QDialog>
#include <QString>

class QLineEdit;

// The firmware download address used until the user sets another (profile value "URL").
inline constexpr const char* kDefaultFirmwareUrl =
    "https://www.morvane.com/support/tlx-27n/firmware/TLX-27N.bin";

class CSettingsDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr unsigned IDD = 128;
    static constexpr int IDC_ADDRESS = 1054;
    static constexpr int IDC_DEFAULT = 1055;
    static constexpr int kMaxAddressLength = 256;

    explicit CSettingsDlg(QWidget* owner);

    void accept() override;

    QString m_strAddress; // the address, exchanged with the edit

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnDefault();
    // Data exchange: save = from the edit into m_strAddress, else the other way. False when
    // the edit's text cannot be taken (too long; the user has been told).
    bool UpdateData(bool save);

    QLineEdit* m_address = nullptr;
    bool m_initialised = false;
};
