// SPDX-License-Identifier: MIT
#include "ManualPages.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>
#include <cmath>

namespace manual {

namespace {

QFont Sans(qreal points, bool bold = false) {
    QFont font(QString::fromLatin1(kSans));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Judges by the centre of the rectangle, so a small rounding error at a page edge does no harm:
// with a text height of 1000, a heading from 1999.9 to 2040 is still on page 2.
int PageOf(const QRectF& rect, const Sheet& sheet) {
    return static_cast<int>(std::floor(rect.center().y() / sheet.text.height()));
}

} // namespace

// The margins leave a text area of 210 - 2 * 22 = 166 mm by 297 - 26 - 24 = 247 mm.
Sheet A4Sheet() {
    const QSizeF page(Metrics::Millimetres(210), Metrics::Millimetres(297));
    const qreal side = Metrics::Millimetres(22);
    const qreal top = Metrics::Millimetres(26);
    const qreal bottom = Metrics::Millimetres(24);
    return {page, QRectF(side, top, page.width() - 2 * side, page.height() - top - bottom)};
}

namespace {

// Breaks the pages of a laid-out document where they would cut what belongs together. Each
// step makes one more block or table start a page and lays the document out again; a block
// that starts a page is never moved again, so the steps end.
class Paginator {
public:
    // Keeps references to the document and its layout, so the document must outlive this object
    // and keep the same layout object. With the page size set to the text area, page n begins at y
    // = n * m_height.
    Paginator(QTextDocument& document, const Sheet& sheet, const Metrics& m)
        : m_document(document), m_layout(*document.documentLayout()), m_height(sheet.text.height()),
          m_room(m.Points(44)), m_top(m.Points(1)) {
        document.setPageSize(sheet.text.size());
    }

    void Run() {
        // Each call makes at most one change and lays out again, because a move shifts what
        // follows it. Grids go first: MoveBlock is reached only when no grid needs moving, and
        // after it moves a block the grids are checked again.
        while (MoveGrid() || MoveBlock()) {
        }
    }

private:
    // The policy is a set of flags, hence the mask. Block and table formats keep it under the same
    // property, and a format without it reads as 0.
    static bool Breaks(const QTextFormat& format) {
        return (format.intProperty(QTextFormat::PageBreakPolicy) &
                QTextFormat::PageBreak_AlwaysBefore) != 0;
    }
    int PageOf(qreal y) const { return static_cast<int>(std::floor(y / m_height)); }
    QRectF Rect(const QTextBlock& block) const { return m_layout.blockBoundingRect(block); }

    // Lays out everything again: Qt's partial relayout loses the blocks after a table.
    void Relayout() { m_document.markContentsDirty(0, m_document.characterCount()); }

    // Changes a copy of the block's own format, so its heading level and margins survive. The
    // stored break also marks the block as moved for Breaks().
    void StartPage(const QTextBlock& block) {
        QTextBlockFormat format = block.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(block).setBlockFormat(format);
        Relayout();
    }

    // A heading close to the foot of its page or apart from what follows it, or a picture
    // that would be cut, starts the next page.
    bool MustMove(const QTextBlock& block) const {
        const QTextBlockFormat format = block.blockFormat();
        // Blocks in table cells are left alone, since a break belongs before the whole table;
        // MoveGrid sees to that for grids.
        if (Breaks(format) || QTextCursor(block).currentTable() != nullptr) {
            return false;
        }
        const QRectF rect = Rect(block);
        const int page = PageOf(rect.top());
        // Moving a block that already stands at the top would gain no room, so a picture taller
        // than a page stays where it is.
        if (rect.top() <= page * m_height + m_top) {
            return false; // it starts a page already
        }
        if (format.headingLevel() > 0) {
            const QTextBlock next = block.next();
            // With pages 1000 high and m_room 180, a heading on page 1 that ends at 1850 moves, as
            // 2030 is past 2000. One that ends at 1800 stays, unless the next block starts on page
            // 2.
            return rect.bottom() + m_room > (page + 1) * m_height ||
                   (next.isValid() && PageOf(Rect(next).top()) != page);
        }
        // A picture counts only as the first fragment of its block; an empty block has no fragment
        // to ask.
        const bool picture =
            block.begin() != block.end() && block.begin().fragment().charFormat().isImageFormat();
        // The 1 taken off keeps a picture that ends exactly on the page edge from counting as cut:
        // 2000 - 1 is still on page 1 when pages are 1000 high.
        return picture && PageOf(rect.bottom() - 1) != page;
    }

