// SPDX-License-Identifier: MIT
// The level slider at several positions, disabled, and with its end icons as the Home and
// Sound panels show it.

#include "Gallery.h"
#include "Renders.h"
#include "widgets/CxSliderCtrl.h"
#include "widgets/CxStaticLabel.h"

namespace gallery {

namespace {

// Loads the pictures and sets range and position before Create attaches the slider to its parent.
// The positions used in this gallery run from 0 to 100.
CxSliderCtrl* Slider(QWidget* parent, int pos) {
    auto* slider = new CxSliderCtrl;
    slider->m_imgTrack.LoadFromResource(111);
    slider->m_imgThumb.LoadFromResource(112);
    slider->m_imgThumbDisabled.LoadFromResource(252);
    slider->SetRange();
    slider->SetPos(pos, false);
    slider->Create(parent, 0);
    return slider;
}

Tile Shoot(const QString& caption, int pos, bool enabled) {
    Stage stage(QSize(246, 33));
    CxSliderCtrl* slider = Slider(stage.Host(), pos);
    slider->move(stage.Origin());
    slider->setEnabled(enabled);
    return {caption, stage.Grab()};
}

// A press on the thumb and a drag to `pos`, photographed before the button is released.
Tile Dragged(int pos) {
    Stage stage(QSize(246, 33));
    CxSliderCtrl* slider = Slider(stage.Host(), 50);
    slider->move(stage.Origin());
    // This picture is discarded; the grab is made for its effect on the stage, before the thumb's
    // position is read.
    stage.Grab();
    // A point inside the thumb, in the slider's own coordinates.
    const QPoint grip(slider->ThumbX() + 13, slider->m_nThumbY + 5);
    Press(slider, grip);
    Settle();
    // From 50 to 80 is 30 steps; at 2 pixels a step the mouse would move 60 pixels to the right. A
    // target below 50 gives a negative distance, a drag to the left.
    const float distance = static_cast<float>(pos - 50) * slider->m_fPixelsPerStep;
    MoveMouse(slider, grip + QPoint(static_cast<int>(distance), 0), Qt::LeftButton);
    return {QStringLiteral("dragged to %1").arg(pos), stage.Grab()};
}

// The slider between its end icons, 6 pixels apart and centred on it.
Tile WithIcons(const QString& caption, unsigned low, unsigned high) {
    // Around a slider 246 wide, as on the stages above, this leaves 42 pixels on both sides: 42 +
    // 246 + 42 = 330.
    Stage stage(QSize(330, 36));
    CxSliderCtrl* slider = Slider(stage.Host(), 65);
    slider->move(stage.Origin() + QPoint(42, 1));
    for (unsigned id : {low, high}) {
        auto* icon = new CxStaticLabel(stage.Host());
        icon->m_bDrawText = false;
        // m_pImage is read only after the picture has loaded; otherwise the icon keeps its size.
        if (icon->SetImage(id)) {
            icon->resize(icon->m_pImage->GetWidth(), icon->m_pImage->GetHeight());
        }
        // With the slider at 42 and 246 wide, a low icon 30 wide goes to 42 - 6 - 30 = 6 and the
        // high one to 42 + 246 + 6 = 294, before the stage's origin is added. The two ids must
        // differ, or both icons land on the left.
        const int x =
            id == low ? slider->x() - 6 - icon->width() : slider->x() + slider->width() + 6;
        icon->move(x, slider->y() + slider->height() / 2 - icon->height() / 2);
    }
    return {caption, stage.Grab()};
}

} // namespace

int RenderSliders(const QString& folder) {
    Album album(folder);
    album.AddRow({QStringLiteral("Level slider"),
                  {Shoot(QStringLiteral("position 0"), 0, true),
                   Shoot(QStringLiteral("position 50"), 50, true),
                   Shoot(QStringLiteral("position 100"), 100, true),
                   Shoot(QStringLiteral("disabled"), 50, false), Dragged(80)}});
    album.AddRow({QStringLiteral("With end icons"),
                  {WithIcons(QStringLiteral("home speaker"), 253, 254),
                   WithIcons(QStringLiteral("sound microphone"), 303, 304)}});
    return album.Write(QStringLiteral("Slider")) ? album.Files() : -1;
}

} // namespace gallery
