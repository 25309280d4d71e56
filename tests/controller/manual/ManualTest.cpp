// SPDX-License-Identifier: MIT
// The user's manual as the build makes it: a PDF beside the program, A4, numbered pages that
// its contents point at, every panel and dialog described with the texts the program itself
// shows, no date and the same bytes from the same source; and a renderer that refuses what it
// cannot render and leaves no half-made file behind.

#include "TestSupport.h"
#include "res/DialogLayouts.h"
#include "res/Resources.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

// Checks the finished manual from outside, as a reader would get it. RunTool starts pdftotext,
// pdfinfo and the renderer as separate processes, and Pages, Contents and PdfInfo turn their
// output into page texts, headings with page numbers, and document fields. The tests compare these
// with each other and with the texts in the program's own resource tables, then run the renderer
// again on good and bad sources. PrintTo stands outside the unnamed namespace so that GoogleTest
// finds it for QString and prints readable text when a comparison fails.
void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

const QString kManual = QStringLiteral(TLX27N_MANUAL_PDF);

// An exit code of -1 means that the tool gave no code of its own: it did not start, ran out of
// time or crashed.
struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs a tool to its end and collects both output streams. A tool that cannot be started or takes
// longer than two minutes yields the default ToolRun, with -1 and empty texts, so callers see a
// failed comparison and not a hanging test.
ToolRun RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Lets a Qt program run where there is no display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(120000)) {
        process.kill();
        // Waits for the killed process to be gone before the QProcess object is destroyed.
        process.waitForFinished();
        return {};
    }
    // exitCode() means something only after a normal exit, so a crash is reported as -1 and cannot
    // pass for a result of the tool.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Text as a reader sees it: ligatures undone, every run of blanks and line breaks one blank.
QString Plain(const QString& text) {
    // Compatibility normalization splits a ligature such as the single character for "fi" into its
    // letters and turns a no-break space into a plain one; simplified() then joins wrapped lines
    // with one blank. Both sides of a comparison need this treatment to match.
    return text.normalized(QString::NormalizationForm_KC).simplified();
}

// The manual's pages as text; index 0 is page 1.
const QStringList& Pages() {
    // Filled on the first call and kept for the whole run, so pdftotext reads the full manual
    // once. If the tool fails, its empty output becomes an empty list, which the page count check
    // notices.
    static const QStringList pages = [] {
        const ToolRun run =
            RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                  kManual, QStringLiteral("-")});
        // pdftotext ends each page with a form feed: two pages come as "a\fb\f" and split into
        // "a", "b" and an empty rest, which is dropped below.
        QStringList split = run.out.split(u'\f');
        if (!split.isEmpty() && split.constLast().trimmed().isEmpty()) {
            split.removeLast(); // after the last page's form feed
        }
        return split;
    }();
    return pages;
}

// Takes page numbers from 1. A number outside the manual gives an empty text, so a wrong page in
// the contents fails a check and does not index past the list.
QString Page(int number) {
    return number >= 1 && number <= Pages().size() ? Plain(Pages().at(number - 1)) : QString();
}

// The page is the number printed in the contents. The tests use it directly to fetch a page, so
// printed numbers must count from the title page as 1.
struct Entry {
    QString heading;
    int page;
};

// The contents page: one "heading ... page" line per level-1 and level-2 heading.
std::vector<Entry> Contents() {
    // Only page 2 is read, so the contents have to fit on that page. The -layout option keeps the
    // wide gap between heading and number that the pattern below needs.
    const ToolRun run =
        RunTool(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), QStringLiteral("-f"), QStringLiteral("2"),
                 QStringLiteral("-l"), QStringLiteral("2"), QStringLiteral("-enc"),
                 QStringLiteral("UTF-8"), kManual, QStringLiteral("-")});
    // A heading, at least two blanks, then digits at the end of the line: "  Home panel     7"
    // gives "Home panel" and 7. The lazy match leaves the gap out of the heading, and a line with
    // nothing but a number does not match.
    static const QRegularExpression line(QStringLiteral("^\\s*(\\S.*?)\\s{2,}(\\d+)\\s*$"));
    std::vector<Entry> entries;
    for (const QString& text : run.out.split(u'\n')) {
        const QRegularExpressionMatch match = line.match(text);
        if (match.hasMatch()) {
            entries.push_back({Plain(match.captured(1)), match.captured(2).toInt()});
        }
    }
    return entries;
}

