// The page's language from a browser's Accept-Language.

#include <gtest/gtest.h>

#include "app/serve/accept_language.h"

namespace {

TEST(AcceptLanguageTest, TheHighestRankedLanguageOfTheProgramsIsTaken) {
    const std::pair<const char*, const char*> cases[] = {
        {"de-DE,de;q=0.9,en;q=0.8", "de"},
        {"nb-NO,nb;q=0.9,no;q=0.8,en;q=0.5", "nb"},
        {"no", "nb"},
        {"ja,fr;q=0.5", "fr"},         // one the program lacks is passed over
        {"en;q=0.4, sv;q=0.6", "sv"},  // by weight, not by order
        {"pt-BR", "pt"},
        {"de;q=0, fi", "fi"},          // a weight of 0 refuses
        {"ja", "it"},                  // none of them: the server's own
        {"", "it"},
        {"*", "it"},
        {"de;q=2", "it"},              // a weight that cannot be read
        {"de;q=abc", "it"},
        {",,;;", "it"},
    };
    for (const auto& [header, language] : cases) EXPECT_EQ(languageOfAcceptLanguage(header, "it"), language) << header;
}

}  // namespace
