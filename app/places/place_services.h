// app/places/place_services.h: what reading a place needs besides its values.
//
// The program gives the index of the machine's gazetteer, ICU's
// transliteration and the states file of its data folders, each made when it
// is first asked for; tests give a few towns and letters of their own.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "app/places/state_record.h"

class TownIndex;
class Transliteration;
struct Town;

class PlaceServices {
public:
    virtual ~PlaceServices() = default;
    // The towns, by name and by position; safe for many threads at once.
    virtual const TownIndex& towns() const = 0;
    // The town's name in a language ("de", "pt_BR"), empty where the
    // gazetteer's translations have none.
    virtual std::string townNameIn(const Town& town, std::string_view language) const = 0;
    // Any script in Latin letters: town names are folded with it, and place
    // names shown in code page 437 where it lacks a letter.
    virtual const Transliteration& latin() const = 0;
    // The records of the states file, whose postal codes a town query may
    // use ("Duluth, MN"). Throws DeviceError when the file cannot be read.
    virtual std::span<const StateRecord> states() const = 0;
};
