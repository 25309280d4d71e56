// SPDX-License-Identifier: MIT
// Build-time renderer of the controller's pictures.
//
//   tlx27n_render_art <manifest> <art folder> <output folder>
//
// Each manifest line names one image: folder (png, bmp or icon), id, width, height, pixel
// format, SVG source and optional key=value parameters ('_' in a value stands for a space). In
// the source, ${key} is replaced by the parameter's value (escaped for XML), then ${file:name}
// by the expanded contents of another file of the art folder (the name may come from a
// parameter), so that variants of one drawing share a single source. The SVG's view box must be
// the listed size (icons: the same shape, scaled); it is drawn at exactly that size and stored
// as a PNG in the requested format. Pictures and faces (png, bmp) are drawn once more at twice
// their size, from the same drawing, for screens of device pixel ratio 2 ("<id>@2x.png", as Qt
// names such files):
//   rgba       32-bit with per-pixel alpha
//   rgb        opaque 24-bit; every pixel of the drawing must be opaque
//   palette    8-bit indexed, up to 256 colours (the colour table may carry alpha)
//   palette16  indexed, up to 16 colours
// Any problem (unknown parameter, invalid SVG, wrong view box, missing font) fails the build.

#include "Quantize.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <vector>

namespace {

// The typeface every word in the pictures is set in.
constexpr const char* kFontFamily = "DejaVu Sans";

struct Job {
    QString folder;
    unsigned id = 0;
    int width = 0;
    int height = 0;
    QString format;
    QString source;
    std::map<QString, QString> params;
    int line = 0;
};

[[noreturn]] void Fail(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

QString ReadText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Fail(QStringLiteral("cannot read %1").arg(path));
    }
    return QString::fromUtf8(file.readAll());
}

std::vector<Job> ReadManifest(const QString& path) {
    std::vector<Job> jobs;
    const QStringList lines = ReadText(path).split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        const QStringList f = line.split(QRegularExpression(QStringLiteral("\\s+")));
        if (f.size() < 6) {
            Fail(QStringLiteral("%1:%2: expected folder id width height format source")
                     .arg(path)
                     .arg(n + 1));
        }
        Job job{f[0], f[1].toUInt(), f[2].toInt(), f[3].toInt(), f[4], f[5], {}, n + 1};
        for (qsizetype i = 6; i < f.size(); ++i) {
            const qsizetype eq = f[i].indexOf(QLatin1Char('='));
            if (eq <= 0) {
                Fail(QStringLiteral("%1:%2: bad parameter %3").arg(path).arg(n + 1).arg(f[i]));
            }
            // Parameter values use '_' for a space, since fields are split at white space.
            job.params[f[i].left(eq)] =
                f[i].mid(eq + 1).replace(QLatin1Char('_'), QLatin1Char(' '));
        }
        if (job.id == 0 || job.width <= 0 || job.height <= 0) {
            Fail(QStringLiteral("%1:%2: bad id or size").arg(path).arg(n + 1));
        }
        jobs.push_back(std::move(job));
    }
    return jobs;
}

// Replaces every ${key} by its parameter, then every ${file:name} by that file, expanded the
// same way; so a parameter may choose which file is included (${file:unit-${pose}.svgi}).
QString Expand(const QString& text, const Job& job, const QDir& artDir, int depth) {
    if (depth > 8) {
        Fail(QStringLiteral("includes nested too deeply in %1").arg(job.source));
    }
    static const QRegularExpression param(QStringLiteral("\\$\\{([A-Za-z0-9_]+)\\}"));
    static const QRegularExpression include(QStringLiteral("\\$\\{file:([A-Za-z0-9_.-]+)\\}"));
    QString withParams;
    qsizetype pos = 0;
    for (auto it = param.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const auto p = job.params.find(m.captured(1));
        if (p == job.params.end()) {
            Fail(QStringLiteral("manifest line %1: %2 needs parameter %3")
                     .arg(job.line)
                     .arg(job.source, m.captured(1)));
        }
        withParams += text.mid(pos, m.capturedStart() - pos) + p->second.toHtmlEscaped();
        pos = m.capturedEnd();
    }
    withParams += text.mid(pos);

    QString out;
    pos = 0;
    for (auto it = include.globalMatch(withParams); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += withParams.mid(pos, m.capturedStart() - pos);
        out += Expand(ReadText(artDir.filePath(m.captured(1))), job, artDir, depth + 1);
        pos = m.capturedEnd();
    }
    return out + withParams.mid(pos);
}

