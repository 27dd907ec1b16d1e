// The index of libgeonames' towns written to the file its one argument
// names, for the data folder of a build or an installation, so that no run
// has to make it (app/places/town_index_store.h).
#include <cstdio>
#include <exception>

#include "app/places/town_index.h"
#include "platform/geonames/geonames_gazetteer.h"
#include "platform/icu/icu_transliteration.h"
#include "platform/output_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: quill_town_index FILE\n", stderr);
        return 64;
    }
    try {
        const GeonamesGazetteer gazetteer;
        const IcuTransliteration latin;
        writeOutputFile(argv[1], TownIndex::build(gazetteer, latin));
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "quill_town_index: %s\n", failure.what());
        return 1;
    }
}
