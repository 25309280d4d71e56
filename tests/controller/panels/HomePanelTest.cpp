// SPDX-License-Identifier: MIT
// The Home panel: display states, indicators and badges, the level slider, the launch row with
// its menu, profile values and file choice, enabling, and its layout.

#include "PanelFixture.h"
#include "panels/CmccPanelMain.h"
#include "panels/PanelSupport.h"
#include "platform/Messages.h"
#include "platform/Profile.h"
#include "shell/MainFrame.h"
#include "widgets/CxBitmapComboBoxButton.h"
#include "widgets/CxSliderCtrl.h"
#include "widgets/CxStaticLabel.h"
#include "window/CcontrollerDlg.h"

#include <QFile>
#include <QFileDialog>
#include <climits>

namespace {

using pt::Msg;
using E = CmccPanelMain;

// Exercises the Home panel through its setters, its child controls and the stored profile, and
// compares pictures, visibility and posted requests. The launch row is filled from the profile
// when the panel is made, so a test that needs a certain menu writes the profile first and then
// calls Home(). Some tests pass a manager of their own, which gives them a new panel for each case
// and ends that panel with the manager's scope. The indicators and badges share one table of cases
// and so go through the same checks.
const QString kAssignPath = QStringLiteral("AssignPath");
const QString kAppLanchItems = QStringLiteral("AppLanchItems");

// One indicator or badge with its pictures for on and off and its top left corner. The set
// function gives the different setters one signature; SetMuteIndicator, for instance, also takes a
// number, 2 for the speaker and 1 for the microphone. Its result tells whether the state changed.
struct ElementCase {
    E::Element element;
    bool (*set)(E&, bool);
    unsigned on, off;
    QPoint position;
};

// The start, change, redraw and disable tests all loop over this table, so an element added here
// is covered by each of them.
const ElementCase kElementCases[] = {
    {E::ELEMENT_SPEAKER_MUTE,
     [](E& p, bool on) { return p.SetMuteIndicator(2, on); },
     255,
     256,
     {33, 79}},
    {E::ELEMENT_MIC_MUTE,
     [](E& p, bool on) { return p.SetMuteIndicator(1, on); },
     257,
     258,
     {76, 79}},
    {E::ELEMENT_SKYPE, [](E& p, bool on) { return p.SetSkypeBadge(on); }, 314, 310, {369, 51}},
    {E::ELEMENT_REC_MIC, [](E& p, bool on) { return p.SetRecMicBadge(on); }, 315, 311, {369, 73}},
    {E::ELEMENT_STYLE_LOCK,
     [](E& p, bool on) { return p.SetStyleLockBadge(on); },
     316,
     312,
     {369, 95}},
    {E::ELEMENT_MONO_LOCK,
     [](E& p, bool on) { return p.SetMonoLockBadge(on); },
     317,
     313,
     {369, 117}},
};

class HomeTest : public pt::PanelTest {
protected:
    E* Home(CmccPanelMgr* manager = nullptr) { return Make<E>(PANEL_HOME, manager); }

    // Id 1015 is the icon at the left end of the slider, 1016 the one at the right.
    static const CxStaticLabel* Icon(const E& home, int id) {
        return panels::Item<CxStaticLabel>(home, id);
    }

    // The slider and its two end icons are shown together or not at all.
    static void ExpectSliderRow(const E& home, bool shown) {
        // isHidden() tells whether the widget itself was hidden, whereas isVisible() would also
        // depend on its parents being shown.
        EXPECT_EQ(!home.LevelSlider()->isHidden(), shown);
        EXPECT_EQ(!Icon(home, 1015)->isHidden(), shown);
        EXPECT_EQ(!Icon(home, 1016)->isHidden(), shown);
    }

    // Makes an empty file. QFile creates no directories, so the work directory must exist already.
    // The check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    static QString MakeFile(const QString& name) {
        const QString path = support::TempRoot() + QStringLiteral("/work/") + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        return path;
    }

    // Arms the next file dialog to choose `path`, or to be cancelled when it is empty.
    static void AnswerFileDialog(const QString& path) {
        // Must be called before the step that opens the dialog, since that step does not return
        // until the dialog closes. The path is captured by value because the callback runs after
        // this function has returned.
        support::WhenModal([path](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            // A modal window that is not a file dialog is closed too, so that a wrong box fails
            // the later checks instead of blocking the test.
            if (dialog == nullptr || path.isEmpty()) {
                modal->close();
                return;
            }
            support::ChooseFile(*dialog, path);
        });
    }
};

