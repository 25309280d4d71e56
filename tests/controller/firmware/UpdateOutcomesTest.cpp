// SPDX-License-Identifier: MIT
// How each update that does not reach the unit ends: the status the dialog shows, the boxes
// asked, and a program that goes on as before (the unit as it was, its panels usable).

#include "ImageMaker.h"
#include "TestSupport.h"
#include "UpdateFixture.h"
#include "panels/CmccPanelProduct.h"
#include "panels/PanelSupport.h"
#include "platform/AppGlobals.h"
#include "shell/MainFrame.h"
#include "widgets/CxBitmapStringDrawButton.h"
#include "window/CcontrollerDlg.h"

#include <QFile>
#include <sys/stat.h>

namespace {

using ft::FirmwareUpdateTest;
using ft::UpdateScript;
using ft::UpdateSeen;
namespace sim = tlx27n::sim;
namespace mk = tlx27n::mkimage;
using Button = QMessageBox::StandardButton;

// Runs a table of updates that must stop short of the unit, on one fixture, and checks after each
// that the program still works. A row names the product, the file to choose, the answers to the
// boxes and the texts expected; the loop turns it into an UpdateScript, plays it with RunUpdate
// and compares what was seen. Rows share a started unit where they can, so their order matters. A
// separate test covers a declined licence, where the update dialog never opens.
const QString kFailedToDownload = QStringLiteral("Failed to download firmware.");
const QString kFailedToRead = QStringLiteral("Failed to read firmware.");
const QString kCanceled = QStringLiteral("Update canceled by user.");
const QString kFailedToWrite =
    QStringLiteral("Failed to write firmware.\nDisconnect from PC and try again.");
const QString kNoUpdateNeeded = QStringLiteral("No update needed.\n\nStart update?");

// Can be opened and read like any other file but holds HTML, so it fails at reading the firmware
// and not at fetching it.
QString ErrorPage() {
    return ft::WriteFile(QStringLiteral("error.bin"), {'<', 'h', 't', 'm', 'l', '>', '4', '0', '4',
                                                       '<', '/', 'h', 't', 'm', 'l', '>'});
}

// Well formed for its own tag, with the image size that belongs to that tag, so the product is
// what makes it unfit.
QString OtherProductsImage() {
    mk::ImageFileSpec spec;
    spec.tag = mk::Tag("J6M");
    spec.image = mk::PatternImage(mk::ImageSizeFor(spec.tag), 3);
    return ft::WriteFile(QStringLiteral("other.bin"), mk::MakeImageFile(spec));
}

// A path that exists but has no writer: opening it to read in the ordinary way would block, and
// the update would hang instead of ending with a status.
QString Fifo() {
    const QString path = support::TempRoot() + QStringLiteral("/fifo.bin");
    ::mkfifo(path.toLocal8Bit().constData(), 0600);
    return path;
}

// Begins as a genuine image file and is padded with zeros to 2097152 bytes, so the size is what
// rules it out and not the header.
QString Oversized() {
    std::vector<std::uint8_t> bytes = mk::MakeTlx27nFile("01.09", false, 7);
    bytes.resize(2u << 20);
    return ft::WriteFile(QStringLiteral("oversized.bin"), bytes);
}

struct Outcome {
    const char* name;
    std::uint16_t product;
    std::function<QString()> file; // the file chosen; null: the file dialog is cancelled
    std::vector<Button> answers;
    std::vector<QString> boxes; // the texts of the boxes asked, in order
    QString status;
    bool unplugInFileDialog = false;
};

TEST_F(FirmwareUpdateTest, UpdatesThatDoNotReachTheUnitEndWithTheirTextAndLeaveTheProgramUsable) {
    const QString confirmation = ft::Confirmation(1.08, 1.09);
    // Returns a function, so a row's image file is written only when that row runs. The captured
    // pointer stays valid because the versions are string literals.
    const auto image = [](const char* version) {
        return [version] { return ft::ImageFile(version); };
    };
    const Outcome outcomes[] = {
        {"file dialog cancelled", sim::kProductStandard, nullptr, {}, {}, kFailedToDownload},
        {"FIFO", sim::kProductStandard, Fifo, {}, {}, kFailedToDownload},
        {"file over the size limit", sim::kProductStandard, Oversized, {}, {}, kFailedToDownload},
        {"error page", sim::kProductStandard, ErrorPage, {}, {}, kFailedToRead},
        {"another product's image",
         sim::kProductStandard,
         OtherProductsImage,
         {},
         {},
         kFailedToRead},
        {"confirmation cancelled",
         sim::kProductStandard,
         image("01.09"),
         {Button::Cancel},
         {confirmation},
         kCanceled},
        {"unit gone before the confirmation",
         sim::kProductStandard,
         image("01.09"),
         {},
         {},
         kFailedToWrite,
         true},
        {"same version, cancelled",
         sim::kProductNarrowBand,
         image("01.08"),
         {Button::Ok, Button::Cancel},
         {ft::Confirmation(1.08, 1.08), kNoUpdateNeeded},
         kCanceled},
        {"older version, cancelled",
         sim::kProductNarrowBand,
         image("01.07"),
         {Button::Ok, Button::Cancel},
         {ft::Confirmation(1.08, 1.07), kNoUpdateNeeded},
         kCanceled},
        {"wide band", sim::kProductWideBand, image("01.09"), {}, {confirmation}, kFailedToWrite},
    };
    // The product of the unit now plugged in, or 0 when the next row needs a new one. With this
    // table Start runs four times: for the first row, the unplug row, the first narrow-band row
    // and the wide-band row.
    std::uint16_t started = 0;
    for (const Outcome& o : outcomes) {
        SCOPED_TRACE(o.name);
        if (o.product != started || o.unplugInFileDialog) {
            Start(o.product);
            // An unplugged unit cannot serve the next row, whatever its product.
            started = o.unplugInFileDialog ? 0 : o.product;
        }
        UpdateScript script;
        // A row without a file function gives an empty path, which the driver takes as cancelling
        // the file dialog.
        script.file = o.file ? o.file() : QString();
        script.answers = o.answers;
        if (o.unplugInFileDialog) {
            script.inFileDialog = [&] {
                m_unit->Unplug();
                // Waits until the program has noticed the loss, so the file is chosen with the
                // unit already gone and no confirmation is expected.
                EXPECT_TRUE(support::WaitUntil([] { return g_nDeviceType == 0; }));
            };
        }
        const UpdateSeen seen = RunUpdate(script);
        EXPECT_TRUE(seen.finished);
        EXPECT_EQ(seen.status, o.status);
        std::vector<QString> boxes;
        for (const ft::Box& box : seen.boxes) {
            boxes.push_back(box.text);
        }
        // Compares the whole list, so a missing, extra or reordered box fails. For the same
        // version, Ok to the confirmation brings up the second question, and Cancel there ends the
        // update.
        EXPECT_EQ(boxes, o.boxes);
        EXPECT_EQ(seen.startText, QStringLiteral("Close"));
        // The simulated unit can still be asked for its version after Unplug, so this holds for
        // that row too.
        EXPECT_EQ(m_unit->State().version, "01.08");
        EXPECT_TRUE(m_frame->IsWatcherRunning());
        EXPECT_FALSE(m_dlg->m_bUpdatingFirmware);
        if (o.unplugInFileDialog) {
            // No unit is open after this row, so the checks on an open one do not apply.
            continue;
        }
        // The unit is still open as it was, and can be updated again from its panel (never a
        // wide-band unit).
        EXPECT_EQ(g_nDeviceType, sim::TypeOfProduct(o.product));
        const auto* product =
            static_cast<CmccPanelProduct*>(m_dlg->Panels().GetPanel(PANEL_PRODUCT));
        EXPECT_EQ(panels::Item<CxBitmapStringDrawButton>(*product, 1035)->isEnabled(),
                  o.product != sim::kProductWideBand);
    }
}

// The driver ends here through its declined flag, since no update dialog ever shows. The two flags
// checked last must be false again, or the program would still count itself as busy.
TEST_F(FirmwareUpdateTest, DecliningTheLicenceOpensNoUpdate) {
    Start(sim::kProductStandard);
    UpdateScript script;
    script.acceptLicence = false;
    const UpdateSeen seen = RunUpdate(script);
    EXPECT_FALSE(seen.updateShown);
    EXPECT_FALSE(m_dlg->m_bUpdatingFirmware);
    EXPECT_FALSE(m_app->m_bModalPrompt);
}

} // namespace
