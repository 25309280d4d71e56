// SPDX-License-Identifier: MIT
// Text layout by format flags: the word ellipsis and the placement in the rectangle.

#include "widgets/TextFormat.h"

#include "WidgetTestUtil.h"

#include <QFontMetrics>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Checks text layout in two ways: the shortened string itself, and where the ink lands on a blank
// canvas. The widths are measured from the expected strings with the same font, so the limits hold
// whatever the font's real metrics are.
TEST(TextFormat, WordEllipsisCutsAtAWordBoundary) {
    const QFont font(QStringLiteral("DejaVu Sans"), 9);
    const QFontMetrics metrics(font);
    const QString text = QStringLiteral("Open/close TLX-27N Controller");
    const int full = metrics.horizontalAdvance(text);
    const int twoWords = metrics.horizontalAdvance(QStringLiteral("Open/close TLX-27N..."));
    struct Case {
        int width;
        QString expected;
    };
    // The limit is inclusive: a text exactly as wide as the space stays whole, and one pixel less
    // than two words need drops the whole second word.
    const Case cases[] = {
        {full, text},
        {twoWords, QStringLiteral("Open/close TLX-27N...")},
        {twoWords - 1, QStringLiteral("Open/close...")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ElideAtWord(metrics, text, c.width), c.expected) << c.width;
    }
    // Not even the first word fits: it is cut inside and still ends with the ellipsis.
    const QString cut =
        ElideAtWord(metrics, text, metrics.horizontalAdvance(QStringLiteral("Ope...")));
    EXPECT_EQ(cut, QStringLiteral("Ope..."));
}

// Left and top have no flag of their own here; they are what a format without the other flags
// gives.
TEST(TextFormat, PlacesASingleLineByItsFlags) {
    struct Case {
        unsigned format;
        Qt::Alignment horizontal; // where the ink sits: left, centre or right
        Qt::Alignment vertical;
    };
    const Case cases[] = {
        {dt::kSingleLine, Qt::AlignLeft, Qt::AlignTop},
        {dt::kSingleLine | dt::kVCenter, Qt::AlignLeft, Qt::AlignVCenter},
        {dt::kSingleLine | dt::kCenter | dt::kVCenter, Qt::AlignHCenter, Qt::AlignVCenter},
        {dt::kSingleLine | dt::kRight | dt::kBottom, Qt::AlignRight, Qt::AlignBottom},
    };
    for (const Case& c : cases) {
        QImage canvas(200, 60, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        painter.setPen(Qt::black);
        DrawFormattedText(painter, QRect(0, 0, 200, 60), QStringLiteral("ON"), c.format);
        painter.end();
        // Placement is judged by the drawn pixels, not by a computed rectangle, so the limits
        // below leave a few pixels for the empty space around the glyphs.
        const QRect ink = wt::InkBox(canvas, Qt::white);
        ASSERT_FALSE(ink.isEmpty()) << c.format;
        const int centreX = ink.center().x();
        const int centreY = ink.center().y();
        if (c.horizontal == Qt::AlignLeft) {
            EXPECT_LT(ink.left(), 5) << c.format;
        } else if (c.horizontal == Qt::AlignRight) {
            // The last column is 199, so the ink must end within 5 pixels of it; the last row, 59,
            // is treated the same way below.
            EXPECT_GT(ink.right(), 194) << c.format;
        } else {
            EXPECT_NEAR(centreX, 100, 3) << c.format;
        }
        if (c.vertical == Qt::AlignTop) {
            EXPECT_LT(ink.top(), 6) << c.format;
        } else if (c.vertical == Qt::AlignBottom) {
            EXPECT_GT(ink.bottom(), 54) << c.format;
        } else {
            // Capitals do not fill their line evenly from top to bottom, so the vertical centre is
            // allowed 4 pixels around 30.
            EXPECT_NEAR(centreY, 30, 4) << c.format;
        }
    }
}

} // namespace