// Returns the value after the field's name and colon. The colon belongs to the comparison, so a
// field is not mistaken for a longer one that starts alike. No value means that no such line was
// printed, which is how the tests tell that a date is absent.
std::optional<QString> PdfInfo(const QString& field) {
    const ToolRun run = RunTool(QStringLiteral("pdfinfo"), {kManual});
    for (const QString& line : run.out.split(u'\n')) {
        if (line.startsWith(field + u':')) {
            return line.mid(field.size() + 1).trimmed();
        }
    }
    return std::nullopt;
}

TEST(Manual, ThePdfLiesBesideTheProgram) {
    QFile beside(QStringLiteral(TLX27N_MANUAL_BESIDE_PROGRAM));
    ASSERT_TRUE(beside.open(QIODevice::ReadOnly)) << qPrintable(beside.fileName());
    const QByteArray pdf = beside.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-1."));
    // Trimmed first, because a line break may follow the end marker.
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    QFile built(kManual);
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    // Compared with == inside EXPECT_TRUE, so a difference prints the short message and not two
    // whole PDF files.
    EXPECT_TRUE(built.readAll() == pdf) << "the copy beside the program is the built manual";
}

TEST(Manual, ItIsAnA4DocumentWithAFixedTitleAndCreatorAndNoDate) {
    EXPECT_EQ(PdfInfo(QStringLiteral("Page size")), QStringLiteral("595 x 842 pts (A4)"));
    EXPECT_EQ(PdfInfo(QStringLiteral("Title")), QStringLiteral("TLX-27N User's Manual"));
    EXPECT_EQ(PdfInfo(QStringLiteral("Creator")), QStringLiteral("tlx27n_render_manual"));
    // The fields checked above show that pdfinfo did run, so a missing value here stands for a
    // missing date.
    EXPECT_FALSE(PdfInfo(QStringLiteral("CreationDate")));
    EXPECT_FALSE(PdfInfo(QStringLiteral("ModDate")));
    QFile file(kManual);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Searches the raw bytes, since XMP metadata has its own name for the date, apart from the
    // document fields asked for above.
    EXPECT_FALSE(file.readAll().contains("CreateDate")) << "no date in the metadata either";
}

TEST(Manual, EveryPageButTheTitlePageCarriesItsNumber) {
    // Without a Pages line this becomes 0, which fails the check on the least number of pages.
    const int count = PdfInfo(QStringLiteral("Pages")).value_or(QString()).toInt();
    // A title page, the contents, then each chapter from a page of its own.
    EXPECT_GE(count, 13);
    // Two tools must agree on the count before the loop relies on it to fetch each page.
    ASSERT_EQ(Pages().size(), count);
    EXPECT_TRUE(Page(1).startsWith(QStringLiteral("TLX-27N User's Manual"))) << qPrintable(Page(1));
    for (int number = 2; number <= count; ++number) {
        SCOPED_TRACE(number);
        // The blank in front belongs to the check: without it, page 2 would also pass with a text
        // ending in "12".
        EXPECT_TRUE(Page(number).endsWith(u' ' + QString::number(number)))
            << qPrintable(Page(number));
        EXPECT_TRUE(Page(number).startsWith(QStringLiteral("TLX-27N User's Manual")));
    }
}

