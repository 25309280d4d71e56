// SPDX-License-Identifier: MIT
#include "LanguageRun.h"

#include "TsFile.h"
#include "res/Resources.h"

#include <QtGlobal>
#include <gtest/gtest.h>

namespace l10n {

QString ExpectedLanguage() {
    return qEnvironmentVariable("TLX27N_EXPECT_LANGUAGE", QStringLiteral("en"));
}

QString InExpectedLanguage(const QString& english) {
    // Read on the first call only, so the expected language must not change while the process
    // runs; English opens no file.
    static const TsFile file = ExpectedLanguage() == QLatin1String("en")
                                   ? TsFile{}
                                   : ReadTsFile(TsPath(ExpectedLanguage()));
    if (ExpectedLanguage() == QLatin1String("en")) {
        return english;
    }
    for (const TsMessage& m : file.messages) {
        if (m.context == QLatin1String(res::kStringContext) && m.source == english) {
            return m.translation;
        }
    }
    ADD_FAILURE() << "no " << ExpectedLanguage().toStdString() << " entry for \""
                  << english.toStdString() << "\"";
    return english;
}

QString InExpectedLanguage(const char* english) {
    return InExpectedLanguage(QString::fromUtf8(english));
}

} // namespace l10n
