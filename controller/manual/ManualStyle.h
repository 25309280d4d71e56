// SPDX-License-Identifier: MIT
#pragma once
// The look of the manual: fonts, headings, paragraphs, code, notes, tables and pictures of a
// document read from Markdown, laid out for a page of a given text width.

#include <QColor>
#include <QString>
#include <QTextDocument>

namespace manual {

// Sizes in the documents are in device pixels of the PDF writer, 96 to the inch: the pixels
// that QTextDocument's own lengths (pictures, tables) are given in, so none is scaled.
struct Metrics {
    static constexpr int kDpi = 96;
    qreal textWidth = 0;

    static qreal Points(qreal points) { return points * kDpi / 72.0; }
    static qreal Millimetres(qreal mm) { return mm / 25.4 * kDpi; }
};

// The typefaces every page is set in (fonts-dejavu-core); the renderer refuses to run without.
inline constexpr const char* kSans = "DejaVu Sans";
inline constexpr const char* kMono = "DejaVu Sans Mono";

// The colours of the program's pictures (controller/res/art/palette.svgi).
inline const QColor kInk{0x34, 0x3a, 0x40};
inline const QColor kInkSoft{0x65, 0x6d, 0x75};
inline const QColor kAccent{0xf5, 0x82, 0x1f};
inline const QColor kAccentText{0xc8, 0x5f, 0x0a}; // the accent, darkened to read as text
inline const QColor kField{0xec, 0xee, 0xf0};
inline const QColor kEdge{0xc9, 0xce, 0xd3};
inline const QColor kNote{0xfd, 0xf0, 0xe4};

// Styles the document in place. Pictures are loaded from the folder into the document's
// resources and sized: a title "width=N%" gives N percent of the text width, otherwise the
// picture keeps its size at 96 dpi, at most the text width. Returns an error text, empty on
// success (a missing or unreadable picture is an error).
QString StyleDocument(QTextDocument& document, const QString& pictureFolder, const Metrics& m);

// The character format of headings of a level (1 to 3), for the contents page too.
void StyleHeading(QTextCursor& cursor, int level, const Metrics& m);

} // namespace manual
