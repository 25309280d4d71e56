// SPDX-License-Identifier: MIT
#pragma once
// A run of the language tests in one locale: the test registration sets the locale
// (TLX27N_TEST_LOCALE, TLX27N_TEST_LANGUAGE) and names the language the program must choose in
// TLX27N_EXPECT_LANGUAGE: "de", "es", "fr", "it", "ja", "ko", or "en" for the built-in texts.

#include <QString>

namespace l10n {

QString ExpectedLanguage();

// An English text of the program as this run must show it: its translation in the expected
// language's file, or the text itself for English. Fails the test when the file lacks it.
QString InExpectedLanguage(const QString& english);
QString InExpectedLanguage(const char* english);

} // namespace l10n