TEST(Manual, TheContentsPointAtThePagesOfTheirHeadings) {
    const std::vector<Entry> entries = Contents();
    // Not the whole contents, but headings that must be there in this order; others may stand
    // between them.
    const QString chapters[] = {
        QStringLiteral("Getting started"),
        QStringLiteral("The tray icon"),
        QStringLiteral("Home panel"),
        QStringLiteral("Sound panel"),
        QStringLiteral("General panel"),
        QStringLiteral("Product panel"),
        QStringLiteral("The microphone-mute reminder"),
        QStringLiteral("Updating the firmware"),
        QStringLiteral("Calls: Skype and softphones"),
        QStringLiteral("With the baresip softphone"),
        QStringLiteral("Desktops without a tray"),
        QStringLiteral("The command line"),
        QStringLiteral("Troubleshooting"),
        QStringLiteral("Permission denied"),
        QStringLiteral("Collecting a log"),
    };
    auto next = entries.begin();
    for (const QString& chapter : chapters) {
        SCOPED_TRACE(qPrintable(chapter));
        // Each search goes on from the last heading found, so one that stands too early in the
        // contents is not found. The ASSERT then stops the test, since a search from the end could
        // only fail again.
        next =
            std::find_if(next, entries.end(), [&](const Entry& e) { return e.heading == chapter; });
        ASSERT_NE(next, entries.end()) << "in the contents, in this order";
    }
    // Pages 1 and 2 are the title page and the contents, so no heading can come before page 3.
    // After that the numbers may repeat, as two headings can share a page, but not go back.
    int previous = 3;
    for (const Entry& entry : entries) {
        SCOPED_TRACE(qPrintable(entry.heading));
        EXPECT_GE(entry.page, previous);
        EXPECT_TRUE(Page(entry.page).contains(entry.heading)) << qPrintable(Page(entry.page));
        previous = entry.page;
    }
}

// What the program shows, from its own tables: a manual that quotes an old text fails here.
QString Str(unsigned id) {
    return res::String(id);
}

// Returns the translated text of a control. If there is none with that id and a text, it returns a
// marker such as "<no control 1059 in 123>", which the manual does not contain, so the failure
// names the id to look for.
QString Control(unsigned dialog, int id) {
    for (const res::layout::Control& control : res::layout::FindDialog(dialog)->controls) {
        if (control.id == id && control.text != nullptr) {
            return res::Translate(control.text);
        }
    }
    return QStringLiteral("<no control %1 in %2>").arg(id).arg(dialog);
}

// For a text whose control is not picked by id: the first static control that has a text, in the
// order of the dialog's table.
QString FirstStatic(unsigned dialog) {
    for (const res::layout::Control& control : res::layout::FindDialog(dialog)->controls) {
        if (control.kind == res::layout::Kind::Static && control.text != nullptr) {
            return res::Translate(control.text);
        }
    }
    return QStringLiteral("<no text in %1>").arg(dialog);
}

QString Caption(unsigned dialog) {
    return res::Translate(res::layout::FindDialog(dialog)->caption);
}

QString Menu(unsigned command) {
    for (const res::layout::MenuItem& item : res::layout::kTrayMenu) {
        if (item.command == command) {
            // The ampersand only marks the access key, so "&Open" has to be quoted as "Open".
            return res::Translate(item.text).remove(u'&'); // shown with the letter underlined
        }
    }
    return QStringLiteral("<no menu item %1>").arg(command);
}

// What one heading's pages must contain. Quotes are looked for with an opening quotation mark in
// front, words just as they are.
struct Section {
    const char* heading;
    QStringList quotes;     // the program's texts, quoted in double quotes
    QStringList words = {}; // names that must appear
};

// The lines of a text as the manual quotes them; a format is quoted up to its first value.
QStringList QuotedLines(const QString& text) {
    // Each line of a message is checked for itself, as the manual may set them apart. "Version
    // %d\r\nDone" gives "Version" and "Done": the text from the percent sign on is cut, and Plain
    // takes off the blank left before it. A line that starts with a value leaves nothing and is
    // dropped.
    QStringList lines;
    for (QString line : QString(text).remove(u'\r').split(u'\n', Qt::SkipEmptyParts)) {
        if (const qsizetype value = line.indexOf(u'%'); value >= 0) {
            line.truncate(value);
        }
        if (!line.trimmed().isEmpty()) {
            lines << Plain(line);
        }
    }
    return lines;
}

