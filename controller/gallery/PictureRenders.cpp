// SPDX-License-Identifier: MIT
// Every built-in picture and button face, each saved as it is stored and shown on the
// contact sheet as the widgets draw it (alpha composited on the panel field, opaque at 1:1).
// A picture that is missing shows as a red outline with its id.

#include "Gallery.h"
#include "Renders.h"
#include "res/Resources.h"
#include "widgets/CxImage.h"

#include <QPainter>

namespace gallery {

namespace {

struct Group {
    const char* title;
    bool faces; // button faces rather than pictures
    std::initializer_list<unsigned> ids;
};

const Group kGroups[] = {
    {"Panel backgrounds", false, {250, 305, 306, 307, 260, 309, 308}},
    {"Slider", false, {111, 112, 252, 253, 254}},
    {"Mute indicators", false, {255, 256, 257, 258}},
    {"Badges", false, {310, 311, 312, 313, 314, 315, 316, 317}},
    {"Sections", false, {318, 326, 321, 322, 323, 324, 325, 327}},
    {"Sound panel", false, {303, 304, 328, 329, 330, 331, 332, 333}},
    {"Tab faces", true, {205, 206, 218, 219, 200, 201, 207, 208}},
    {"Push button faces", true, {202, 203, 204, 212, 213, 214, 215, 216, 217, 209, 210, 211}},
    {"Choice button faces", true, {220, 221, 222}},
};

Tile Show(unsigned id, const QImage& picture) {
    const QString caption = QString::number(id);
    if (picture.isNull()) {
        return {caption, Missing()};
    }
    CxImage image;
    image.Load(picture);
    QImage shown(picture.size(), QImage::Format_RGB32);
    shown.fill(FieldColor());
    QPainter painter(&shown);
    image.Draw(painter, QPoint(0, 0));
    const QString format =
        picture.hasAlphaChannel() ? QStringLiteral("alpha") : QStringLiteral("opaque");
    return {QStringLiteral("%1  %2x%3 %4")
                .arg(caption)
                .arg(picture.width())
                .arg(picture.height())
                .arg(format),
            shown};
}

} // namespace

int RenderPictures(const QString& folder) {
    Album album(folder);
    const QDir stored(folder + QStringLiteral("/stored"));
    stored.mkpath(QStringLiteral("."));
    int files = 0;
    for (const Group& group : kGroups) {
        Row row{QString::fromLatin1(group.title), {}};
        for (unsigned id : group.ids) {
            const QImage picture = group.faces ? res::ButtonFace(id) : res::Picture(id);
            if (!picture.isNull() &&
                picture.save(stored.filePath(QStringLiteral("%1.png").arg(id)))) {
                ++files;
            }
            row.tiles.push_back(Show(id, picture));
        }
        album.AddRow(std::move(row));
    }
    return album.Write(QStringLiteral("Pictures and button faces")) ? album.Files() + files : -1;
}

} // namespace gallery
