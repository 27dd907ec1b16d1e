#include "app/places/town_index.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "app/places/town_index_store.h"
#include "tests/support/fixed_gazetteer.h"
#include "tests/support/plain_transliteration.h"

namespace {

namespace fs = std::filesystem;

Town town(std::string name, double latitude, double longitude, std::uint32_t population) {
    return {std::move(name), "State", "Country", "CC", "Test/Zone", latitude, longitude, population, "1"};
}

class TownIndexTest : public ::testing::Test {
protected:
    TownIndexTest() {
        gazetteer.list = {town("Oslo", 59.91, 10.75, 580000), town("Saint Paul", 44.94, -93.09, 285068),
                          town("Angeles City", 15.15, 120.58, 299391), town("Los Angeles", 34.05, -118.24, 3971883)};
        gazetteer.translated = {{0, "la", "Osloa"}, {3, "cy", "Y Angeles"}, {0, "xx", "Os"}, {0, "zz", "\u263A Oslo"}};
        char pattern[] = "/tmp/town-index-test-XXXXXX";
        folder = mkdtemp(pattern);
    }
    ~TownIndexTest() override { fs::remove_all(folder); }

    TownIndex built() const { return TownIndex::held(TownIndex::build(gazetteer, latin)); }
    // The index of townIndexOf that must not make one: the transliteration is not to be asked.
    TownIndex read(const std::vector<fs::path>& files, const std::optional<fs::path>& cache) const {
        return townIndexOf(
            gazetteer.stamp(), [&]() -> const Gazetteer& { return gazetteer; },
            [&]() -> const Transliteration& { return latin; }, files, cache);
    }

    FixedGazetteer gazetteer;
    PlainTransliteration latin;
    fs::path folder;
};

TEST_F(TownIndexTest, TownsAreFoundByTheirNamesTranslationsAndPositions) {
    const TownIndex index = built();
    EXPECT_EQ(index.stamp(), "fixed");
    ASSERT_EQ(index.townCount(), 4u);
    EXPECT_EQ(index.town(1), gazetteer.list[1]);
    EXPECT_EQ(index.named("saint paul"), std::vector<std::uint32_t>{1});
    EXPECT_EQ(index.named("osloa"), std::vector<std::uint32_t>{0});
    // A translation too short, or with a letter the transliteration lacks, is left out.
    EXPECT_TRUE(index.named("os").empty());
    EXPECT_EQ(index.named("oslo"), std::vector<std::uint32_t>{0});
    EXPECT_TRUE(index.named("saint").empty());
    // A beginning counts on the towns' own names only.
    EXPECT_EQ(index.namedBeginning("angeles "), std::vector<std::uint32_t>{2});
    EXPECT_TRUE(index.namedBeginning("y ").empty());
    EXPECT_EQ(index.nearest(45, -93), 1u);
    EXPECT_EQ(index.nearest(60, 11), 0u);
    EXPECT_FALSE(TownIndex::held(TownIndex::build(FixedGazetteer{}, latin)).nearest(0, 0));
}

TEST_F(TownIndexTest, BytesThatAreNoIndexAreRefused) {
    const std::string bytes = TownIndex::build(gazetteer, latin);
    EXPECT_THROW(TownIndex::held(bytes.substr(0, bytes.size() - 1)), BadTownIndex);
    EXPECT_THROW(TownIndex::held(bytes + "x"), BadTownIndex);
    EXPECT_THROW(TownIndex::held("QMTOWNS"), BadTownIndex);
    EXPECT_THROW(TownIndex::held("X" + bytes.substr(1)), BadTownIndex);
    EXPECT_THROW(TownIndex::held(""), BadTownIndex);
}

TEST_F(TownIndexTest, AnIndexIsMadeOnceIntoTheCacheAndAgainWhenTheGazetteerChanges) {
    const fs::path cache = folder / "cache" / "quillmoor" / townIndexFileName;
    const fs::path stale = folder / "stale.index";
    const fs::path broken = folder / "broken.index";
    std::ofstream(broken) << "not an index";
    gazetteer.stampText = "before";
    std::ofstream(stale, std::ios::binary) << TownIndex::build(gazetteer, latin);
    gazetteer.stampText = "after";

    latin.runs.clear();
    EXPECT_EQ(read({broken, stale, folder / "missing.index"}, cache).stamp(), "after");
    EXPECT_FALSE(latin.runs.empty());  // made afresh
    ASSERT_TRUE(fs::exists(cache));
    latin.runs.clear();
    const TownIndex again = read({broken, stale}, cache);
    EXPECT_EQ(again.named("oslo"), std::vector<std::uint32_t>{0});
    EXPECT_TRUE(latin.runs.empty());  // read from the cache
    // The first file of the right stamp is the one read.
    EXPECT_EQ(read({cache}, std::nullopt).stamp(), "after");
    // A cache that cannot be written leaves an index in memory.
    EXPECT_EQ(read({}, fs::path("/dev/null/cache/towns.index")).townCount(), 4u);
}

TEST(TownIndexStoreTest, TheCacheIsTheUsersCacheFolder) {
    const auto environment = [](const std::string& cache, const std::string& home) {
        return [=](const char* name) -> const char* {
            const std::string& value = std::string(name) == "XDG_CACHE_HOME" ? cache : home;
            return value.empty() ? nullptr : value.c_str();
        };
    };
    EXPECT_EQ(cachedTownIndexPath(environment("/c", "/h")), fs::path("/c/quillmoor/towns.index"));
    EXPECT_EQ(cachedTownIndexPath(environment("", "/h")), fs::path("/h/.cache/quillmoor/towns.index"));
    EXPECT_EQ(cachedTownIndexPath(environment("", "")), std::nullopt);
}

}  // namespace
