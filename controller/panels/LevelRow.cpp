// SPDX-License-Identifier: MIT
#include "panels/LevelRow.h"

#include "panels/PanelSupport.h"
#include "platform/Messages.h"
#include "res/Resources.h"
#include "widgets/CxSliderCtrl.h"
#include "widgets/CxStaticLabel.h"

namespace {

// Ties a slider to its two icons and converts between slider positions and percent. The owner
// calls Create once its template controls exist, then Place. User changes arrive through
// OnSliderPosition and OnSliderTrack and leave as posts to the main window, while SetPercent moves
// the slider without a post.
constexpr int kLowIconId = 1015;
constexpr int kHighIconId = 1016;
constexpr int kIconGap = 6;

// The top of an icon centred on the slider: its middle on the slider's, halves rounded down.
int CentredTop(const CxSliderCtrl& slider, const CxStaticLabel& icon) {
    // Measuring up from the bottom matters for odd heights: a slider at y 50, 21 high, and an icon
    // 16 high give 71 - 10 - 8 = 53, where measuring from the top would give 52.
    const int bottom = slider.y() + slider.height();
    return bottom - slider.height() / 2 - icon.height() / 2;
}

} // namespace

void LevelRow::Create(QWidget& panel) {
    m_slider = new CxSliderCtrl(&panel);
    m_slider->m_imgTrack.Load(res::Picture(111));
    m_slider->m_imgThumb.Load(res::Picture(112));
    m_slider->m_imgThumbDisabled.Load(res::Picture(252));
    m_slider->Create(&panel, 0);
    m_slider->SetRange();
    m_slider->SetPos(50, false);
    // Either icon may be null when the template lacks it, so later code checks them separately.
    m_low = panels::Item<CxStaticLabel>(panel, kLowIconId);
    m_high = panels::Item<CxStaticLabel>(panel, kHighIconId);
}

void LevelRow::SetPercent(int percent) {
    if (m_slider == nullptr) {
        return;
    }
    // In 64 bits, so that no percent overflows on its way to a position.
    const long long position = static_cast<long long>(m_slider->m_nMax) * percent / 100;
    // A position outside the range is dropped, not clamped: with a maximum of 100, 120 percent
    // leaves the slider where it was.
    if (position >= m_slider->m_nMin && position <= m_slider->m_nMax) {
        m_slider->SetPos(static_cast<int>(position), false);
    }
}

std::optional<int> LevelRow::PercentOf(WPARAM sliderParam) const {
    // The pointer is only compared, so messages of another slider yield nothing. The test for 0
    // protects the division below.
    if (m_slider == nullptr || sliderParam != reinterpret_cast<WPARAM>(m_slider) ||
        m_slider->m_nMax == 0) {
        return std::nullopt;
    }
    // Both conversions round down, so a round trip can lose a little: with a maximum of 30, 55
    // percent is position 16, which reads back as 53.
    return m_slider->m_nPos * 100 / m_slider->m_nMax;
}

LRESULT LevelRow::OnSliderPosition(WPARAM sliderParam, LPARAM) {
    // This tests the optional, not the number, so 0 percent is still posted.
    if (const std::optional<int> percent = PercentOf(sliderParam)) {
        panels::PostToMainWindow(m_levelMessage, 0, *percent);
    }
    return 0;
}

LRESULT LevelRow::OnSliderTrack(WPARAM tracking, LPARAM) {
    panels::PostToMainWindow(WM_SLIDER_TRACKING, m_which, static_cast<LPARAM>(tracking));
    return 0;
}

void LevelRow::Place(QPoint at) {
    if (m_slider == nullptr) {
        SetVisible(false);
        return;
    }
    m_slider->move(at);
    // isHidden() gives the slider's own state; isVisible() would also be false while the panel
    // itself is not shown, and would hide the icons.
    const bool shown = !m_slider->isHidden();
    if (m_low != nullptr) {
        m_low->move(m_slider->x() - m_low->width() - kIconGap, CentredTop(*m_slider, *m_low));
        m_low->setVisible(shown);
    }
    if (m_high != nullptr) {
        m_high->move(m_slider->x() + m_slider->width() + kIconGap, CentredTop(*m_slider, *m_high));
        m_high->setVisible(shown);
    }
}

void LevelRow::SetVisible(bool visible) {
    // The casts give the braced list one element type, which the loop needs to deduce it.
    for (QWidget* part : {static_cast<QWidget*>(m_slider), static_cast<QWidget*>(m_low),
                          static_cast<QWidget*>(m_high)}) {
        if (part != nullptr) {
            part->setVisible(visible);
        }
    }
}

void LevelRow::SetEnabled(bool enabled) {
    if (m_slider != nullptr) {
        m_slider->setEnabled(enabled);
    }
}
