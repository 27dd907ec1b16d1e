// tests/support/fixed_gazetteer.h: a gazetteer of a few towns given by the
// test, for tests that must not depend on the real one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gazetteer.h"

class FixedGazetteer final : public Gazetteer {
public:
    // The towns whose name holds the query's words as the beginnings of
    // consecutive words of its own, letters compared in either case (ASCII
    // only, as given: no accent is folded), in the order of `towns`.
    std::vector<Town> search(std::string_view query) const override {
        queries.emplace_back(query);
        const std::vector<std::string> wanted = words(query);
        std::vector<Town> found;
        if (wanted.empty()) return found;
        for (const Town& town : towns) {
            const std::vector<std::string> have = words(town.name);
            for (std::size_t first = 0; first + wanted.size() <= have.size(); ++first) {
                bool all = true;
                for (std::size_t k = 0; k < wanted.size() && all; ++k) all = have[first + k].starts_with(wanted[k]);
                if (all) {
                    found.push_back(town);
                    break;
                }
            }
        }
        return found;
    }
    std::optional<Town> nearest(double latitude, double longitude) const override {
        const Town* best = nullptr;
        for (const Town& town : towns)
            if (!best || greatCircleKilometres(latitude, longitude, town.latitude, town.longitude) <
                             greatCircleKilometres(latitude, longitude, best->latitude, best->longitude))
                best = &town;
        if (!best) return std::nullopt;
        return *best;
    }

    std::vector<Town> towns;
    // Every query asked, in order.
    mutable std::vector<std::string> queries;

private:
    // Lower-case words, split at blanks, hyphens and points.
    static std::vector<std::string> words(std::string_view text) {
        std::vector<std::string> out(1);
        for (const char c : text) {
            if (c == ' ' || c == '-' || c == '.') {
                if (!out.back().empty()) out.emplace_back();
            } else {
                out.back().push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
            }
        }
        if (out.back().empty()) out.pop_back();
        return out;
    }
};
