// SPDX-License-Identifier: MIT
#include "Resources.h"

#include "StringTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QRegularExpression>

// The generated resource file of the static library (see CMakeLists.txt).
static void InitResourceFile() {
    // Q_INIT_RESOURCE declares the generated function where it is expanded, so this wrapper has to
    // stay outside namespace res, or the linker would look for a name inside it.
    Q_INIT_RESOURCE(tlx27n_resources);
}

namespace res {

namespace {

// Registers the resource file once; every lookup of an embedded file passes here first.
void EnsureInit() {
    // The comma expression turns a void call into a value, so the language's one-time
    // initialisation of a local static guards the registration, even between threads.
    static const bool registered = (InitResourceFile(), true);
    Q_UNUSED(registered);
}

QImage LoadImage(const char* folder, unsigned id, int scale) {
    EnsureInit();
    if (scale != 1 && scale != 2) {
        return {};
    }
    const QString suffix = scale == 1 ? QString() : QStringLiteral("@2x");
    QImage image(QStringLiteral(":/%1/%2%3.png").arg(QLatin1String(folder)).arg(id).arg(suffix));
    image.setDevicePixelRatio(scale);
    return image;
}

} // namespace

QString Translate(const char* source) {
    return QCoreApplication::translate(kStringContext, source);
}

QString Format(unsigned id, const QStringList& arguments) {
    const QString format = String(id);
    QString text;
    qsizetype from = 0;
    for (const QString& argument : arguments) {
        // The search runs over the format, not over the text built so far, so an inserted "%s" is
        // never filled: "(%s) %s" with "a%s" and "b" gives "(a%s) b".
        const qsizetype at = format.indexOf(QStringLiteral("%s"), from);
        if (at < 0) {
            break;
        }
        text += format.mid(from, at - from) + argument;
        from = at + 2;
    }
    return text + format.mid(from);
}

namespace {

// The printf directives of a text, in order: '%', flags, width, precision, conversion ("%%"
// is a percent sign, not a directive).
QStringList Directives(const QString& text) {
    // The conversion is optional, so a lone '%' at the end counts too, and since a space is a
    // flag, "5 % of" yields "% o".
    static const QRegularExpression directive(QStringLiteral("%[-+ #0]*[0-9]*(\\.[0-9]*)?.?"));
    QStringList found;
    for (auto it = directive.globalMatch(text); it.hasNext();) {
        const QString match = it.next().captured();
        if (match != QStringLiteral("%%")) {
            found << match;
        }
    }
    return found;
}

} // namespace

QString FormatDecimals(unsigned id, std::initializer_list<double> values) {
    const char* source = FindString(id);
    if (source == nullptr) {
        return {};
    }
    const QString english = QString::fromUtf8(source);
    QString format = Translate(source);
    // The lists hold the directives' full text, so a translation with "%.1f" for "%.2f", or with
    // one too many, falls back to English.
    if (Directives(format) != Directives(english)) {
        format = english;
    }
    QString text;
    auto value = values.begin();
    for (qsizetype at = 0; at < format.size();) {
        // Tested before "%.2f" so that "%%.2f" comes out as a literal "%.2f" and uses up no value.
        if (format.mid(at, 2) == QStringLiteral("%%")) {
            text += u'%';
            at += 2;
        } else if (format.mid(at, 4) == QStringLiteral("%.2f") && value != values.end()) {
            text += QString::number(*value++, 'f', 2);
            at += 4;
        } else {
            text += format.at(at++);
        }
    }
    return text;
}

const char* SourceString(unsigned id) {
    return FindString(id);
}

QString String(unsigned id) {
    const char* text = FindString(id);
    return text != nullptr ? Translate(text) : QString();
}

int ScreenScale() {
    // Without an application object, or with one that has no GUI, the cast gives null and the
    // scale is 1.
    const auto* gui = qobject_cast<const QGuiApplication*>(QCoreApplication::instance());
    return gui != nullptr && gui->devicePixelRatio() > 1.0 ? 2 : 1;
}

QImage Picture(unsigned id, int scale) {
    return LoadImage("png", id, scale);
}

QImage ButtonFace(unsigned id, int scale) {
    return LoadImage("bmp", id, scale);
}

QIcon Icon(unsigned id) {
    EnsureInit();
    QIcon icon;
    const QDir dir(QStringLiteral(":/icon/%1").arg(id));
    // A missing folder lists no files, which leaves the icon null.
    for (const QString& name : dir.entryList(QDir::Files)) {
        icon.addFile(dir.filePath(name));
    }
    return icon;
}

QString LicenceText() {
    QStringList paragraphs;
    for (const char* paragraph : LicenceParagraphs()) {
        paragraphs << Translate(paragraph);
    }
    return paragraphs.join(QStringLiteral("\n\n"));
}

void Init() {
    EnsureInit();
}

} // namespace res
