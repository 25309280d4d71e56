#include "Resources.h"

#include "StringTable.h"

#include <QCoreApplication>
#include <QDir>

// The generated resource file of the static library (see CMakeLists.txt).
static void InitResourceFile() {
    Q_INIT_RESOURCE(tlx27n_resources);
}

namespace res {

namespace {

// Registers the resource file once; every lookup of an embedded file passes here first.
void EnsureInit() {
    static const bool registered = (InitResourceFile(), true);
    Q_UNUSED(registered);
}

QImage LoadImage(const char* folder, unsigned id) {
    EnsureInit();
    return QImage(QStringLiteral(":/%1/%2.png").arg(QLatin1String(folder)).arg(id));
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
        const qsizetype at = format.indexOf(QStringLiteral("%s"), from);
        if (at < 0) {
            break;
        }
        text += format.mid(from, at - from) + argument;
        from = at + 2;
    }
    return text + format.mid(from);
}

const char* SourceString(unsigned id) {
    return FindString(id);
}

QString String(unsigned id) {
    const char* text = FindString(id);
    return text != nullptr ? Translate(text) : QString();
}

QImage Picture(unsigned id) {
    return LoadImage("png", id);
}

QImage ButtonFace(unsigned id) {
    return LoadImage("bmp", id);
}

QIcon Icon(unsigned id) {
    EnsureInit();
    QIcon icon;
    const QDir dir(QStringLiteral(":/icon/%1").arg(id));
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