TEST(Manual, EachPanelAndDialogIsDescribedWithTheProgramsOwnTexts) {
    // Each heading must match one in the contents exactly. The numbers are ids in the program's
    // resources: strings, menu commands, or a dialog followed by a control. Literal texts stand
    // where no table entry is asked for.
    const Section sections[] = {
        {"Getting started", {Str(30025), Menu(32777)}},
        {"The tray icon",
         {Str(30046), Str(30047), Str(30048), Str(30049), Menu(32774), Menu(32775), Menu(32777),
          Menu(32776), Menu(57665)}},
        {"Home panel", {Str(30041), Str(30042), Str(30044), QStringLiteral("Go")}},
        {"Sound panel",
         {Control(123, 1059), Control(123, 1032), Control(123, 1060), Control(123, 1084), Str(431),
          Str(432), QStringLiteral("16kHz  1ch"), QStringLiteral("16kHz  2ch"),
          QStringLiteral("48kHz  1ch"), QStringLiteral("48kHz  2ch"), QStringLiteral("---")}},
        {"General panel",
         {Control(124, 1021), Control(124, 1024), Control(124, 1020), Control(124, 1022),
          Control(124, 1028), Control(124, 1027), Str(422), Str(419), Str(421), Str(409), Str(408),
          Str(412), Str(411), Str(410), Str(30029), Str(30028), Str(30038), Str(30034)}},
        {"Product panel",
         {Control(125, 1073), Control(125, 1038), Control(125, 1037), Control(125, 1036),
          Control(125, 1039), Control(125, 1041), Control(125, 1040), Str(430), Str(429),
          QStringLiteral("Confirm"), QStringLiteral("Execute"), QStringLiteral("View"), Str(1081),
          Str(30034)}},
        {"The microphone-mute reminder", {FirstStatic(129), Control(129, 1056)}},
        {"Step by step",
         {Caption(127), Control(127, 1052), Control(127, 1053), Caption(126), Str(30011),
          Str(30012), Control(126, 1045), Control(126, 1046), Control(126, 1047),
          Control(126, 1048), Control(128, 1055), Control(126, 1049), Str(30014), Str(30023),
          Str(30019), Str(30017), Str(30016)}},
        {"When the update does not succeed", {Str(30015), Str(30020), Str(30021), Str(30024)}},
        {"With Skype", {Str(30049), Str(30048), Str(30045)}},
        {"No unit found", {Str(30046)}, {QStringLiteral("tlx27nctl status")}},
        {"Permission denied", {}, {QStringLiteral("70-tlx27n.rules"), QStringLiteral("udevadm")}},
        {"No sound control", {}, {QStringLiteral("pactl")}},
        {"The manual does not open", {Str(1081)}},
        {"Collecting a log", {Menu(57665)}, {QStringLiteral("QT_LOGGING_RULES")}},
        {"Settings and files",
         {Menu(32777)},
         {QStringLiteral("AssignPath"), QStringLiteral("AppLanchItems"),
          QStringLiteral("ShowMicMuteWarnMsg"), QStringLiteral("URL")}},
    };
    const std::vector<Entry> entries = Contents();
    for (const Section& section : sections) {
        SCOPED_TRACE(section.heading);
        const auto entry = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) {
            return e.heading == QString::fromUtf8(section.heading);
        });
        // The iterator is read right below, so the test cannot go on without the heading.
        ASSERT_NE(entry, entries.end());
        // The section runs to the page where the next heading of the contents stands.
        const int last = std::next(entry) != entries.end() ? std::next(entry)->page
                                                           : static_cast<int>(Pages().size());
        QString text;
        for (int page = entry->page; page <= last; ++page) {
            // The blank keeps the last word of a page apart from the first word of the next.
            text += Page(page) + u' ';
        }
        for (const QString& quote : section.quotes) {
            for (const QString& line : QuotedLines(quote)) {
                // Only the opening quotation mark is asked for. A text cut at its first value goes
                // on in the manual with an example value, so no closing mark follows at that
                // point.
                EXPECT_TRUE(text.contains(u'"' + line)) << qPrintable(line);
            }
        }
        for (const QString& word : section.words) {
            EXPECT_TRUE(text.contains(word)) << qPrintable(word);
        }
    }
}

