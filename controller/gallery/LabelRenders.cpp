// SPDX-License-Identifier: MIT
// Labels and the hyperlink: text labels, a section heading as the panels lay it out, the
// indicators, badges and meters on and off, and the support link.

#include "Gallery.h"
#include "Renders.h"
#include "res/Resources.h"
#include "widgets/CxHyperLinkStatic.h"
#include "widgets/CxStaticLabel.h"

namespace gallery {

namespace {

// Renders the label section. A helper builds widgets on a short-lived Stage, takes a picture of it
// and returns a Tile, so only images outlive the helper and the labels go with the stage's host.
// RenderLabels gathers the tiles into rows of an Album, which writes the files at the end. Widgets
// are placed relative to Stage::Origin(), and a picture label takes the size of its picture only
// when SetImage succeeds, since m_pImage is read after that.
CxStaticLabel* PictureLabel(QWidget* parent, unsigned id, QPoint at) {
    auto* label = new CxStaticLabel(parent);
    label->m_bDrawText = false;
    if (label->SetImage(id)) {
        label->resize(label->m_pImage->GetWidth(), label->m_pImage->GetHeight());
    }
    label->move(at);
    return label;
}

CxStaticLabel* TextLabel(QWidget* parent, const QString& text, QRect rect) {
    auto* label = new CxStaticLabel(parent);
    label->SetWindowText(text);
    label->setGeometry(rect);
    return label;
}

// Lays the pictures out side by side in cells of one size, 8 pixels apart. The last gap is taken
// off the stage width: six icons of 14 pixels give 6 * 22 - 8 = 124.
Tile Pictures(const QString& caption, std::initializer_list<unsigned> ids, QSize each) {
    const int count = static_cast<int>(ids.size());
    Stage stage(QSize(count * (each.width() + 8) - 8, each.height()));
    int x = stage.Origin().x();
    for (unsigned id : ids) {
        PictureLabel(stage.Host(), id, {x, stage.Origin().y()});
        x += each.width() + 8;
    }
    return {caption, stage.Grab()};
}

// The label fills the whole 180 x 30 field, so the text's place in the tile comes from the two
// settings alone.
Tile Text(const QString& caption, bool centred, QPoint origin) {
    Stage stage(QSize(180, 30));
    CxStaticLabel* label =
        TextLabel(stage.Host(), res::String(405), QRect(stage.Origin(), QSize(180, 30)));
    label->SetCenterImage(centred);
    label->m_ptText = origin;
    return {caption, stage.Grab()};
}

// A section heading where the panels have it: icon, heading text and the rule under it, on
// the top of the panel background.
Tile Section(const QString& caption, unsigned icon, const char* heading) {
    // The area starts at 0, 0, so the offsets below are plain panel coordinates.
    Stage stage(QRect(0, 0, 496, 44));
    const QPoint o = stage.Origin();
    PictureLabel(stage.Host(), icon, o + QPoint(21, 16));
    TextLabel(stage.Host(), res::Translate(heading), QRect(o + QPoint(40, 18), QSize(140, 14)));
    PictureLabel(stage.Host(), 326, o + QPoint(0, 35));
    return {caption, stage.Grab()};
}

// The audio-in status row of the Sound panel: icon, meter and format text.
Tile StatusRow(unsigned meter, const QString& text) {
    // The offsets below are again panel coordinates. With the area starting at 30, 210, the icon
    // at 40, 215 belongs 10 pixels in and 5 down.
    Stage stage(QRect(30, 210, 240, 26));
    const QPoint o = stage.Origin();
    PictureLabel(stage.Host(), 303, o + QPoint(40, 215));
    PictureLabel(stage.Host(), meter, o + QPoint(63, 219));
    TextLabel(stage.Host(), text, QRect(o + QPoint(140, 217), QSize(120, 14)));
    // An empty text still needs a caption, because the caption becomes part of the tile's file
    // name.
    return {text.isEmpty() ? QStringLiteral("no format") : text, stage.Grab()};
}

Tile Link() {
    Stage stage(QSize(300, 18));
    const QString address = res::String(435);
    auto* link = new CxHyperLinkStatic(address, stage.Host());
    link->SetLinkUrl(address);
    link->setGeometry(QRect(stage.Origin(), QSize(300, 18)));
    return {QStringLiteral("support link"), stage.Grab()};
}

} // namespace

int RenderLabels(const QString& folder) {
    Album album(folder);
    // Tiles of one row need different captions, or their file names would be the same.
    album.AddRow(
        {QStringLiteral("Text label"),
         {Text(QStringLiteral("top"), false, {0, 0}), Text(QStringLiteral("centred"), true, {0, 0}),
          Text(QStringLiteral("origin 12, 6"), false, {12, 6})}});
    album.AddRow({QStringLiteral("Section heading"),
                  {Section(QStringLiteral("general"), 322, "Function setting"),
                   Section(QStringLiteral("sound"), 321, "Mic setting"),
                   Section(QStringLiteral("product"), 324, "Product")}});
    // 326 is not in this list; the heading tiles above draw it as their rule.
    album.AddRow({QStringLiteral("Section icons"),
                  {Pictures(QStringLiteral("321 to 327"), {321, 322, 323, 324, 325, 327}, {14, 14}),
                   Pictures(QStringLiteral("separator 318"), {318}, {496, 5})}});
    album.AddRow({QStringLiteral("Mute indicators"),
                  {Pictures(QStringLiteral("speaker on, off"), {255, 256}, {33, 36}),
                   Pictures(QStringLiteral("microphone on, off"), {257, 258}, {33, 36})}});
    album.AddRow({QStringLiteral("Badges"),
                  {Pictures(QStringLiteral("off"), {310, 311, 312, 313}, {95, 21}),
                   Pictures(QStringLiteral("on"), {314, 315, 316, 317}, {95, 21})}});
    album.AddRow({QStringLiteral("Audio status"),
                  {StatusRow(329, QString()), StatusRow(330, QStringLiteral("16kHz  1ch")),
                   StatusRow(331, QStringLiteral("16kHz  2ch")),
                   StatusRow(332, QStringLiteral("48kHz  1ch")),
                   StatusRow(333, QStringLiteral("48kHz  2ch"))}});
    album.AddRow({QStringLiteral("Hyperlink"), {Link()}});
    // Files() is asked only after Write has succeeded; a failed write gives -1, which the caller
    // counts as a failure.
    return album.Write(QStringLiteral("Labels and link")) ? album.Files() : -1;
}

} // namespace gallery
