// SPDX-License-Identifier: MIT
// The build-time renderer: sizes and pixel formats it writes, and the mistakes it refuses.

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the renderer as a separate process on drawings and a manifest written into a temporary
// folder, then checks its exit code, its error text and the images it leaves. SetUp writes the two
// drawing files, Render writes the manifest and starts the tool, and Output loads a result from
// the out folder. Each test has its own folder, but runs within one test share it, so a later run
// finds what an earlier one wrote.
struct Outcome {
    int exitCode;
    QString errors;
};

class RenderArt : public ::testing::Test {
protected:
    void Write(const QString& name, const QByteArray& text) {
        // WriteOnly truncates, so a repeated Render replaces the manifest. The file is closed when
        // this function returns, which puts the text on disk before the tool starts.
        QFile file(dir_.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    Outcome Render(const QByteArray& manifest) {
        Write(QStringLiteral("manifest.txt"), manifest);
        QProcess tool;
        // setProcessEnvironment replaces the whole environment, so the copy starts from the
        // current one and adds the platform that needs no display.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        tool.setProcessEnvironment(env);
        tool.start(QStringLiteral(TLX27N_RENDER_ART),
                   {dir_.filePath(QStringLiteral("manifest.txt")), dir_.path(),
                    dir_.filePath(QStringLiteral("out"))});
        // An ASSERT is not allowed in a function that returns a value, so a tool that fails to
        // start or to finish in a minute is recorded here and the test goes on.
        EXPECT_TRUE(tool.waitForFinished(60000));
        return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardError())};
    }

    // A file that is missing or unreadable gives a null image of size 0 by 0, not an error.
    QImage Output(const QString& name) const { return QImage(dir_.filePath("out/" + name)); }

    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // A 20 by 10 drawing: a filled rectangle of the colour given as parameter, over a
        // transparent margin on the right when ${margin} is 2, with an included fragment.
        Write(QStringLiteral("box.svg"),
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\" "
              "viewBox=\"0 0 20 10\"><rect x=\"0\" y=\"0\" width=\"${width}\" height=\"10\" "
              "fill=\"${colour}\"/>${file:mark.svgi}</svg>");
        // The fragment has no svg root because it is pasted into box.svg, after the rectangle, so
        // its white square lies on top.
        Write(QStringLiteral("mark.svgi"),
              "<rect x=\"0\" y=\"0\" width=\"2\" height=\"2\" fill=\"#ffffff\"/>");
    }

    QTemporaryDir dir_;
};

TEST_F(RenderArt, WritesEachFormatAtItsSize) {
    // A width of 18 leaves columns 18 and 19 transparent, which the checks at x = 19 probe. The
    // rgb line has to fill all 20 columns to be opaque.
    const Outcome run = Render("# comment\n"
                               "png 1 20 10 rgba box.svg width=18 colour=#ff0000\n"
                               "png 2 20 10 rgb box.svg width=20 colour=#00ff00\n"
                               "bmp 3 20 10 palette box.svg width=18 colour=#0000ff\n"
                               "icon 4 40 20 rgba box.svg width=20 colour=#000000\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QImage rgba = Output(QStringLiteral("png/1.png"));
    EXPECT_EQ(rgba.size(), QSize(20, 10));
    EXPECT_TRUE(rgba.hasAlphaChannel());
    EXPECT_EQ(rgba.pixel(10, 5), qRgb(255, 0, 0));
    EXPECT_EQ(qAlpha(rgba.pixel(19, 5)), 0);
    EXPECT_EQ(rgba.pixel(0, 0), qRgb(255, 255, 255)); // the included fragment
    const QImage rgb = Output(QStringLiteral("png/2.png"));
    EXPECT_FALSE(rgb.hasAlphaChannel());
    EXPECT_EQ(rgb.pixel(10, 5), qRgb(0, 255, 0));
    const QImage indexed = Output(QStringLiteral("bmp/3.png"));
    EXPECT_EQ(indexed.format(), QImage::Format_Indexed8);
    // pixel looks the index up in the colour table, so this compares colours and not palette
    // positions.
    EXPECT_EQ(indexed.pixel(10, 5), qRgb(0, 0, 255));
    EXPECT_EQ(qAlpha(indexed.pixel(19, 5)), 0);
    EXPECT_EQ(Output(QStringLiteral("icon/4/40.png")).size(), QSize(40, 20));

    // Pictures and faces also at twice their pixels, in the same format, from the same drawing;
    // icons only at the sizes listed.
    const QImage rgba2 = Output(QStringLiteral("png/1@2x.png"));
    EXPECT_EQ(rgba2.size(), QSize(40, 20));
    EXPECT_EQ(rgba2.pixel(20, 10), qRgb(255, 0, 0));
    EXPECT_EQ(qAlpha(rgba2.pixel(38, 10)), 0);
    // The 2 by 2 fragment covers pixels 0 to 3 at twice the size, so (3, 3) is still white while
    // (5, 5) is red again.
    EXPECT_EQ(rgba2.pixel(3, 3), qRgb(255, 255, 255)); // the fragment, twice as large
    EXPECT_EQ(rgba2.pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_FALSE(Output(QStringLiteral("png/2@2x.png")).hasAlphaChannel());
    EXPECT_EQ(Output(QStringLiteral("bmp/3@2x.png")).format(), QImage::Format_Indexed8);
    EXPECT_EQ(Output(QStringLiteral("bmp/3@2x.png")).size(), QSize(40, 20));
    EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("out/icon/4/80.png"))));
}

TEST_F(RenderArt, RefusesMistakesInTheArt) {
    // Each line holds one mistake. The first leaves two transparent columns in a format without
    // alpha, and the third asks for 3:1 from a 2:1 drawing.
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"png 1 20 10 rgb box.svg width=18 colour=#ff0000", "not opaque"},
        {"png 1 20 10 rgba box.svg width=18", "needs parameter colour"},
        {"png 1 30 10 rgba box.svg width=18 colour=#ff0000", "does not match"},
        {"png 1 20 10 jpeg box.svg width=18 colour=#ff0000", "unknown format"},
        {"png 1 20 10 rgba missing.svg", "cannot read"},
        {"png 1 20", "expected folder id width height format source"},
    };
    for (const auto& c : cases) {
        const Outcome run = Render(QByteArray(c.line) + "\n");
        EXPECT_NE(run.exitCode, 0) << c.line;
        EXPECT_TRUE(run.errors.contains(QLatin1String(c.message)))
            << c.line << ": " << run.errors.toStdString();
    }
}

} // namespace
