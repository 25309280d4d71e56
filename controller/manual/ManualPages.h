// SPDX-License-Identifier: MIT
#pragma once
// The pages of the manual on A4: the body laid out so that no heading ends a page, the contents
// built from its headings, the title page, and every other page painted with a running header
// (the manual's title and the chapter) and its number at the foot.

#include "ManualStyle.h"

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QStringList>
#include <QTextDocument>
#include <vector>

namespace manual {

// A page: its whole size and the text area on it, in device pixels.
struct Sheet {
    QSizeF page;
    QRectF text;
};

Sheet A4Sheet();

struct Heading {
    int level = 1;
    QString text;
    int page = 0; // page of the document it stands on, from 0
};

// Lays the document out in pages of the text area's size; a heading that would stand in the
// last few lines of a page starts the next page instead.
void Paginate(QTextDocument& document, const Sheet& sheet, const Metrics& m);

// The level 1 and 2 headings with their pages.
std::vector<Heading> Headings(const QTextDocument& document, const Sheet& sheet);

// The contents page(s): the title and one line per heading with its printed page number
// (the document's page + firstPageNumber).
void BuildContents(QTextDocument& contents, const QString& title,
                   const std::vector<Heading>& headings, int firstPageNumber, const Metrics& m);

void PaintTitlePage(QPainter& painter, const Sheet& sheet, const QString& title,
                    const QStringList& lines, const QImage& cover, const Metrics& m);

// Paints one page of a laid-out document with its header and number.
void PaintPage(QPainter& painter, const Sheet& sheet, const QTextDocument& document, int page,
               int number, const QString& runningTitle, const QString& chapter, const Metrics& m);

} // namespace manual
