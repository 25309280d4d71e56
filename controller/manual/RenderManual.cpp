// SPDX-License-Identifier: MIT
// Build-time renderer of the user's manual.
//
//   tlx27n_render_manual <manual.md> <picture folder> <cover.svg> <contents title> <output.pdf>
//
// The source is Markdown as QTextDocument reads it (GitHub dialect). Its first level-1 heading
// and the paragraphs up to the next level-1 heading make the title page (the heading, then the
// paragraphs: the first as a subtitle, the others below it), with the cover picture between.
// Then come the contents (the level-1 and level-2 headings with their page numbers) and the
// body. A picture is ![text](file.png) or ![text](file.png "width=N%"), a file of the picture
// folder; a quotation ("> ...") is set as a note; comments ("<!-- ... -->") are left out.
// Pages are A4, set in DejaVu Sans
// (fonts-dejavu-core: the renderer refuses to run without it).
//
// The PDF holds a fixed title and creator, no dates and no random identifiers, so that the same
// source always gives the same file. Any problem fails the build with a message.

#include "ManualPages.h"
#include "ManualStyle.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHashSeed>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextCursor>
#include <cstdio>
#include <stdexcept>

namespace {

[[noreturn]] void Fail(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

struct TitlePage {
    QString title;
    QStringList lines;
};

// Takes the title page's heading and paragraphs out of the document.
TitlePage TakeTitlePage(QTextDocument& document) {
    QTextBlock block = document.begin();
    while (block.isValid() && block.text().trimmed().isEmpty()) {
        block = block.next();
    }
    if (!block.isValid() || block.blockFormat().headingLevel() != 1) {
        Fail(QStringLiteral("the manual must begin with a level-1 heading, its title"));
    }
    TitlePage page{block.text(), {}};
    for (block = block.next(); block.isValid() && block.blockFormat().headingLevel() != 1;
         block = block.next()) {
        if (!block.text().trimmed().isEmpty()) {
            page.lines << block.text();
        }
    }
    if (!block.isValid()) {
        Fail(QStringLiteral("the manual has nothing after its title page"));
    }
    QTextCursor cursor(&document);
    cursor.setPosition(block.position(), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    return page;
}

// XMP metadata of our own: Qt's would carry the time and random document identifiers.
QByteArray Metadata(const QString& title, const QString& creator) {
    const auto escaped = [](const QString& text) { return text.toHtmlEscaped().toUtf8(); };
    return "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
           "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
           "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
           "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/' "
           "xmlns:xmp='http://ns.adobe.com/xap/1.0/'>\n"
           "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>" +
           escaped(title) +
           "</rdf:li></rdf:Alt></dc:title>\n"
           "<xmp:CreatorTool>" +
           escaped(creator) +
           "</xmp:CreatorTool>\n"
           "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end='w'?>";
}

// Blanks the creation date of the document information, which QPdfWriter always writes: the
// bytes become spaces, so that every offset of the file stays right.
void RemoveDate(const QString& path) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        Fail(QStringLiteral("cannot read back %1").arg(path));
    }
    QByteArray pdf = in.readAll();
    in.close();
    static const QRegularExpression date(QStringLiteral("/CreationDate ?\\([^)]*\\)"));
    const QString latin = QString::fromLatin1(pdf);
    for (const QRegularExpressionMatch& match : date.globalMatch(latin)) {
        pdf.replace(match.capturedStart(), match.capturedLength(),
                    QByteArray(match.capturedLength(), ' '));
    }
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(pdf) != pdf.size() || !out.commit()) {
        Fail(QStringLiteral("cannot write %1").arg(path));
    }
}