TEST_F(HomeTest, NewPanelShowsNoUnitWithEverythingGreyedAndTheLaunchRowUsable) {
    E* home = Home();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->size(), QSize(496, 284));
    // State 6 is the one without a unit, and the only one that hides the slider row.
    EXPECT_EQ(home->DisplayState(), 6);
    EXPECT_EQ(pt::BackgroundOf(*home), pt::Loaded(308));
    ExpectSliderRow(*home, false);
    EXPECT_FALSE(home->LevelSlider()->isEnabled());
    for (const ElementCase& c : kElementCases) {
        const CxStaticLabel* label = home->ElementLabel(c.element);
        ASSERT_NE(label, nullptr);
        EXPECT_FALSE(label->isEnabled()) << c.element;
        EXPECT_EQ(pt::LabelPicture(*label), pt::Loaded(c.off)) << c.element;
        EXPECT_EQ(label->geometry(), QRect(c.position, pt::Loaded(c.off).size())) << c.element;
    }
    EXPECT_TRUE(home->GoButton()->isEnabled());
    EXPECT_TRUE(home->LaunchChoice()->isEnabled());
    EXPECT_EQ(home->LaunchChoice()->GetText(), QStringLiteral("Skype"));
}

TEST_F(HomeTest, LayoutPlacesSliderRowAndLaunchRow) {
    E* home = Home();
    // A new panel hides the slider row, so a state that shows it is set first.
    home->SetDisplayState(1);
    const CxSliderCtrl* slider = home->LevelSlider();
    // The slider is centred in the width: (496 - 246) / 2 puts its left edge at 125, the base of
    // the icon positions below.
    EXPECT_EQ(slider->geometry(), QRect((496 - 246) / 2, 165, 246, 33));
    // The end icons 6 pixels beside the slider, centred on it.
    const QRect low = Icon(*home, 1015)->geometry();
    const QRect high = Icon(*home, 1016)->geometry();
    // The left icon lands at x 100 and y 172: the slider's middle is taken as 165 + 33 - 16 = 182,
    // less half the icon's height of 20.
    EXPECT_EQ(low, QRect(125 - 19 - 6, 165 + 33 - 16 - 10, 19, 20));
    EXPECT_EQ(high, QRect(125 + 246 + 6, 165 + 33 - 16 - 10, 25, 20));
    // Go at the right, 20 pixels in, the choice 10 pixels left of it, both centred on y 250.
    EXPECT_EQ(home->GoButton()->geometry(), QRect(496 - 34 - 20, 250 - 13, 34, 26));
    EXPECT_EQ(home->LaunchChoice()->geometry(), QRect(442 - 291 - 10, 250 - 13, 291, 26));
    // Laid out again after a resize, in the state without a unit, the icons stay hidden.
    home->SetDisplayState(6);
    home->resize(500, 290);
    ExpectSliderRow(*home, false);
    // Go keeps its distance from the right edge, so 4 more pixels of width move it from 442 to
    // 446.
    EXPECT_EQ(home->GoButton()->x(), 500 - 34 - 20);
}

TEST_F(HomeTest, DisplayStatesShowTheirPictureAndSliderRow) {
    E* home = Home();
    // State 1 comes again at the end to show that the slider row returns after state 6, and to
    // leave a known state for the invalid values that follow.
    const struct {
        int state;
        unsigned picture;
    } cases[] = {{1, 305}, {2, 306}, {3, 307}, {4, 260}, {5, 309}, {6, 308}, {1, 305}};
    for (const auto& c : cases) {
        EXPECT_TRUE(home->SetDisplayState(c.state));
        EXPECT_EQ(home->DisplayState(), c.state);
        EXPECT_EQ(pt::BackgroundOf(*home), pt::Loaded(c.picture)) << c.state;
        ExpectSliderRow(*home, c.state != 6);
    }
    // A refused state returns false and leaves both the number and the picture of state 1 in
    // place.
    for (const int invalid : {0, 7, -1, 0xFF}) {
        EXPECT_FALSE(home->SetDisplayState(invalid));
        EXPECT_EQ(home->DisplayState(), 1);
        EXPECT_EQ(pt::BackgroundOf(*home), pt::Loaded(305));
    }
    EXPECT_TRUE(Posted().empty());
}

