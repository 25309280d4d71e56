/*
 * Looks up the program's texts, pictures and icons by number. Texts come from the string table and
 * are translated on each call, so a translator installed later affects the next lookup. Pictures
 * and icons come from the embedded resource file, which EnsureInit registers before they are read.
 */
#include "Resources.h"

#include "StringTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>

// The generated resource file of the static library (see CMakeLists.txt).
static void InitResourceFile() {
    // Qt's macro cannot be used inside a namespace, hence this global function.
    Q_INIT_RESOURCE(tlx27n_resources);
}

namespace res {

namespace {

// Registers the resource file once; every lookup of an embedded file passes here first.
void EnsureInit() {
    // The comma expression ties the call to the initialisation of a static, which C++ runs once
    // even with several threads.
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
    // At scale 2 the ratio halves the logical size, so an image 40 pixels wide is laid out as 20.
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
    // The search resumes behind each marker in the untouched format, so a %s inside an argument
    // stays as text. Surplus arguments are dropped and surplus markers remain.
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

int ScreenScale() {
    const auto* gui = qobject_cast<const QGuiApplication*>(QCoreApplication::instance());
    // Any ratio above 1 selects the double-size pictures, so 1.25 gives 2; without a
    // QGuiApplication the result is 1.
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
