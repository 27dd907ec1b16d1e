// app/places/town_name_folding.h: a town's name or a query as the towns are
// compared: in Latin letters without accents ("Zürich" is "zurich",
// "Москва" is "moskva"), in lower case, with points and apostrophes left
// out ("D.C." is "dc"), any other run of signs one blank ("Saint-Paul" is
// "saint paul"), and the short forms of St., Ste., Ft., Mt. and Pt. written
// out ("St. Paul" is "saint paul", "Ft. Worth" "fort worth", "Mt. Vernon"
// "mount vernon", "Pt. Pleasant" "point pleasant").
#pragma once

#include <string>
#include <string_view>

class Transliteration;

// Printable ASCII folded as above, without the transliteration.
std::string foldedAsciiName(std::string_view ascii);

// UTF-8 folded as above; `latin` is asked only for text beyond ASCII.
std::string foldedTownName(std::string_view utf8, const Transliteration& latin);
