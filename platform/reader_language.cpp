#include "platform/reader_language.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string_view>

#include "platform/program_file.h"

// gettext's count of catalogue changes: raised, it forgets the translations
// it found for the language before (the documented way to change LANGUAGE
// while a program runs).
extern "C" int _nl_msg_cat_cntr;  // NOLINT(bugprone-reserved-identifier)

namespace {

std::string runLanguage = "en";
thread_local std::string threadLanguage;

// gettext reads LANGUAGE from the environment on each look-up, so that look-ups
// in two languages at once must take turns: every look-up holds this lock,
// and each (language, message) pair is asked of gettext once and kept.
std::mutex lookupLock;
std::map<std::string, std::string, std::less<>> found;
std::string languageInEnvironment;

// `msgid` (with `plural` and `count` for a message with plural forms) in
// `language`, asked of gettext once.
const char* lookedUp(const std::string& language, const char* msgid, const char* plural = nullptr,
                     unsigned long count = 0) {
    std::string key = language;
    key += '\n';
    key += msgid;
    if (plural != nullptr) key += '\n' + std::to_string(count);
    const std::lock_guard<std::mutex> hold(lookupLock);
    if (const auto known = found.find(key); known != found.end()) return known->second.c_str();
    if (language != languageInEnvironment) {
        setenv("LANGUAGE", language.c_str(), 1);
        languageInEnvironment = language;
        ++_nl_msg_cat_cntr;
    }
    const char* text = plural != nullptr ? dngettext(textDomain, msgid, plural, count) : dgettext(textDomain, msgid);
    return found.emplace(std::move(key), text).first->second.c_str();
}

bool isPlainLocale(const char* name) {
    return name == nullptr || std::string_view(name) == "C" || std::string_view(name) == "POSIX";
}

}  // namespace

std::string languageOfLocaleName(const std::string& name) {
    std::string code = name.substr(0, name.find_first_of(".@:"));
    if (code.empty() || code == "C" || code == "POSIX") return "en";
    const std::size_t territory = code.find('_');
    if (territory != std::string::npos) code.resize(territory);
    // Norwegian without its written form is Bokmål.
    if (code == "no") return "nb";
    return code;
}

std::string languageList() {
    std::string list;
    const auto& codes = readerLanguages();
    for (const std::string& code : codes) list += (list.empty() ? "" : ", ") + code;
    return list;
}

void setUpReaderLanguage(const std::string& chosen, const std::filesystem::path& catalogues,
                         const std::function<const char*(const char*)>& environment) {
    std::string name = chosen;
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (!name.empty()) break;
        const char* value = environment(variable);
        if (value != nullptr) name = value;
    }
    runLanguage = languageOfLocaleName(name);
    bindtextdomain(textDomain, catalogues.c_str());
    bind_textdomain_codeset(textDomain, "UTF-8");
    // The program's own words need no catalogue: the locale and the
    // environment stay as they are, and so do the texts of other catalogues
    // (the gazetteer's names of towns).
    if (runLanguage != "en") readyForEveryLanguage();
}

void readyForEveryLanguage() {
    // gettext translates nothing in the C locale, whatever LANGUAGE says;
    // and it gives every catalogue's texts in the codeset of LC_CTYPE.
    const char* messages = std::setlocale(LC_MESSAGES, "");
    if (isPlainLocale(messages)) std::setlocale(LC_MESSAGES, "C.UTF-8");
    const char* characters = std::setlocale(LC_CTYPE, nullptr);
    if (isPlainLocale(characters)) std::setlocale(LC_CTYPE, "C.UTF-8");
    const std::lock_guard<std::mutex> hold(lookupLock);
    setenv("LANGUAGE", runLanguage.c_str(), 1);
    languageInEnvironment = runLanguage;
    ++_nl_msg_cat_cntr;
}

namespace {

// The language of this thread's texts, without a copy.
const std::string& currentLanguage() { return threadLanguage.empty() ? runLanguage : threadLanguage; }

}  // namespace

std::string readerLanguage() { return currentLanguage(); }

const char* translated(const char* msgid) {
    const std::string& language = currentLanguage();
    if (language == "en" || *msgid == '\0') return msgid;
    return lookedUp(language, msgid);
}

const char* translatedPlural(const char* singular, const char* plural, unsigned long count) {
    const std::string& language = currentLanguage();
    if (language == "en") return count == 1 ? singular : plural;
    return lookedUp(language, singular, plural, count);
}

LanguageOnThisThread::LanguageOnThisThread(std::string language) : before_(std::move(threadLanguage)) {
    threadLanguage = std::move(language);
}

LanguageOnThisThread::~LanguageOnThisThread() { threadLanguage = std::move(before_); }

std::filesystem::path catalogueFolder(const std::filesystem::path& executable) {
    const std::filesystem::path folder = executable.parent_path();
    std::error_code error;
    if (std::filesystem::is_directory(folder / "locale", error)) return folder / "locale";
    return (folder / ".." / ".." / "share" / "locale").lexically_normal();
}

std::filesystem::path programCatalogueFolder() {
    return catalogueFolder(programFile());
}

void appendFilledIn(std::string& text, std::string_view pattern, std::initializer_list<std::string_view> values) {
    // The characters between the places filled in are copied a run at a time.
    std::size_t copied = 0;
    for (std::size_t k = pattern.find('{'); k != std::string_view::npos; k = pattern.find('{', k + 1)) {
        if (k + 2 < pattern.size() && pattern[k + 2] == '}' && pattern[k + 1] >= '1' &&
            static_cast<std::size_t>(pattern[k + 1] - '1') < values.size()) {
            text.append(pattern.substr(copied, k - copied));
            text.append(values.begin()[pattern[k + 1] - '1']);
            copied = k + 3;
            k += 2;
        }
    }
    text.append(pattern.substr(copied));
}

std::string filledIn(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string text;
    appendFilledIn(text, pattern, values);
    return text;
}

std::string countedWords(const char* singular, const char* plural, long count) {
    const std::string number = std::to_string(count);
    return filledIn(translatedPlural(singular, plural, static_cast<unsigned long>(count < 0 ? -count : count)),
                    {number});
}
