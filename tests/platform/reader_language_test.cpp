// The language of texts for people: locale names to languages, the thread's
// own language, and the clock a locale's data keeps.

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/icu/icu_locale_data.h"
#include "platform/reader_language.h"

namespace {

TEST(ReaderLanguageTest, ALocaleNameGivesItsLanguage) {
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE.UTF-8", "de"}, {"nb_NO.utf8", "nb"}, {"no_NO", "nb"},   {"pt_BR", "pt"}, {"fr", "fr"},
        {"de:fr", "de"},       {"sv_SE@euro", "sv"}, {"C", "en"},       {"POSIX", "en"}, {"", "en"},
        {"C.UTF-8", "en"},
    };
    for (const auto& [name, language] : cases) EXPECT_EQ(languageOfLocaleName(name), language) << name;
}

TEST(ReaderLanguageTest, AThreadsOwnLanguageHoldsOnThatThreadAloneWhileItLives) {
    const std::string before = readerLanguage();
    {
        const LanguageOnThisThread german("de");
        EXPECT_EQ(readerLanguage(), "de");
        std::string other;
        std::thread([&] { other = readerLanguage(); }).join();
        EXPECT_EQ(other, before);
        {
            const LanguageOnThisThread norwegian("nb");
            EXPECT_EQ(readerLanguage(), "nb");
        }
        EXPECT_EQ(readerLanguage(), "de");
    }
    EXPECT_EQ(readerLanguage(), before);
}

TEST(ReaderLanguageTest, EnglishIsTheProgramsOwnWordsWithoutACatalogue) {
    const LanguageOnThisThread english("en");
    const char* message = "Solunar periods";
    EXPECT_EQ(translated(message), message);
    EXPECT_STREQ(translatedPlural("{1} minute", "{1} minutes", 1), "{1} minute");
    EXPECT_STREQ(translatedPlural("{1} minute", "{1} minutes", 0), "{1} minutes");
}

TEST(ReaderLanguageTest, TheCataloguesAreFoundInTheBuildOrTheInstalledTree) {
    // build/quillmoor has build/locale only when the build made it: the
    // installed layout is the other choice.
    EXPECT_EQ(catalogueFolder("/opt/q/libexec/quillmoor/quillmoor"), "/opt/q/share/locale");
}

TEST(LocaleClockTest, ALocalesOwnDataTellsItsClock) {
    const std::pair<const char*, ClockHours> cases[] = {
        {"en_US.UTF-8", ClockHours::twelve},  {"en_GB.UTF-8", ClockHours::twentyFour},
        {"de_DE.UTF-8", ClockHours::twentyFour}, {"nb_NO", ClockHours::twentyFour},
        {"fr_FR", ClockHours::twentyFour},    {"pl_PL.UTF-8", ClockHours::twentyFour},
        {"C", ClockHours::twelve},            {"C.UTF-8", ClockHours::twelve},
        {"POSIX", ClockHours::twelve},        {"", ClockHours::twelve},
    };
    for (const auto& [name, clock] : cases) EXPECT_EQ(localeClockHours(name), clock) << name;
}

}  // namespace
