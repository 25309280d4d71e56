// SPDX-License-Identifier: MIT
#include "UpdateFixture.h"

#include "ImageMaker.h"
#include "TestSupport.h"
#include "panels/CmccPanelProduct.h"
#include "panels/PanelSupport.h"
#include "platform/AppGlobals.h"
#include "platform/Messages.h"
#include "shell/MainFrame.h"
#include "widgets/CxStaticLabel.h"
#include "window/CcontrollerDlg.h"

#include <QFile>

namespace ft {

// Builds the controller and its simulated unit, runs an update through them and reads back the
// result. Start must come first, since it sets the m_frame and m_dlg that the other methods use;
// RunUpdate then posts the request and lets an UpdateDriver answer the dialogs. The application is
// destroyed before the unit, here as on a new Start, and teardown puts g_nDeviceType back to 0 for
// the next test.
void FirmwareUpdateTest::TearDown() {
    support::ExpectAllHandled(m_spy);
    m_app.reset();
    m_unit.reset();
    g_nDeviceType = 0;
}

void FirmwareUpdateTest::Start(std::uint16_t product, sim::SimOptions options) {
    // Another start ends the controller and the unit of the last one first.
    m_app.reset();
    m_unit.reset();
    // These two replace whatever the caller put in options; its other settings are kept.
    options.productId = product;
    options.restartDelay = std::chrono::milliseconds(300);
    m_unit = std::make_unique<sim::SimUnit>(qEnvironmentVariable("TLX27N_HID_ROOT").toStdString(),
                                            options);
    m_app = std::make_unique<CcontrollerApp>();
    ASSERT_TRUE(m_app->InitInstance());
    m_frame = m_app->MainFrame();
    m_dlg = m_frame->ControlWindow();
    // The type is checked as well as the open flag, so the wait ends only on a unit of the product
    // asked for.
    ASSERT_TRUE(support::WaitUntil(
        [&] { return g_bDeviceOpen && g_nDeviceType == sim::TypeOfProduct(product); }));
    support::DrainPostedEvents();
}

QString WriteFile(const QString& name, const std::vector<std::uint8_t>& bytes) {
    const QString path = support::TempRoot() + u'/' + name;
    // An older file of this name is overwritten. The QFile closes on return, so the bytes are
    // written out before the caller uses the path.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    return path;
}

// The dot is dropped for the file name: 01.09 gives image0109.bin.
QString ImageFile(const std::string& version) {
    return WriteFile(
        QStringLiteral("image%1.bin").arg(QString::fromStdString(version).remove(u'.')),
        tlx27n::mkimage::MakeTlx27nFile(version, true, 7));
}

UpdateSeen FirmwareUpdateTest::RunUpdate(const UpdateScript& script) {
    // Must live through the whole wait, as its timer answers the dialogs. Its record is returned
    // as a copy because the driver ends here.
    UpdateDriver driver(script);
    m_frame->Post(WM_START_FIRMWARE_UPDATE);
    // The dialogs run inside this wait; the limit only catches a hang.
    EXPECT_TRUE(support::WaitUntil([&] { return driver.Ended(); }, 110000));
    return driver.Seen();
}

QString FirmwareUpdateTest::FirmwareLine() const {
    const QWidget* product = m_dlg->Panels().GetPanel(PANEL_PRODUCT);
    return panels::Item<CxStaticLabel>(*product, 1041)->GetWindowText();
}

std::vector<WPARAM> FirmwareUpdateTest::WatcherRequests() const {
    std::vector<WPARAM> requests;
    for (const MsgRecord& record : m_spy.To(*m_frame)) {
        if (record.message == WM_PRESENCE_WATCH) {
            requests.push_back(record.wParam);
        }
    }
    return requests;
}

// Two decimals are forced, so 1.1 reads 1.10.
QString Confirmation(double installed, double fresh) {
    return QStringLiteral(" Current Firmware Version : %1 \n New Firmware Version : %2 \n Start "
                          "update?")
        .arg(installed, 0, 'f', 2)
        .arg(fresh, 0, 'f', 2);
}

} // namespace ft