    bool MoveBlock() {
        for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
            if (!MustMove(block)) {
                continue;
            }
            // The headings right before it on its page go with it.
            QTextBlock first = block;
            const int page = PageOf(Rect(block).top());
            // For a chapter heading, a section heading and a picture in a row, the break goes
            // before the chapter heading. The walk stops at a heading that has a break already, so
            // StartPage gets a block without one, which Run needs in order to end.
            for (QTextBlock before = block.previous();
                 before.isValid() && before.blockFormat().headingLevel() > 0 &&
                 !Breaks(before.blockFormat()) && PageOf(Rect(before).top()) == page;
                 before = before.previous()) {
                first = before;
            }
            StartPage(first);
            return true;
        }
        return false;
    }

    // A grid of pictures (a table without a header) that would be cut starts the next page,
    // with the sentence ending in ':' that introduces it.
    bool MoveGrid() {
        // Looks at top-level tables only; one nested in a cell moves with the table around it.
        for (QTextFrame* frame : m_document.rootFrame()->childFrames()) {
            auto* table = qobject_cast<QTextTable*>(frame);
            if (table == nullptr || table->format().headerRowCount() > 0) {
                continue;
            }
            const QRectF rect = m_layout.frameBoundingRect(table);
            // The block before the first cell is the paragraph just above the table; it is invalid
            // when nothing precedes the table.
            const QTextBlock before = table->firstCursorPosition().block().previous();
            const bool introduced = before.isValid() && before.text().endsWith(u':');
            // The break sits on the introducing sentence if there is one, otherwise on the table,
            // so that is where an earlier move shows. A grid moved once is not tried again, even
            // if it is still cut.
            const bool moved = introduced ? Breaks(before.blockFormat()) : Breaks(table->format());
            if (moved || PageOf(rect.top()) == PageOf(rect.bottom() - 1) ||
                rect.height() >= m_height) {
                // A grid as high as a page or higher would be cut wherever it started, so it
                // stays.
                continue;
            }
            if (introduced) {
                StartPage(before);
            } else {
                // The table's own format carries the break here, so StartPage does not apply and
                // the new layout must be asked for separately.
                QTextTableFormat format = table->format();
                format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                table->setFormat(format);
                Relayout();
            }
            return true;
        }
        return false;
    }

    QTextDocument& m_document;
    const QAbstractTextDocumentLayout& m_layout;
    const qreal m_height;
    const qreal m_room; // what a heading needs below it on its page: about three lines
    const qreal m_top;  // how far below a page's top a block still starts the page
};

} // namespace

void Paginate(QTextDocument& document, const Sheet& sheet, const Metrics& m) {
    Paginator(document, sheet, m).Run();
}

// Level 3 and deeper are left out. Call it after Paginate, whose breaks shift headings to later
// pages.
std::vector<Heading> Headings(const QTextDocument& document, const Sheet& sheet) {
    std::vector<Heading> headings;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level == 1 || level == 2) {
            const QRectF rect = document.documentLayout()->blockBoundingRect(block);
            headings.push_back({level, block.text(), PageOf(rect, sheet)});
        }
    }
    return headings;
}

void BuildContents(QTextDocument& contents, const QString& title,
                   const std::vector<Heading>& headings, int firstPageNumber, const Metrics& m) {
    contents.clear();
    contents.setDefaultFont(Sans(10));
    contents.setUseDesignMetrics(true);
    contents.setDocumentMargin(0);
    QTextCursor cursor(&contents);
    cursor.insertText(title);
    StyleHeading(cursor, 1, m);
    // StyleHeading leaves the title selected, and inserting a block replaces a selection; without
    // this move the first entry would delete the title.
    cursor.movePosition(QTextCursor::End);
    for (const Heading& heading : headings) {
        QTextBlockFormat block;
        const qreal indent = heading.level == 1 ? 0 : m.Points(14);
        block.setLeftMargin(indent);
        // The tab is measured from the indented left edge, so the indent is taken off to line up
        // the page numbers: with a text width of 1000 and an indent of 30, it stands at 970 and
        // the number ends at 1000.
        block.setTabPositions({QTextOption::Tab(m.textWidth - indent, QTextOption::RightTab)});
        block.setTopMargin(heading.level == 1 ? m.Points(7) : m.Points(1.5));
        QTextCharFormat text;
        text.setFontFamilies({QString::fromLatin1(kSans)});
        text.setFontPointSize(heading.level == 1 ? 10.5 : 10);
        text.setFontWeight(heading.level == 1 ? QFont::Bold : QFont::Normal);
        text.setForeground(kInk);
        cursor.insertBlock(block, text);
        // Pages count from 0, so a heading on page 3 with a first page number of 4 is listed as 7.
        cursor.insertText(heading.text + u'\t' + QString::number(heading.page + firstPageNumber));
    }
}

