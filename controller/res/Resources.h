#pragma once
// The controller's built-in resources, looked up by the same numeric ids everywhere:
// the string table, the pictures, the button faces, the icons and the licence agreement.

#include <QIcon>
#include <QImage>
#include <QString>

namespace res {

// Translation context of every string-table text.
inline constexpr const char* kStringContext = "TLX27N";

// The string-table text with this id, passed through the installed translators
// (QCoreApplication::translate with context "TLX27N"). Empty when the id is not in the table.
QString String(unsigned id);

// The English source text of a string id (never translated); nullptr when absent.
const char* SourceString(unsigned id);

// A picture by id: 111, 112, 250 to 258, 260, 302 to 318, 321 to 333. Pictures with
// transparency come back with an alpha channel, the opaque ones without. Null when absent.
QImage Picture(unsigned id);

// A push-button or tab face by id (200 to 222). Null when absent.
QImage ButtonFace(unsigned id);

// The tray icons 113 to 116 and the window icon 110, each with every size that is built in
// (16 by 16 always). A null icon when absent.
QIcon Icon(unsigned id);

// The firmware licence agreement shown before a firmware update (resource 300): plain text,
// paragraphs separated by an empty line, each paragraph translated on its own.
QString LicenceText();

// Any other built-in English text (dialog template texts, menu texts), translated in the same
// context as the string table.
QString Translate(const char* source);

// Registers the embedded resources of the static library; safe to call more than once.
void Init();

} // namespace res
