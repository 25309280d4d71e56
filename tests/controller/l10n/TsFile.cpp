// SPDX-License-Identifier: MIT
#include "TsFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace l10n {

namespace {

// The text of a <source> or <translation> element: Qt writes control characters such as the
// carriage return as <byte value="xd"/>.
QString ReadText(QXmlStreamReader& xml) {
    QString text;
    // A nested byte element has an end tag of its own, which must not end the text; an end tag
    // with any other name does.
    while (xml.readNext() != QXmlStreamReader::EndElement || xml.name() == u"byte") {
        // A broken or cut-off file never delivers the end tag, so without this the loop would not
        // stop. The caller finds the error in the reader.
        if (xml.hasError() || xml.atEnd()) {
            break;
        }
        if (xml.isCharacters()) {
            text += xml.text();
        } else if (xml.isStartElement() && xml.name() == u"byte") {
            const QString value = xml.attributes().value(QLatin1String("value")).toString();
            bool ok = false;
            // The leading x is dropped and the rest read as hexadecimal: "xd" becomes "d", which
            // is 13, the carriage return. A value that does not parse adds nothing.
            const uint code = value.mid(value.startsWith(u'x') ? 1 : 0).toUInt(&ok, 16);
            if (ok) {
                text += QChar(static_cast<char16_t>(code));
            }
        }
    }
    return text;
}

} // namespace

TsFile ReadTsFile(const QString& path) {
    TsFile file{path, {}, {}, {}};
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly)) {
        // The error text is the only sign of the failure; an empty message list alone does not
        // tell it from a file without messages.
        file.error = QStringLiteral("cannot open ") + path;
        return file;
    }
    QXmlStreamReader xml(&input);
    QString context;
    TsMessage message;
    while (!xml.atEnd() && !xml.hasError()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == u"TS") {
                file.language = xml.attributes().value(QLatin1String("language")).toString();
            } else if (name == u"context") {
                // Keeps a context without a name from taking over the name of the one before it.
                context.clear();
            } else if (name == u"name") {
                context = xml.readElementText();
            } else if (name == u"message") {
                // Starts from empty fields, so that a comment or type of the previous message
                // cannot leak into this one. The context is copied here, so its name has to come
                // before its messages.
                message = TsMessage{context, {}, {}, {}, {}};
            } else if (name == u"source") {
                message.source = ReadText(xml);
            } else if (name == u"comment") {
                message.comment = xml.readElementText();
            } else if (name == u"translation") {
                message.type = xml.attributes().value(QLatin1String("type")).toString();
                message.translation = ReadText(xml);
            }
        } else if (xml.isEndElement() && xml.name() == u"message") {
            // Stored at the end tag, when the child elements have been read in whatever order they
            // came.
            file.messages.push_back(message);
        }
    }
    if (xml.hasError()) {
        // Messages read before the error stay in the result, so a caller has to look at error
        // before relying on them.
        file.error = path + QStringLiteral(": ") + xml.errorString();
    }
    return file;
}

const QStringList& Languages() {
    static const QStringList languages{QStringLiteral("de"), QStringLiteral("es"),
                                       QStringLiteral("fr"), QStringLiteral("it"),
                                       QStringLiteral("ja"), QStringLiteral("ko")};
    return languages;
}

QString TsDir() {
    return QStringLiteral(TLX27N_TS_DIR);
}

QString TsPath(const QString& language) {
    return TsDir() + QStringLiteral("/TLX27NController_res") + language + QStringLiteral(".ts");
}

QStringList KeptPieces(const QString& text) {
    // Order matters here: "\r\n" is tried before "\n" and "(&X)" before "&", so the longer piece
    // is found whole. "50%% (&S)" gives "%%" and "(&S)".
    static const QRegularExpression pieces(
        QStringLiteral(R"(%[-+ #0]*\d*(?:\.\d+)?[a-zA-Z%]|\r\n|\n|\(&.\)|&)"));
    QStringList found;
    for (const QRegularExpressionMatch& m : pieces.globalMatch(text)) {
        // Line breaks become visible backslash sequences, readable in a failure message.
        found << m.captured()
                     .replace(u'\r', QStringLiteral("\\r"))
                     .replace(u'\n', QStringLiteral("\\n"));
    }
    return found;
}

QString HowToTranslate() {
    return QStringLiteral(
        "Run scripts/update-translations.sh, then translate the new entries of each "
        "controller/res/translations/TLX27NController_res<xx>.ts (see the README there).");
}

} // namespace l10n
