// SPDX-License-Identifier: MIT
#pragma once
// The controller's built-in resources, looked up by the same numeric ids everywhere:
// the string table, the pictures, the button faces, the icons and the licence agreement.
//
// Pictures and faces are embedded Qt resources (":/png/<id>.png", ":/bmp/<id>.png",
// ":/icon/<id>/<size>.png") drawn at build time from the SVG sources in controller/res/art/,
// pictures and faces also at twice their size (":/png/<id>@2x.png") for screens of device
// pixel ratio 2. Every picture has exactly its inventory size. Pixel formats as loaded:
//   - pictures with transparency (the panel background, indicators, badges, section icons,
//     meters, the separator, the speaker 328): ARGB32, to be drawn source-over;
//   - the Home state pictures and the rule 326 under a heading: opaque RGB32, to be copied;
//   - the slider parts and the small speaker and microphone icons (111, 112, 252, 253, 254,
//     303, 304): 8-bit indexed with alpha in the colour table, to be drawn source-over.
// Faces are opaque (they carry the panel field colour around their rounded corners). The
// View, Execute, Confirm and Go faces carry their words; the choice faces (220 to 222) leave
// room for the choice text left of the drop-down arrow (a right margin of 30 pixels); the tab
// faces carry only their signs (house, note, wrench, model logo), no words.

#include <QIcon>
#include <QImage>
#include <QString>
#include <QStringList>
#include <initializer_list>

namespace res {

// Translation context of every string-table text.
inline constexpr const char* kStringContext = "TLX27N";

// The string-table text with this id, passed through the installed translators
// (QCoreApplication::translate with context "TLX27N"). Empty when the id is not in the table.
// Texts are exactly as the program shows them: "\n" and "\r\n" are real line breaks, and the
// formats keep their printf directives (%s, %.2f) for QString::asprintf.
QString String(unsigned id);

// The string-table text `id` with its "%s" directives replaced, in turn, by `arguments` (one
// each, from the left; directives beyond the arguments stay). Nothing else of the text is
// read as a directive, nor anything an argument brings, so a translation or a file name with a
// '%' in it is shown as it is.
QString Format(unsigned id, const QStringList& arguments);

// The string-table text `id` with its "%.2f" directives replaced, in turn, by `values` written
// with two decimals (a point, as printf writes them); "%%" gives "%". The translation is used
// only when its directives are exactly the English text's, in the same order; otherwise the
// English text is filled, so a translation can never make the program read what it was not
// given. Directives beyond the values stay as they are.
QString FormatDecimals(unsigned id, std::initializer_list<double> values);

// The English source text of a string id (never translated); nullptr when absent.
const char* SourceString(unsigned id);

// The scale of picture the screens want: 2 when any screen has a device pixel ratio above 1
// (the toolkit then draws a picture of ratio 2 at its own size, without upscaling), else 1.
int ScreenScale();

// A picture by id: 111, 112, 250, 252 to 258, 260, 303 to 318, 321 to 333. Null when absent.
// At scale 2 it has twice the pixels each way and device pixel ratio 2, so that it keeps its
// inventory size in the toolkit's coordinates (QImage::deviceIndependentSize).
QImage Picture(unsigned id, int scale = ScreenScale());

// A push-button or tab face by id (200 to 222), at a scale as Picture. Null when absent.
QImage ButtonFace(unsigned id, int scale = ScreenScale());

// The tray icons 113 to 116 and the window icon 110, each with every size that is built in
// (16 by 16 and 32 by 32 always; 22, 24, 44, 48 and 64 for the tray icons 114 to 116; up to 256
// for 110), so that the toolkit finds a size for a device pixel ratio of 2 too. 113 is the
// 16-colour form of 116. A null icon when absent.
QIcon Icon(unsigned id);

// The firmware licence agreement shown before a firmware update (resource 300): plain text,
// paragraphs separated by an empty line, each paragraph translated on its own.
QString LicenceText();

// Any other built-in English text (dialog template texts, menu texts), translated in the same
// context as the string table.
QString Translate(const char* source);

// Registers the embedded resources of the static library, so that other code may also open
// them by path. The lookups above do it themselves; calling it again does nothing.
void Init();

} // namespace res
