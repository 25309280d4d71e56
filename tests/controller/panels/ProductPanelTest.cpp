// SPDX-License-Identifier: MIT
// The Product panel: its buttons and requests, the version lines, the reset with its warning
// and its pending guard, and enabling by device type.

#include "PanelFixture.h"
#include "panels/CmccPanelProduct.h"
#include "panels/PanelSupport.h"
#include "platform/AppGlobals.h"
#include "platform/Messages.h"
#include "widgets/CxBitmapStringDrawButton.h"
#include "widgets/CxStaticLabel.h"

namespace {

using pt::Msg;
using P = CmccPanelProduct;

constexpr int kUpdate = 1035, kReset = 1034, kHelp = 1033;

class ProductTest : public pt::PanelTest {
protected:
    // Make also discards what was posted while the panel was made, so a test starts with an empty
    // record. Call this once per test: a second call would find the id taken and return null.
    P* Product() { return Make<P>(PANEL_PRODUCT); }
    // The item found is dereferenced at once, so the id must be one that the panel has.
    static CxBitmapStringDrawButton& Button(const P& product, int id) {
        return *panels::Item<CxBitmapStringDrawButton>(product, id);
    }
    static QString Line(const P& product, int id) {
        return panels::Item<CxStaticLabel>(product, id)->GetWindowText();
    }
};

TEST_F(ProductTest, NewPanelShowsTheVersionLinesAndOnlyHelpEnabled) {
    P* product = Product();
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(Line(*product, 1041), QStringLiteral("Main unit firmware: ---"));
    EXPECT_EQ(Line(*product, 1040), QStringLiteral("TLX-27N Controller: 1.08"));
    const struct {
        int id;
        QPoint at;
        bool enabled;
    } buttons[] = {
        {kUpdate, {350, 51}, false}, {kReset, {350, 91}, false}, {kHelp, {350, 131}, true}};
    for (const auto& b : buttons) {
        EXPECT_EQ(Button(*product, b.id).geometry(), QRect(b.at, QSize(116, 26))) << b.id;
        // Update and reset wait for EnableControls; help is available from the start.
        EXPECT_EQ(Button(*product, b.id).isEnabled(), b.enabled) << b.id;
        EXPECT_TRUE(Button(*product, b.id).GetText().isEmpty()) << "the faces carry the words";
    }
}

TEST_F(ProductTest, FirmwareVersionDropsOneLeadingZeroAndRefusesLongTexts) {
    const struct {
        const char* version;
        int result;
        const char* line;
    } cases[] = {
        {"01.08", 0, "Main unit firmware: 1.08"},
        {"1.10", 0, "Main unit firmware: 1.10"},
        {"0.99", 0, "Main unit firmware: 0.99"},
        {"0.90", 0, "Main unit firmware: 0.90"},
        {"001.0", 0, "Main unit firmware: 01.0"},
        {"1234567", 0, "Main unit firmware: 1234567"},
        {"12345678", -1, "Main unit firmware: 1234567"},
        {"012345678", -1, "Main unit firmware: 1234567"},
        {"0", 0, "Main unit firmware: "},
        {"---", 0, "Main unit firmware: ---"},
    };
    // One panel serves all rows, and their order matters: a refused text leaves the line as it
    // was, so both rows with -1 expect the "1234567" set just before them. A leading zero is
    // dropped unless a point follows: "01.08" gives "1.08" and "0.99" stays, while "0" alone
    // leaves nothing. Seven characters fit, eight don't.
    P* product = Product();
    for (const auto& c : cases) {
        EXPECT_EQ(product->SetFirmwareVersion(c.version), c.result) << c.version;
        EXPECT_EQ(Line(*product, 1041), QString::fromLatin1(c.line)) << c.version;
    }
}

TEST_F(ProductTest, UpdateAndHelpButtonsPostTheirRequests) {
    P* product = Product();
    // EnableControls reads the device type, so it must be set first; with type 3 the update button
    // would stay disabled and its click would post nothing.
    g_nDeviceType = 1;
    product->EnableControls(true);
    pt::Click(Button(*product, kUpdate));
    pt::Click(Button(*product, kHelp));
    // The control window answers the update request with the licence agreement (a modal
    // prompt, announced to the main window): declined.
    support::WhenModal([](QWidget* licence) { licence->close(); });
    // The licence prompt opens while Posted() delivers the queue, so the closer above has to be in
    // place before this call. The prompt's notice comes last because the manual request was
    // already queued when the update request was handled.
    EXPECT_EQ(Posted(), (std::vector<Msg>{{WM_START_FIRMWARE_UPDATE, 0, 0},
                                          {WM_OPEN_MANUAL, 0, 0},
                                          {WM_MODAL_PROMPT, 0, 0}}));
    // The manual needs no unit.
    product->EnableControls(false);
    pt::Click(Button(*product, kHelp));
    pt::Click(Button(*product, kUpdate));
    EXPECT_EQ(Posted(), (std::vector<Msg>{{WM_OPEN_MANUAL, 0, 0}}));
}

TEST_F(ProductTest, ResetAsksANarrowBandUnitFirstAndPostsOnce) {
    const struct {
        int deviceType;
        bool skypeMode;
        bool asks;
        QMessageBox::StandardButton answer;
        std::vector<Msg> posted; // after the modal prompt's own notice
    } cases[] = {
        {1, false, false, QMessageBox::Ok, {{WM_RESET_DEVICE, 0, 0}}},
        {2, false, true, QMessageBox::Ok, {{WM_RESET_DEVICE, 0, 1}}},
        {2, false, true, QMessageBox::Cancel, {}},
        {2, true, true, QMessageBox::Ok, {}},
    };
    P* product = Product();
    for (const auto& c : cases) {
        g_nDeviceType = c.deviceType;
        g_bSkypeMode = c.skypeMode;
        // A row that posted leaves the guard set, and it would swallow the next row's click.
        product->m_resetPending = false;
        product->EnableControls(true);
        // The answer must be arranged before the click, because the box is modal and the click
        // returns only once it is closed. For the row that doesn't ask, the record stays
        // untouched; there, the lack of WM_MODAL_PROMPT among the posted messages shows that no
        // box opened.
        auto seen = c.asks ? support::AnswerNextMessageBox(c.answer)
                           : std::make_shared<support::MessageBoxSeen>();
        pt::Click(Button(*product, kReset));
        std::vector<Msg> posted = c.posted;
        if (c.asks) {
            posted.insert(posted.begin(), Msg{WM_MODAL_PROMPT, 0, 0});
            EXPECT_EQ(seen->text, QStringLiteral("The main unit will restart automatically when "
                                                 "settings are changed."));
            EXPECT_EQ(seen->icon, QMessageBox::Warning);
        }
        EXPECT_EQ(seen->shown, c.asks) << c.deviceType;
        EXPECT_EQ(Posted(), posted) << c.deviceType;
        // The guard is set only when a request really went out. After Cancel, or after Ok in Skype
        // mode, it stays clear, so the next click is handled afresh.
        EXPECT_EQ(product->m_resetPending, !c.posted.empty());
    }
}

TEST_F(ProductTest, ClicksWhileAResetIsPendingPostNothing) {
    P* product = Product();
    // Type 2 would normally ask first. The empty list also rules out the question, since a box
    // would have posted WM_MODAL_PROMPT.
    for (const int type : {1, 2}) {
        g_nDeviceType = type;
        product->EnableControls(true);
        product->m_resetPending = true;
        pt::Click(Button(*product, kReset)); // no question either: the reset runs already
        pt::Click(Button(*product, kReset));
        EXPECT_TRUE(Posted().empty()) << type;
    }
    // Once the control window has read the settings again, the button works again.
    g_nDeviceType = 1;
    product->m_resetPending = false;
    // The first click posts and sets the guard again, and the second is ignored, so one request is
    // expected from two clicks.
    pt::Click(Button(*product, kReset));
    pt::Click(Button(*product, kReset));
    EXPECT_EQ(Posted(), (std::vector<Msg>{{WM_RESET_DEVICE, 0, 0}}));
}

TEST_F(ProductTest, AWideBandUnitKeepsUpdateAndResetDisabled) {
    P* product = Product();
    // The device buttons need both the enable flag and a type other than 3; help ignores both.
    const struct {
        int deviceType;
        bool enable;
        bool deviceButtons;
    } cases[] = {
        {1, true, true}, {2, true, true}, {3, true, false}, {1, false, false}, {3, false, false}};
    for (const auto& c : cases) {
        g_nDeviceType = c.deviceType;
        product->EnableControls(c.enable);
        EXPECT_EQ(Button(*product, kUpdate).isEnabled(), c.deviceButtons) << c.deviceType;
        EXPECT_EQ(Button(*product, kReset).isEnabled(), c.deviceButtons) << c.deviceType;
        EXPECT_TRUE(Button(*product, kHelp).isEnabled());
    }
    g_nDeviceType = 3;
    product->EnableControls(true);
    pt::Click(Button(*product, kHelp));
    // The button is disabled, so this click must add nothing to the list.
    pt::Click(Button(*product, kReset));
    EXPECT_EQ(Posted(), (std::vector<Msg>{{WM_OPEN_MANUAL, 0, 0}}));
}

} // namespace
