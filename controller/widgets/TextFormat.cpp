// SPDX-License-Identifier: MIT
#include "TextFormat.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRect>

namespace {

// Both cuts in ElideAtWord measure with this same string they append, so the width tested is the
// width drawn.
const QString kEllipsis = QStringLiteral("...");

// Centre wins over right when both bits are set, and word break is ignored for a single line. For
// example 0x40024 gives AlignLeft, TextSingleLine and AlignVCenter; its ellipsis bit has no part
// here, as DrawFormattedText deals with it.
int QtFlags(unsigned format) {
    int flags = 0;
    if ((format & dt::kCenter) != 0) {
        flags |= Qt::AlignHCenter;
    } else if ((format & dt::kRight) != 0) {
        flags |= Qt::AlignRight;
    } else {
        flags |= Qt::AlignLeft;
    }
    // Vertical placement applies to single lines only; a block of lines starts at the top.
    if ((format & dt::kSingleLine) != 0) {
        flags |= Qt::TextSingleLine;
        if ((format & dt::kVCenter) != 0) {
            flags |= Qt::AlignVCenter;
        } else if ((format & dt::kBottom) != 0) {
            flags |= Qt::AlignBottom;
        } else {
            flags |= Qt::AlignTop;
        }
    } else {
        flags |= Qt::AlignTop;
        if ((format & dt::kWordBreak) != 0) {
            flags |= Qt::TextWordWrap;
        }
    }
    return flags;
}

} // namespace

QString ElideAtWord(const QFontMetrics& metrics, const QString& text, int width) {
    if (metrics.horizontalAdvance(text) <= width) {
        return text;
    }
    // Drop words from the end until the rest and the ellipsis fit.
    for (qsizetype end = text.lastIndexOf(QLatin1Char(' ')); end > 0;
         end = text.lastIndexOf(QLatin1Char(' '), end - 1)) {
        // Trimming keeps a space from standing before the dots: "one two three" is tried as "one
        // two...", then as "one...".
        const QString candidate = text.left(end).trimmed() + kEllipsis;
        // With leading spaces the part before a space can be empty; the test stops a bare "..."
        // from passing as a whole-word cut.
        if (!text.left(end).trimmed().isEmpty() && metrics.horizontalAdvance(candidate) <= width) {
            return candidate;
        }
    }
    // Not even the first word fits: cut inside it.
    QString head = text.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    // Ends at the latest with an empty head, so in a very narrow width the result is "..." even if
    // that is too wide.
    while (!head.isEmpty() && metrics.horizontalAdvance(head + kEllipsis) > width) {
        head.chop(1);
    }
    return head + kEllipsis;
}

void DrawFormattedText(QPainter& painter, const QRect& rect, const QString& text, unsigned format) {
    const QString shown = (format & dt::kWordEllipsis) != 0 && (format & dt::kSingleLine) != 0
                              ? ElideAtWord(painter.fontMetrics(), text, rect.width())
                              : text;
    painter.save();
    // Intersecting keeps a clip the painter already has, and the save and restore around it undo
    // the narrowing for later drawing.
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.drawText(rect, QtFlags(format), shown);
    painter.restore();
}
