// SPDX-License-Identifier: MIT
#pragma once
// The panels below the control window's tabs and the manager that owns them.
//
// CmccPanel is the base of the four panels (Home, Sound, General, Product). A panel is
// constructed with its template id and its parent (the control window) but becomes a window
// only through CmccPanelMgr: the manager's creation path runs the panel's OnInitDialog (the
// base loads the common background, picture 250, and fits the panel to it; the panel then
// makes its controls) and LayoutControls. Panels never call the control window; they post to
// the application's main window.

#include "widgets/CxDialog.h"

#include <map>
#include <memory>

// Panel ids, also the order of the tabs' commands.
inline constexpr int PANEL_HOME = 1;
inline constexpr int PANEL_SOUND = 2;
inline constexpr int PANEL_GENERAL = 3;
inline constexpr int PANEL_PRODUCT = 4;

// The common background of every panel.
inline constexpr unsigned kPanelBackground = 250;

class CmccPanelMgr;

class CmccPanel : public CxDialog {
    Q_OBJECT
public:
    ~CmccPanel() override;

    unsigned TemplateId() const { return m_templateId; }
    // True once the manager has made the panel a window (its OnInitDialog has run).
    bool IsCreated() const { return m_created; }

    // Enables or disables the controls that need a device.
    virtual void EnableControls(bool enable) = 0;
    // With the background picture loaded, resizes the panel to the picture's size without
    // moving it. Returns true.
    virtual bool FitToBackground();
    // Places the panel's child controls; called after creation and after every resize.
    virtual bool LayoutControls();

protected:
    // templateId: the panel's layout (122 to 125); parent: the window the panel lives in.
    // The panel stays hidden until its window shows it.
    CmccPanel(unsigned templateId, QWidget* parent);

    // The panel's initialisation, run once by the manager's creation path. The base loads
    // the common background and, when it is there, fits the panel to it. Panels that
    // override it call the base first. False fails the creation.
    virtual bool OnInitDialog();

    void resizeEvent(QResizeEvent* event) override;

private:
    friend class CmccPanelMgr;
    // The only way a panel becomes a window: used by CmccPanelMgr::AddPanel.
    bool Create();

    unsigned m_templateId;
    bool m_created = false;
};

// Owns the panels by id and knows where they sit in their parent and which one is shown.
class CmccPanelMgr {
public:
    CmccPanelMgr() = default;
    virtual ~CmccPanelMgr();
    CmccPanelMgr(const CmccPanelMgr&) = delete;
    CmccPanelMgr& operator=(const CmccPanelMgr&) = delete;

    // Creates the four panels in `parent`, placed `offsetY` pixels below the parent's top, and
    // makes them all as large as the largest. Fails when parent is null or the panels exist
    // already; on a failure the panels made so far stay.
    bool CreatePanels(QWidget* parent, int offsetY);
    // Takes the panel; creates its window when it has none and places it at the panels'
    // offset. Fails (and deletes the panel) when the id is taken or the window cannot be made.
    bool AddPanel(std::unique_ptr<CmccPanel> panel, int id);
    // The panel of this id, or null.
    CmccPanel* GetPanel(int id) const;

    int m_nCurrent = 0; // the panel shown, 0 before the first is shown
    int m_nOffsetX = 0; // where the panels sit in the parent's client area
    int m_nOffsetY = 0;

private:
    std::map<int, std::unique_ptr<CmccPanel>> m_map;
};
