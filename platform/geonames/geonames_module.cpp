// The module of the town gazetteer (libquillmoor-geonames.so): libgeonames
// and GLib are loaded only by a run that looks for a town.
#include "platform/geonames/geonames_gazetteer.h"
#include "platform/loaded_module.h"

QUILLMOOR_MODULE_ENTRY Gazetteer* quillmoor_new_gazetteer() { return new GeonamesGazetteer; }
