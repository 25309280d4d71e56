// SPDX-License-Identifier: MIT
#pragma once
// The level row of the Home and Sound panels: a level slider (0 to 100 percent) with an icon
// at each end, attached to the template's picture labels 1015 (low end) and 1016 (high end).
// The icons are shown only beside a shown slider. What the user does with the slider goes to
// the main window: every position as a level request in percent (levelMessage, 0, percent),
// the start and end of a change as WM_SLIDER_TRACKING (which, 1 or 0).

#include "platform/Types.h"

#include <QPoint>
#include <optional>

class CxSliderCtrl;
class CxStaticLabel;
class QWidget;

class LevelRow {
public:
    // which: 0 the Home panel's speaker slider, 1 the Sound panel's microphone slider.
    LevelRow(UINT levelMessage, WPARAM which) : m_levelMessage(levelMessage), m_which(which) {}

    // Creates the slider as a child of `panel` (track 111, thumb 112, greyed thumb 252) at
    // position 50, and takes the panel's end icons.
    void Create(QWidget& panel);

    // Moves to percent of the range when that is a position of the range other than the
    // current one, and repaints; nothing is posted.
    void SetPercent(int percent);
    // The position as percent of the range, when `sliderParam` (the wParam of the slider's
    // messages) is this slider.
    std::optional<int> PercentOf(WPARAM sliderParam) const;

    // The slider's messages to its panel (WM_SLIDER_POSITION, WM_SLIDER_TRACK), passed on.
    LRESULT OnSliderPosition(WPARAM sliderParam, LPARAM);
    LRESULT OnSliderTrack(WPARAM tracking, LPARAM);

    // Puts the slider's top-left corner at `at` and the icons 6 pixels beside its ends,
    // centred on it vertically.
    void Place(QPoint at);
    void SetVisible(bool visible);
    void SetEnabled(bool enabled);

    CxSliderCtrl* Slider() const { return m_slider; }
    CxStaticLabel* LowIcon() const { return m_low; }
    CxStaticLabel* HighIcon() const { return m_high; }

private:
    UINT m_levelMessage;
    WPARAM m_which;
    CxSliderCtrl* m_slider = nullptr; // children of the panel, deleted with it
    CxStaticLabel* m_low = nullptr;
    CxStaticLabel* m_high = nullptr;
};