// The renderer's middle arguments, in the order it takes them; the source goes before them and the
// output file after them. Both rendering tests share them, so a refusal there comes from the
// source and not from other arguments.
const QStringList kRenderInputs = {QStringLiteral(TLX27N_MANUAL_PICTURES),
                                   QStringLiteral(TLX27N_MANUAL_COVER), QStringLiteral("Contents")};

TEST(Manual, TheSameSourceGivesTheSameFile) {
    const QString again = support::TempRoot() + QStringLiteral("/work/again.pdf");
    const ToolRun run = RunTool(QStringLiteral(TLX27N_RENDER_MANUAL),
                                QStringList{QStringLiteral(TLX27N_MANUAL_SOURCE)} + kRenderInputs +
                                    QStringList{again});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
    QFile built(kManual);
    QFile rendered(again);
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    ASSERT_TRUE(rendered.open(QIODevice::ReadOnly));
    // Byte for byte, so a time stamp or a random identifier written into the file would show up
    // here.
    EXPECT_TRUE(built.readAll() == rendered.readAll());
    QFile::remove(again);
}

TEST(Manual, TheRendererRefusesWhatItCannotRenderAndLeavesNoFile) {
    // Each source breaks one rule, and the message is the part of the error output that must name
    // it. The last two have a title and a chapter, so they get past the first two rules.
    const struct {
        const char* name;
        QByteArray source;
        const char* message;
    } cases[] = {
        {"no title", "Some text.\n\n# A chapter\n", "must begin with a level-1 heading"},
        {"only a title page", "# Title\n\nA line.\n", "nothing after its title page"},
        {"a missing picture", "# Title\n\n# Chapter\n\n![x](no-such-picture.png)\n",
         "picture no-such-picture.png not found"},
        {"a size that is no width",
         "# Title\n\n# Chapter\n\n![x](a-unit-connected-home-connected.png \"big\")\n",
         "is not width=N%"},
    };
    const QString folder = support::TempRoot() + QStringLiteral("/work");
    const QString output = folder + QStringLiteral("/refused.pdf");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile source(folder + QStringLiteral("/refused.md"));
        ASSERT_TRUE(source.open(QIODevice::WriteOnly | QIODevice::Truncate));
        source.write(c.source);
        // Closed so that the text is on disk before the renderer, a process of its own, opens the
        // file.
        source.close();
        QFile stale(output); // what an earlier build left: it must not survive a failure
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.close();
        const ToolRun run =
            RunTool(QStringLiteral(TLX27N_RENDER_MANUAL),
                    QStringList{source.fileName()} + kRenderInputs + QStringList{output});
        // Exactly 1 is the renderer's own refusal; a crash or a timeout would come back from
        // RunTool as -1.
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.message))) << qPrintable(run.err);
        EXPECT_FALSE(QFile::exists(output));
        QFile::remove(source.fileName());
    }
    // A source alone is too few arguments, and the answer must be the usage text with the same
    // exit code as a refusal.
    const ToolRun usage = RunTool(QStringLiteral(TLX27N_RENDER_MANUAL), {QStringLiteral("x.md")});
    EXPECT_EQ(usage.exitCode, 1);
    EXPECT_TRUE(usage.err.contains(QStringLiteral("usage:")));
}

} // namespace