TEST_F(HomeTest, IndicatorsAndBadgesChangeOnlyWhenTheStateDiffers) {
    E* home = Home();
    for (const ElementCase& c : kElementCases) {
        const CxStaticLabel* label = home->ElementLabel(c.element);
        // A setter returns true only for a real change, so a new panel, where everything is off,
        // answers false to off.
        EXPECT_FALSE(c.set(*home, false)) << "already off: " << c.element;
        EXPECT_TRUE(c.set(*home, true)) << c.element;
        EXPECT_TRUE(label->isEnabled());
        EXPECT_EQ(pt::LabelPicture(*label), pt::Loaded(c.on)) << c.element;
        EXPECT_EQ(label->geometry(), QRect(c.position, pt::Loaded(c.on).size()));
        EXPECT_FALSE(c.set(*home, true)) << "already on: " << c.element;
        EXPECT_TRUE(c.set(*home, false));
        EXPECT_EQ(pt::LabelPicture(*label), pt::Loaded(c.off));
    }
    // Only 1 and 2 name an indicator; the numbers on either side of them change nothing and return
    // false.
    EXPECT_FALSE(home->SetMuteIndicator(0, true));
    EXPECT_FALSE(home->SetMuteIndicator(3, true));
    EXPECT_TRUE(Posted().empty());
}

TEST_F(HomeTest, AChangeRedrawsItsElementAtOnceAndARepeatDrawsNothing) {
    E* home = Home();
    const QRect wholePanel = home->rect();
    for (const ElementCase& c : kElementCases) {
        // Paints still pending from making the panel or from the element before must be over
        // before the probes start counting.
        support::DrainPostedEvents();
        pt::PaintProbe label(*home->ElementLabel(c.element));
        pt::PaintProbe panel(*home);
        for (const bool on : {true, false}) {
            // Drawn while the setter runs, not at some later update.
            EXPECT_TRUE(c.set(*home, on));
            EXPECT_GE(label.Count(), 1) << c.element << " " << on;
            // Only the speaker indicator redraws the whole panel with it.
            EXPECT_EQ(panel.Covered(wholePanel), c.element == E::ELEMENT_SPEAKER_MUTE)
                << c.element << " " << on;
            // Lets late paints of the change arrive before the counts are cleared, so that they
            // are not taken for paints of the repeat.
            support::DrainPostedEvents();
            label.Forget();
            panel.Forget();
            EXPECT_FALSE(c.set(*home, on));
            // A redraw that the repeat merely scheduled would show up only after this, so the
            // counts are read afterwards.
            support::DrainPostedEvents();
            EXPECT_EQ(label.Count(), 0) << "a repeat redraws nothing: " << c.element;
            EXPECT_EQ(panel.Count(), 0) << c.element;
        }
    }
}

TEST_F(HomeTest, DisablingTurnsEverythingOffAndEnablingAsksForTheStatus) {
    E* home = Home();
    home->EnableControls(true);
    EXPECT_EQ(Posted(), (std::vector<Msg>{{WM_READ_DEVICE_STATUS, 0, 0}}));
    EXPECT_TRUE(home->LevelSlider()->isEnabled());
    home->SetDisplayState(5);
    // Everything is switched on first, so that the off state checked below can only come from
    // disabling.
    for (const ElementCase& c : kElementCases) {
        c.set(*home, true);
    }

    home->EnableControls(false);
    EXPECT_EQ(home->DisplayState(), 6);
    EXPECT_EQ(pt::BackgroundOf(*home), pt::Loaded(308));
    ExpectSliderRow(*home, false);
    EXPECT_FALSE(home->LevelSlider()->isEnabled());
    for (const ElementCase& c : kElementCases) {
        EXPECT_FALSE(home->ElementLabel(c.element)->isEnabled()) << c.element;
        EXPECT_EQ(pt::LabelPicture(*home->ElementLabel(c.element)), pt::Loaded(c.off));
    }
    // The shortcut works without a unit.
    EXPECT_TRUE(home->GoButton()->isEnabled());
    EXPECT_TRUE(home->LaunchChoice()->isEnabled());
    // Covers the setters above as well as the disabling: neither asks anything of the unit.
    EXPECT_TRUE(Posted().empty());
}

TEST_F(HomeTest, LevelPercentMovesTheSliderOnlyToANewPositionInRange) {
    E* home = Home();
    // The cases run in order on one slider, so a refused value keeps the position of the case
    // before: 100 stays through 101, -1, INT_MAX and INT_MIN, until 33 moves it.
    const struct {
        int percent;
        int position; // afterwards
    } cases[] = {{50, 50},   {75, 75},  {75, 75},       {0, 0},         {100, 100},
                 {101, 100}, {-1, 100}, {INT_MAX, 100}, {INT_MIN, 100}, {33, 33}};
    for (const auto& c : cases) {
        home->SetLevelPercent(c.percent);
        EXPECT_EQ(home->LevelSlider()->m_nPos, c.position) << c.percent;
    }
    EXPECT_TRUE(Posted().empty()) << "the panel reports no level it was told";
}

