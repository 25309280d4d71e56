// SPDX-License-Identifier: MIT
#include "ManualStyle.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <vector>

namespace manual {

namespace {

QTextCharFormat Font(const char* family, qreal points) {
    QTextCharFormat format;
    format.setFontFamilies({QString::fromLatin1(family)});
    format.setFontPointSize(points);
    return format;
}

// A run of text of one format, taken before any format changes.
struct Run {
    int position;
    int length;
    QTextCharFormat format;

    // The stored position stays valid while runs are being styled, because only formats change and
    // no text is added or removed.
    QTextCursor Select(QTextDocument& document) const {
        QTextCursor cursor(&document);
        cursor.setPosition(position);
        cursor.setPosition(position + length, QTextCursor::KeepAnchor);
        return cursor;
    }
};

// Sizes one picture and puts its image into the document; an error text on failure.
QString StylePicture(QTextDocument& document, const Run& run, const QDir& folder,
                     const Metrics& m) {
    QTextImageFormat format = run.format.toImageFormat();
    const QString name = format.name();
    const QImage image(folder.filePath(name));
    if (image.isNull()) {
        return QStringLiteral("picture %1 not found in %2").arg(name, folder.path());
    }
    // Stored under the name the document uses for the picture, so the layout finds it there and
    // need not look for a file.
    document.addResource(QTextDocument::ImageResource, QUrl(name), image);
    // The natural size takes the picture as 96 pixels to the inch: at a kDpi of 300, 480 pixels
    // become 1500. Anything wider than the text is cut down to its width.
    qreal width = std::min(image.width() * Metrics::kDpi / 96.0, m.textWidth);
    const QString title = format.property(QTextFormat::ImageTitle).toString();
    if (!title.isEmpty()) {
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("^width=(\\d+)%$")).match(title);
        // Any other title is an error, not a caption. An accepted one replaces the natural width,
        // so "width=50%" gives half the text width even if that enlarges a small picture.
        if (!match.hasMatch()) {
            return QStringLiteral("picture %1: title \"%2\" is not width=N%").arg(name, title);
        }
        width = m.textWidth * match.captured(1).toInt() / 100.0;
    }
    format.setWidth(width);
    // Keeps the proportions: an 800 by 600 picture set 400 wide becomes 300 high.
    format.setHeight(width * image.height() / image.width());
    run.Select(document).setCharFormat(format);
    return {};
}

// Calls itself for each child frame, so tables nested in cells are styled too.
void StyleTables(QTextFrame* frame, const Metrics& m) {
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child)) {
            QTextTableFormat format = table->format();
            format.setBorder(m.Points(0.5));
            format.setBorderBrush(kEdge);
            format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            format.setBorderCollapse(true);
            format.setCellSpacing(0);
            format.setCellPadding(m.Points(3.5));
            format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
            format.setTopMargin(m.Points(4));
            format.setBottomMargin(m.Points(8));
            // A table whose first row is empty has no header (a grid of pictures).
            bool header = false;
            for (int column = 0; column < table->columns(); ++column) {
                const QTextTableCell cell = table->cellAt(0, column);
                // A cell has content when its first and last positions differ; one such cell makes
                // the row a header.
                header = header || cell.firstCursorPosition() != cell.lastCursorPosition();
            }
            if (!header) {
                table->removeRows(0, 1);
            }
            // Paginate reads this count: tables with 0 are the grids it keeps in one piece. Qt
            // repeats a header row on each page the table continues on.
            format.setHeaderRowCount(header ? 1 : 0);
            table->setFormat(format);
            for (int column = 0; header && column < table->columns(); ++column) {
                QTextTableCellFormat cell = table->cellAt(0, column).format().toTableCellFormat();
                cell.setBackground(kField);
                table->cellAt(0, column).setFormat(cell);
            }
        }
        StyleTables(child, m);
    }
}

} // namespace

// Builds on the block format already there, so a page break set earlier is kept. Levels above 3
// take the smallest size, 11.5 points. The cursor is left with the block selected, so move it
// before inserting more text.
void StyleHeading(QTextCursor& cursor, int level, const Metrics& m) {
    static const qreal kSizes[] = {0, 20, 14, 11.5};
    QTextBlockFormat block = cursor.blockFormat();
    block.setTopMargin(m.Points(level == 1 ? 6 : level == 2 ? 14 : 10));
    block.setBottomMargin(m.Points(level == 1 ? 10 : 4));
    cursor.setBlockFormat(block);
    QTextCharFormat format = Font(kSans, kSizes[std::clamp(level, 1, 3)]);
    format.setFontWeight(QFont::Bold);
    format.setForeground(level == 1 ? kAccentText : kInk);
    cursor.select(QTextCursor::BlockUnderCursor);
    cursor.mergeCharFormat(format);
}

QString StyleDocument(QTextDocument& document, const QString& pictureFolder, const Metrics& m) {
    QFont base(QString::fromLatin1(kSans));
    base.setPointSizeF(10);
    document.setDefaultFont(base);
    document.setUseDesignMetrics(true);
    document.setDocumentMargin(0);
    const QDir folder(pictureFolder);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        QTextBlockFormat format = block.blockFormat();
        if (const int level = format.headingLevel(); level > 0) {
            // The first block gets no break, as the document starts on a new page anyway. The
            // break must be set before StyleHeading, which reads the block's format and adds to
            // it.
            if (level == 1 && block != document.begin()) {
                format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore); // chapters
                cursor.setBlockFormat(format);
            }
            StyleHeading(cursor, level, m);
            // Skips the runs, so code within a heading keeps the heading's font.
            continue;
        }
        // Each line of a code block is a block of its own; without margins above and below, their
        // backgrounds join into one field.
        if (format.hasProperty(QTextFormat::BlockCodeFence)) {
            format.setBackground(kField);
            format.setLeftMargin(m.Points(8));
            format.setTopMargin(0);
            format.setBottomMargin(0);
        } else if (format.hasProperty(QTextFormat::BlockQuoteLevel)) {
            format.setBackground(kNote);
            format.setLeftMargin(m.Points(8));
            format.setRightMargin(0);
            format.setTopMargin(m.Points(4));
            format.setBottomMargin(m.Points(8));
        } else {
            // List items stand closer together than paragraphs, 2 points against 6.
            format.setBottomMargin(m.Points(block.textList() != nullptr ? 2 : 6));
            // Lines of text get some air; a picture's line stays as high as the picture.
            const bool picture = block.begin() != block.end() &&
                                 block.begin().fragment().charFormat().isImageFormat();
            if (!picture) {
                format.setLineHeight(118, QTextBlockFormat::ProportionalHeight);
            }
        }
        cursor.setBlockFormat(format);
        // Formats change fragments: take them all before changing any.
        std::vector<Run> runs;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            runs.push_back({f.position(), f.length(), f.charFormat()});
        }
        for (const Run& run : runs) {
            if (run.format.isImageFormat()) {
                if (QString error = StylePicture(document, run, folder, m); !error.isEmpty()) {
                    // The blocks before this one keep their new style, so after an error the
                    // document is only partly styled.
                    return error;
                }
            } else if (run.format.fontFixedPitch()) {
                // Merged, not set, so bold or italic code stays so.
                QTextCharFormat mono = Font(kMono, 9);
                mono.setForeground(kInk);
                run.Select(document).mergeCharFormat(mono);
            }
        }
    }
    // Comes after the loop because it may remove a table's empty first row, and with it blocks the
    // loop would still be walking.
    StyleTables(document.rootFrame(), m);
    return {};
}

} // namespace manual
