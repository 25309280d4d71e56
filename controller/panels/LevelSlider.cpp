/*
 * Builds a level slider on a panel, with an icon label at each end, and translates its movements
 * into messages for the main window. Levels travel as percent in both directions and are scaled to
 * and from the slider's range by integer division. The widgets are children of the panel, so this
 * object only borrows them and must not use them once the panel has deleted them.
 */
#include "panels/LevelSlider.h"

#include "panels/PanelSupport.h"
#include "platform/Messages.h"
#include "res/Resources.h"
#include "widgets/CxSliderCtrl.h"
#include "widgets/CxStaticLabel.h"

namespace {

constexpr int kLowIconId = 1015;
constexpr int kHighIconId = 1016;
constexpr int kIconGap = 6;

// The top of an icon centred on the slider, as the rows have always placed them.
int CentredTop(const CxSliderCtrl& slider, const CxStaticLabel& icon) {
    const int bottom = slider.y() + slider.height();
    return bottom - slider.height() / 2 - icon.height() / 2;
}

} // namespace

void CLevelSlider::Create(QWidget& panel) {
    // The panel becomes the Qt parent and deletes the slider. A second Create would add another
    // slider and lose track of the first.
    m_pSlider = new CxSliderCtrl(&panel);
    m_pSlider->m_imgTrack.Load(res::Picture(111));
    m_pSlider->m_imgThumb.Load(res::Picture(112));
    m_pSlider->m_imgThumbDisabled.Load(res::Picture(252));
    m_pSlider->Create(&panel, 0);
    m_pSlider->SetRange();
    m_pSlider->SetPos(50, false);
    m_pLow = panels::Item<CxStaticLabel>(panel, kLowIconId);
    m_pHigh = panels::Item<CxStaticLabel>(panel, kHighIconId);
}

void CLevelSlider::SetPercent(int percent) {
    if (m_pSlider == nullptr) {
        return;
    }
    // In 64 bits, so that no percent overflows on its way to a position.
    const long long position = static_cast<long long>(m_pSlider->m_nMax) * percent / 100;
    // With a range of 0 to 30, 33 percent gives 9.9, cut to position 9, which PercentOf reports as
    // 30. 110 percent gives 33 and leaves the slider where it is.
    if (position >= m_pSlider->m_nMin && position <= m_pSlider->m_nMax) {
        m_pSlider->SetPos(static_cast<int>(position), false);
    }
}

std::optional<int> CLevelSlider::PercentOf(WPARAM sliderParam) const {
    // The wParam holds the sending slider's address as a number, so a message from another slider
    // yields no percent and OnSliderPosition posts nothing.
    if (m_pSlider == nullptr || sliderParam != reinterpret_cast<WPARAM>(m_pSlider) ||
        m_pSlider->m_nMax == 0) {
        return std::nullopt;
    }
    return m_pSlider->m_nPos * 100 / m_pSlider->m_nMax;
}

LRESULT CLevelSlider::OnSliderPosition(WPARAM sliderParam, LPARAM) {
    if (const std::optional<int> percent = PercentOf(sliderParam)) {
        panels::PostToMainWindow(m_nLevelMessage, 0, *percent);
    }
    return 0;
}

LRESULT CLevelSlider::OnSliderTrack(WPARAM tracking, LPARAM) {
    panels::PostToMainWindow(WM_SLIDER_TRACKING, m_nWhich, static_cast<LPARAM>(tracking));
    return 0;
}

void CLevelSlider::Place(QPoint at) {
    if (m_pSlider == nullptr) {
        // Icons without a slider between them would mean nothing, so they are hidden; SetVisible
        // skips the null slider.
        SetVisible(false);
        return;
    }
    m_pSlider->move(at);
    // The icons follow the slider's own hidden flag at this moment. Hiding the slider directly
    // later does not reach them until the next Place, whereas SetVisible changes all three
    // together.
    const bool shown = !m_pSlider->isHidden();
    if (m_pLow != nullptr) {
        m_pLow->move(m_pSlider->x() - m_pLow->width() - kIconGap, CentredTop(*m_pSlider, *m_pLow));
        m_pLow->setVisible(shown);
    }
    if (m_pHigh != nullptr) {
        m_pHigh->move(m_pSlider->x() + m_pSlider->width() + kIconGap,
                      CentredTop(*m_pSlider, *m_pHigh));
        m_pHigh->setVisible(shown);
    }
}

void CLevelSlider::SetVisible(bool visible) {
    for (QWidget* part : {static_cast<QWidget*>(m_pSlider), static_cast<QWidget*>(m_pLow),
                          static_cast<QWidget*>(m_pHigh)}) {
        if (part != nullptr) {
            part->setVisible(visible);
        }
    }
}

void CLevelSlider::SetEnabled(bool enabled) {
    if (m_pSlider != nullptr) {
        m_pSlider->setEnabled(enabled);
    }
}
