// app/command/town_list.h: the towns of the `places` command written out as
// text, CSV or JSON, all UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gazetteer.h"

// A heading line in the reader's language, then a line a town: name, state, country, position
// ("46.78N 92.11W", to the hundredth of a degree), zone and population
// (with thousands separated by commas), in columns two blanks apart; lines
// end with LF. Columns are as wide as their longest text in characters.
std::string townListText(const std::vector<Town>& towns);

// A header line, then a line a town: name, state, country, country_code,
// latitude, longitude (decimal degrees, north and east positive, as the
// gazetteer gives them), zone, population; lines end with CR LF and fields
// are quoted as the day records' CSV quotes them (report/csv_field.h).
std::string townListCsv(const std::vector<Town>& towns);

// {"query": QUERY, "towns": [{"name", "state", "country", "country_code",
// "latitude", "longitude", "zone", "population"}, ...]}, indented by two
// blanks, ended by a line end; a town without a state has null for it.
std::string townListJson(std::string_view query, const std::vector<Town>& towns);