TEST_F(HomeTest, SliderChangesBecomeSpeakerLevelRequests) {
    E* home = Home();
    home->EnableControls(true);
    home->SetDisplayState(1);
    // Discards the status request that enabling posts, so that the comparison below starts empty.
    Posted();
    CxSliderCtrl* slider = home->LevelSlider();
    home->Post(WM_SLIDER_TRACK, 1, 0);
    // The position message names the slider; its position is read when it is handled, as
    // during a drag, between two moves.
    slider->SetPos(30, true);
    // Without this both position messages would be handled after the second move and report 31
    // twice, and the 30 would be lost.
    support::DrainPostedEvents();
    slider->SetPos(31, true);
    home->Post(WM_SLIDER_TRACK, 0, 0);
    // Another slider's position is not this panel's business.
    home->Post(WM_SLIDER_POSITION, 0, 0);
    const std::vector<Msg> expected{{WM_SLIDER_TRACKING, 0, 1},
                                    {WM_SET_SPEAKER_LEVEL, 0, 30},
                                    {WM_SET_SPEAKER_LEVEL, 0, 31},
                                    {WM_SLIDER_TRACKING, 0, 0}};
    // Has to be read before Posted(), which clears the record of both windows.
    const std::vector<Msg> relayed = Relayed();
    EXPECT_EQ(Posted(), expected);
    // The main frame passes each on to the control window unchanged.
    for (const Msg& msg : expected) {
        // Each request is searched for by itself, since the control window may receive other
        // messages too; their order is not checked here.
        EXPECT_NE(std::find(relayed.begin(), relayed.end(), msg), relayed.end()) << msg;
    }
}

TEST_F(HomeTest, LaunchMenuFollowsTheAssignedApplication) {
    // The names lie on both sides of the length limit: 30 characters are shown whole, 31 are cut
    // to the first 30 and three dots.
    const QString name30(30, QLatin1Char('a'));
    const QString name31 = QString(30, QLatin1Char('b')) + QLatin1Char('c');
    // The menu shows the file name without its last extension, so app.tar.gz becomes app.tar. The
    // saved item 2 picks the assigned application, but only if a path is stored.
    const struct {
        QString path;
        int savedItem;
        QStringList items;
        QString shown;
        int launchItem;
    } cases[] = {
        // No application: the saved choice is not read.
        {QString(), 2, {"Skype", "Select application"}, "Skype", 0},
        {"/opt/tools/" + name30 + ".bin", 2, {"Skype", "Select application", name30}, name30, 2},
        {"/opt/" + name31,
         0,
         {"Skype", "Select application", QString(30, QLatin1Char('b')) + "..."},
         "Skype",
         0},
        {"/usr/bin/app.tar.gz", 2, {"Skype", "Select application", "app.tar"}, "app.tar", 2},
        // A value this program never saves is Skype.
        {"/usr/bin/tool", 5, {"Skype", "Select application", "tool"}, "Skype", 0},
        {"/usr/bin/tool", 1, {"Skype", "Select application", "tool"}, "Skype", 0},
    };
    for (const auto& c : cases) {
        platform::WriteProfileString(kAssignPath, c.path);
        platform::WriteProfileInt(kAppLanchItems, c.savedItem);
        // A new manager for each case makes a new panel, which reads the profile just written.
        CmccPanelMgr panels;
        E* home = Home(&panels);
        EXPECT_EQ(pt::MenuTexts(*home->LaunchChoice()), c.items) << c.path.toStdString();
        EXPECT_EQ(home->LaunchChoice()->GetText(), c.shown) << c.path.toStdString();
        EXPECT_EQ(home->m_nLaunchItem, c.launchItem);
        EXPECT_EQ(home->AssignedPath(), c.path);
    }
}

TEST_F(HomeTest, AnOverlongAssignedPathIsErasedAndIgnored) {
    // The slash and 259 letters make 260 characters, one more than is accepted.
    platform::WriteProfileString(kAssignPath, "/" + QString(259, QLatin1Char('x')));
    platform::WriteProfileInt(kAppLanchItems, 2);
    E* home = Home();
    EXPECT_EQ(pt::MenuTexts(*home->LaunchChoice()), (QStringList{"Skype", "Select application"}));
    EXPECT_EQ(home->m_nLaunchItem, 0);
    EXPECT_TRUE(home->AssignedPath().isEmpty());
    // The default differs from an empty string, so an empty result means that the stored path was
    // overwritten with one.
    EXPECT_TRUE(platform::GetProfileString(kAssignPath, "unset").isEmpty());
    // 259 characters are a path like any other.
    const QString longest = "/" + QString(258, QLatin1Char('y'));
    platform::WriteProfileString(kAssignPath, longest);
    // The same panel reads the profile again here; no new panel is needed to pick up a changed
    // path.
    home->FillLaunchMenu(true);
    EXPECT_EQ(home->AssignedPath(), longest);
    EXPECT_EQ(pt::MenuTexts(*home->LaunchChoice()).size(), 3);
}

