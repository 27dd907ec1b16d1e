// platform/reader_language.h: the language of the texts a person reads
// outside the interactive program's screens and printouts, from GNU
// gettext's catalogues of the text domain "quillmoor" (po/ built to
// LANG/LC_MESSAGES/quillmoor.mo).
//
// A language is named by its code as the catalogues' folders name it: "de",
// "nb", "pt"; "en" is the program's own words, which need no catalogue.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

// The text domain of the program's catalogues.
inline constexpr const char* textDomain = "quillmoor";

// The languages the program speaks: its own and those of its catalogues.
inline const std::array<std::string, 11>& readerLanguages() {
    static const std::array<std::string, 11> codes = {"en", "de", "fr", "es", "it", "nl",
                                                      "pt", "nb", "sv", "fi", "pl"};
    return codes;
}

// The codes of readerLanguages() as a list for a message: "en, de, ..., pl".
std::string languageList();

// Sets the language up for the run, once, before any text is written and
// before any thread starts: `chosen` (from --lang or the settings file) when
// it is not empty, else the environment's LANGUAGE (its first entry),
// LC_ALL, LC_MESSAGES or LANG, the first that is set ("de_DE.UTF-8" is
// "de"; "C" and "POSIX" are "en"). Catalogues are read from `catalogues`.
// For a language other than "en", readyForEveryLanguage follows; for "en"
// the locale and the environment stay as they are.
void setUpReaderLanguage(const std::string& chosen, const std::filesystem::path& catalogues,
                         const std::function<const char*(const char*)>& environment);

// Makes the catalogues of every language usable, without the languages'
// locales installed: the messages' locale, and the characters' when they
// are C's, become C.UTF-8, and LANGUAGE the run's language. Once, before any
// thread starts (the server, whose pages speak the language each asks for).
void readyForEveryLanguage();

// The language of texts on this thread: a LanguageOnThisThread's while one
// lives, else the run's ("en" before setUpReaderLanguage).
std::string readerLanguage();

// `msgid` in the reader's language; `msgid` itself for "en" or a message the
// catalogue lacks. The text lives as long as the program. Safe on any thread.
const char* translated(const char* msgid);

// The form of `singular` or `plural` for `count` in the reader's language
// (the language's own plural rule); English's for "en". Safe on any thread.
const char* translatedPlural(const char* singular, const char* plural, unsigned long count);

// A language of its own for the texts this thread writes while the object
// lives (the server's answer in the language a request asks for).
class LanguageOnThisThread {
public:
    explicit LanguageOnThisThread(std::string language);
    ~LanguageOnThisThread();
    LanguageOnThisThread(const LanguageOnThisThread&) = delete;
    LanguageOnThisThread& operator=(const LanguageOnThisThread&) = delete;

private:
    std::string before_;
};

// The code of a locale or language name: "de_DE.UTF-8" -> "de", "nb_NO" ->
// "nb", "pt_BR" -> "pt", "C", "POSIX" and "" -> "en".
std::string languageOfLocaleName(const std::string& name);

// Where the catalogues are: the build's `locale` folder beside the
// executable (`build/locale` for `build/quillmoor`) when it exists, else the
// installed share/locale ("../../share/locale" from libexec/quillmoor).
std::filesystem::path catalogueFolder(const std::filesystem::path& executable);

// catalogueFolder of this program (/proc/self/exe).
std::filesystem::path programCatalogueFolder();

// A message marked for the catalogues where it is written, translated where
// it is shown (tables of texts).
constexpr const char* translatable(const char* msgid) { return msgid; }

// `pattern` with "{1}", "{2}" ... replaced by the values in order, so that
// a translation may put them where its language has them.
std::string filledIn(std::string_view pattern, std::initializer_list<std::string_view> values);
// The same appended to `text`.
void appendFilledIn(std::string& text, std::string_view pattern, std::initializer_list<std::string_view> values);

// A count's phrase with its plural form in the reader's language, the
// count in place of "{1}": "4 best days", "1 minute".
std::string countedWords(const char* singular, const char* plural, long count);
