#include "programs/serve_program.h"

#include <thread>

#include "app/location.h"
#include "app/serve/serve_command.h"
#include "app/settings_file.h"
#include "app/state_record.h"
#include "platform/geonames/geonames_gazetteer.h"
#include "platform/http/httplib_server.h"
#include "platform/icu/icu_transliteration.h"
#include "platform/record_files.h"
#include "programs/terminal_program.h"

int serveOnMachine(const ServeRequest& request, const Settings& settings) {
    HttplibServer server;
    const GeonamesGazetteer gazetteer;
    const IcuTransliteration latin;
    const ServeBackends backends{
        server,
        gazetteer,
        latin,
        machineTimeZones(),
        [] { return localToday(); },
        [] {
            DirectoryRecordFiles files;
            const auto statesFile = files.open(std::string(statesFileName), stateRecordSize);
            return readStateRecords(*statesFile);
        },
        settings.statePosition,
        std::thread::hardware_concurrency(),
    };
    return runServeCommand(request, backends);
}