// Heights are fixed distances from the top of the sheet; only the left edge and the width come
// from the text area.
void PaintTitlePage(QPainter& painter, const Sheet& sheet, const QString& title,
                    const QStringList& lines, const QImage& cover, const Metrics& m) {
    const qreal left = sheet.text.left();
    const qreal width = sheet.text.width();
    painter.fillRect(QRectF(0, 0, sheet.page.width(), Metrics::Millimetres(12)), kAccent);
    painter.setPen(kInk);
    painter.setFont(Sans(34, true));
    painter.drawText(QRectF(left, Metrics::Millimetres(40), width, Metrics::Millimetres(20)),
                     Qt::AlignLeft | Qt::AlignBottom, title);
    painter.fillRect(
        QRectF(left, Metrics::Millimetres(64), Metrics::Millimetres(40), m.Points(2.5)), kAccent);
    const qreal side = Metrics::Millimetres(90);
    // The cover fills a square, so an image of another shape is stretched. On the A4 sheet it
    // starts (166 - 90) / 2 = 38 mm from the left edge of the text.
    painter.drawImage(QRectF(left + (width - side) / 2, Metrics::Millimetres(88), side, side),
                      cover);
    // The first line's box runs from 200 to 210 mm, the second from 211.5 to 218.5, and the third
    // starts at 220.
    qreal y = Metrics::Millimetres(200);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        painter.setFont(i == 0 ? Sans(16, true) : Sans(11));
        painter.setPen(i == 0 ? kInk : kInkSoft);
        const QRectF box(left, y, width, Metrics::Millimetres(i == 0 ? 10 : 7));
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, lines[i]);
        y = box.bottom() + Metrics::Millimetres(1.5);
    }
}

void PaintPage(QPainter& painter, const Sheet& sheet, const QTextDocument& document, int page,
               int number, const QString& runningTitle, const QString& chapter, const Metrics& m) {
    const QRectF text = sheet.text;
    const qreal height = text.height();
    painter.save();
    // Shifts the document so that the wanted page lands in the text area: for page 2, a height of
    // 1000 and a top of 100, the shift is -1900 and y 2000 is drawn at 100. The clip is set after
    // it and so is in document coordinates.
    painter.translate(text.left(), text.top() - page * height);
    const QRectF clip(0, page * height, text.width(), height);
    painter.setClipRect(clip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    context.palette.setColor(QPalette::Text, kInk);
    document.documentLayout()->draw(&painter, context);
    // Undoes shift and clip together; the header and the number lie outside the clip and would not
    // be drawn with it in place.
    painter.restore();

    // On the A4 sheet the header text ends at 26 - 8 = 18 mm, with the line below it at 19.5 mm.
    const qreal headerBase = text.top() - Metrics::Millimetres(8);
    painter.setFont(Sans(8));
    painter.setPen(kInkSoft);
    const QRectF header(text.left(), headerBase - Metrics::Millimetres(6), text.width(),
                        Metrics::Millimetres(6));
    painter.drawText(header, Qt::AlignLeft | Qt::AlignBottom, runningTitle);
    painter.drawText(header, Qt::AlignRight | Qt::AlignBottom, chapter);
    painter.fillRect(
        QRectF(text.left(), headerBase + Metrics::Millimetres(1.5), text.width(), m.Points(0.5)),
        kEdge);
    painter.setFont(Sans(9));
    // On the A4 sheet this box runs from 281 to 287 mm, below the text area that ends at 273 mm.
    painter.drawText(QRectF(text.left(), sheet.page.height() - Metrics::Millimetres(16),
                            text.width(), Metrics::Millimetres(6)),
                     Qt::AlignHCenter | Qt::AlignVCenter, QString::number(number));
}

} // namespace manual