TEST_F(HomeTest, GoButtonLaunchesTheCurrentChoice) {
    // What the control window then does with the launch is the call bridge's and the
    // launcher's to test.
    m_spy.Hold(*m_frame->ControlWindow());
    platform::WriteProfileString(kAssignPath, "/usr/bin/tool");
    E* home = Home();
    home->EnableControls(false); // works without a unit
    for (const int item : {0, 2}) {
        // The item is set directly, because Go posts just this number: 0 for Skype, 2 for the
        // assigned application.
        home->m_nLaunchItem = item;
        pt::Click(*home->GoButton());
        EXPECT_EQ(Posted(), (std::vector<Msg>{{WM_LAUNCH_APPLICATION, WPARAM(item), 0}})) << item;
    }
}

TEST_F(HomeTest, SelectingAnApplicationAssignsItAndCancellingChangesNothing) {
    m_spy.AllowUnhandled(WM_LAUNCH_CHOICE); // the launcher handles it; it comes later
    E* home = Home();
    CxBitmapComboBoxButton& choice = *home->LaunchChoice();

    AnswerFileDialog(QString());
    pt::Choose(choice, 1);
    // The dialog was a modal prompt; cancelled, nothing else.
    EXPECT_EQ(Posted(), (std::vector<Msg>{{WM_MODAL_PROMPT, 0, 0}}));
    EXPECT_FALSE(m_app.m_bModalPrompt);
    EXPECT_EQ(choice.GetText(), QStringLiteral("Skype"));
    EXPECT_EQ(choice.m_nValue, E::kLaunchSkype);
    EXPECT_TRUE(platform::GetProfileString(kAssignPath, QString()).isEmpty());

    const QString path = MakeFile(QStringLiteral("recorder.AppImage"));
    AnswerFileDialog(path);
    pt::Choose(choice, 1);
    // The three items post 30041, 30042 and 30043 in menu order, so 30042 is "Select application".
    // It follows the prompt's notice, and by then the path is already stored.
    EXPECT_EQ(Posted(), (std::vector<Msg>{{WM_MODAL_PROMPT, 0, 0}, {WM_LAUNCH_CHOICE, 30042, 0}}));
    EXPECT_EQ(platform::GetProfileString(kAssignPath, QString()), path);
    EXPECT_EQ(home->AssignedPath(), path);

    // What the control window does on that request: the application becomes the third item.
    home->m_nLaunchItem = 2;
    home->FillLaunchMenu(true);
    EXPECT_EQ(pt::MenuTexts(choice), (QStringList{"Skype", "Select application", "recorder"}));
    EXPECT_EQ(choice.GetText(), QStringLiteral("recorder"));
    EXPECT_EQ(choice.m_nValue, E::kLaunchAssigned);

    pt::Choose(choice, 0);
    pt::Choose(choice, 2);
    // Both choices are read together, which also checks their order. Neither opens a dialog, so no
    // prompt notice appears.
    EXPECT_EQ(Posted(),
              (std::vector<Msg>{{WM_LAUNCH_CHOICE, 30041, 0}, {WM_LAUNCH_CHOICE, 30043, 0}}));
}

TEST_F(HomeTest, ThePanelsEndSavesTheLaunchChoice) {
    // Item 1, "Select application", is an action and no lasting choice, so it is saved as 0, as is
    // the out-of-range 4.
    const struct {
        int item;
        int saved;
    } cases[] = {{0, 0}, {1, 0}, {2, 2}, {3, 3}, {4, 0}};
    for (const auto& c : cases) {
        // No case expects -7, so a panel that saved nothing would be noticed.
        platform::WriteProfileInt(kAppLanchItems, -7);
        {
            // The inner scope ends the manager and its panel before the profile is read, since the
            // saving happens at the panel's end.
            CmccPanelMgr panels;
            Home(&panels)->m_nLaunchItem = c.item;
        }
        EXPECT_EQ(platform::GetProfileInt(kAppLanchItems, -1), c.saved) << c.item;
    }
}

} // namespace
