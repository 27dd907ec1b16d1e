// programs/serve_program.h: the `serve` command on this machine: the HTTP
// server of platform/http, the gazetteer of libgeonames, ICU's
// transliteration, the system's time zones and the states file of the
// program's data folder.
#pragma once

#include "app/serve/serve_request.h"

struct Settings;

// Serves as `request` asks (app/serve/serve_command.h); the exit status.
int serveOnMachine(const ServeRequest& request, const Settings& settings);