int Render(const QStringList& args) {
    if (args.size() != 6) {
        Fail(QStringLiteral(
            "usage: tlx27n_render_manual MANUAL.md PICTURES COVER.svg CONTENTS-TITLE OUTPUT.pdf"));
    }
    const QString& source = args[1];
    const QString& pictures = args[2];
    const QString& coverPath = args[3];
    const QString& contentsTitle = args[4];
    const QString& output = args[5];
    for (const char* family : {manual::kSans, manual::kMono}) {
        if (!QFontDatabase::families().contains(QLatin1String(family))) {
            Fail(QStringLiteral("the font %1 is not installed (fonts-dejavu-core)")
                     .arg(QLatin1String(family)));
        }
    }
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly)) {
        Fail(QStringLiteral("cannot read %1").arg(source));
    }
    // The cover is drawn into a picture first: PDF readers differ in how they show the
    // translucent gradients of the vector drawing.
    QSvgRenderer svg(coverPath);
    if (!svg.isValid()) {
        Fail(QStringLiteral("cannot read the cover picture %1").arg(coverPath));
    }
    QImage cover(1024, 1024, QImage::Format_ARGB32_Premultiplied);
    cover.fill(Qt::transparent);
    QPainter coverPainter(&cover);
    coverPainter.setRenderHint(QPainter::Antialiasing);
    svg.render(&coverPainter);
    coverPainter.end();

    // Comments are notes for the writers (QTextDocument would show their text).
    QString markdown = QString::fromUtf8(file.readAll());
    markdown.remove(QRegularExpression(QStringLiteral("<!--.*?-->"),
                                       QRegularExpression::DotMatchesEverythingOption));
    QTextDocument body;
    body.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    const TitlePage titlePage = TakeTitlePage(body);

    const QString creator = QStringLiteral("tlx27n_render_manual");
    QPdfWriter writer(output);
    writer.setResolution(manual::Metrics::kDpi);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(titlePage.title);
    writer.setCreator(creator);
    writer.setDocumentXmpMetadata(Metadata(titlePage.title, creator));
    const manual::Sheet sheet = manual::A4Sheet();
    const manual::Metrics m{sheet.text.width()};

    body.documentLayout()->setPaintDevice(&writer);
    if (const QString error = manual::StyleDocument(body, pictures, m); !error.isEmpty()) {
        Fail(error);
    }
    manual::Paginate(body, sheet, m);
    const std::vector<manual::Heading> headings = manual::Headings(body, sheet);

    // The contents come after the title page; the body after the contents.
    QTextDocument contents;
    contents.documentLayout()->setPaintDevice(&writer);
    contents.setPageSize(sheet.text.size());
    manual::BuildContents(contents, contentsTitle, headings, 0, m);
    const int firstBodyNumber = 2 + contents.pageCount();
    manual::BuildContents(contents, contentsTitle, headings, firstBodyNumber, m);

    QPainter painter;
    if (!painter.begin(&writer)) {
        Fail(QStringLiteral("cannot write %1").arg(output));
    }
    painter.setRenderHint(QPainter::Antialiasing);
    manual::PaintTitlePage(painter, sheet, titlePage.title, titlePage.lines, cover, m);
    for (int page = 0; page < contents.pageCount(); ++page) {
        writer.newPage();
        manual::PaintPage(painter, sheet, contents, page, 2 + page, titlePage.title, contentsTitle,
                          m);
    }
    QString chapter;
    auto next = headings.begin();
    for (int page = 0; page < body.pageCount(); ++page) {
        for (; next != headings.end() && next->page <= page; ++next) {
            if (next->level == 1) {
                chapter = next->text;
            }
        }
        writer.newPage();
        manual::PaintPage(painter, sheet, body, page, firstBodyNumber + page, titlePage.title,
                          chapter, m);
    }
    if (!painter.end()) {
        Fail(QStringLiteral("cannot write %1").arg(output));
    }
    RemoveDate(output);
    std::printf("%s: %d pages\n", qPrintable(output), firstBodyNumber - 1 + body.pageCount());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Qt writes the fonts in the order of a hash table: with a fixed seed, always the same.
    QHashSeed::setDeterministicGlobalSeed();
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    try {
        return Render(args);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tlx27n_render_manual: %s\n", e.what());
        if (args.size() == 6) {
            QFile::remove(args[5]); // no half-made or stale manual is left behind
        }
        return 1;
    }
}
