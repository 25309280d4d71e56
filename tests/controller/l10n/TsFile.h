// SPDX-License-Identifier: MIT
#pragma once
// The controller's language files as the tests read them: every message of a Qt .ts file
// (context, source, comment, translation and its state), and the rules a translation keeps
// from its English text.

#include <QString>
#include <QStringList>
#include <vector>

namespace l10n {

struct TsMessage {
    QString context;
    QString source;
    QString comment;     // the disambiguation, empty for none
    QString translation; // empty when missing
    QString type;        // "unfinished", "vanished", "obsolete" or empty for a finished entry
};

struct TsFile {
    QString path;
    QString language; // the file's language attribute
    std::vector<TsMessage> messages;
    QString error; // empty when the file was read
};

TsFile ReadTsFile(const QString& path);

// The six languages, in the order of their file names.
const QStringList& Languages();

// The source folder of the language files and the language file of one language there.
QString TsDir();
QString TsPath(const QString& language);

// The English text's pieces that a translation keeps, in order: printf directives (%s, %d,
// %.2f, %%), line breaks ("\r\n" and "\n" told apart), "(&X)" access keys and any other "&"
// (which a menu would take for an access key).
QStringList KeptPieces(const QString& text);

// Shown in a failure: what a developer does to add or finish a translation.
QString HowToTranslate();

} // namespace l10n
