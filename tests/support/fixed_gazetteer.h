// tests/support/fixed_gazetteer.h: a gazetteer of a few towns and
// translations given by the test, for tests that must not depend on the
// real one.
#pragma once

#include <string>
#include <vector>

#include "platform/gazetteer.h"

class FixedGazetteer final : public Gazetteer {
public:
    std::vector<Town> towns() const override { return list; }
    std::vector<TownTranslation> translations() const override { return translated; }
    std::string stamp() const override { return stampText; }
    std::string nameIn(const Town& town, std::string_view language) const override {
        for (std::uint32_t k = 0; k < list.size(); ++k)
            if (list[k] == town)
                for (const TownTranslation& name : translated)
                    if (name.town == k && name.language == language) return name.name;
        return {};
    }

    std::vector<Town> list;
    std::vector<TownTranslation> translated;
    std::string stampText = "fixed";
};
