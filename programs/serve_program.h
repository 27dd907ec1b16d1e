// programs/serve_program.h: the `serve` command on this machine: the HTTP
// server of platform/http, the machine's places (the gazetteer of
// libgeonames, ICU's transliteration, the states file of the data folders)
// and the system's time zones.
#pragma once

#include "app/serve/serve_request.h"

struct Settings;

// Serves as `request` asks (app/serve/serve_command.h); the exit status.
int serveOnMachine(const ServeRequest& request, const Settings& settings);