QImage Draw(const Job& job, const QDir& artDir, int scale) {
    const QString svg = Expand(ReadText(artDir.filePath(job.source)), job, artDir, 0);
    QSvgRenderer renderer(svg.toUtf8());
    if (!renderer.isValid()) {
        Fail(QStringLiteral("%1: not a valid SVG drawing").arg(job.source));
    }
    // Pictures are drawn on their own pixel grid; icons may be scaled from a smaller grid.
    const QSizeF box = renderer.viewBoxF().size();
    const bool exact = box == QSizeF(job.width, job.height);
    const bool scaled = job.folder == QLatin1String("icon") &&
                        qFuzzyCompare(box.width() * job.height, box.height() * job.width);
    if (!exact && !scaled) {
        Fail(QStringLiteral("%1: view box %2x%3 does not match %4x%5")
                 .arg(job.source)
                 .arg(box.width())
                 .arg(box.height())
                 .arg(job.width)
                 .arg(job.height));
    }
    QImage image(job.width * scale, job.height * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(0, 0, job.width * scale, job.height * scale));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage Convert(const Job& job, const QImage& image) {
    if (job.format == QLatin1String("rgba")) {
        return image;
    }
    if (job.format == QLatin1String("rgb")) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) != 255) {
                    Fail(QStringLiteral("%1 (%2): pixel %3,%4 is not opaque")
                             .arg(job.source)
                             .arg(job.id)
                             .arg(x)
                             .arg(y));
                }
            }
        }
        return image.convertToFormat(QImage::Format_RGB32);
    }
    if (job.format == QLatin1String("palette")) {
        return art::ToIndexed(image, 256);
    }
    if (job.format == QLatin1String("palette16")) {
        return art::ToIndexed(image, 16);
    }
    Fail(QStringLiteral("manifest line %1: unknown format %2").arg(job.line).arg(job.format));
}

// The scales a job is drawn at: icons list each size on a line of its own.
std::vector<int> Scales(const Job& job) {
    if (job.folder == QLatin1String("icon")) {
        return {1};
    }
    if (job.folder == QLatin1String("png") || job.folder == QLatin1String("bmp")) {
        return {1, 2};
    }
    Fail(QStringLiteral("manifest line %1: unknown folder %2").arg(job.line).arg(job.folder));
}

QString OutputName(const Job& job, int scale) {
    if (job.folder == QLatin1String("icon")) {
        return QStringLiteral("icon/%1/%2.png").arg(job.id).arg(job.width);
    }
    const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
    return QStringLiteral("%1/%2%3.png").arg(job.folder).arg(job.id).arg(suffix);
}

void Render(const QString& manifest, const QDir& artDir, const QDir& outDir) {
    if (!QFontDatabase::families().contains(QLatin1String(kFontFamily))) {
        Fail(QStringLiteral("the font \"%1\" is not installed (Debian: fonts-dejavu-core)")
                 .arg(QLatin1String(kFontFamily)));
    }
    for (const Job& job : ReadManifest(manifest)) {
        for (const int scale : Scales(job)) {
            const QImage image = Convert(job, Draw(job, artDir, scale));
            const QString path = outDir.filePath(OutputName(job, scale));
            QDir().mkpath(QFileInfo(path).path());
            QImageWriter writer(path, "png");
            writer.setCompression(9);
            if (!writer.write(image)) {
                Fail(QStringLiteral("cannot write %1: %2").arg(path, writer.errorString()));
            }
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: tlx27n_render_art <manifest> <art folder> <output folder>\n");
        return 2;
    }
    try {
        Render(args[1], QDir(args[2]), QDir(args[3]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tlx27n_render_art: %s\n", e.what());
        return 1;
    }
    return 0;
}
