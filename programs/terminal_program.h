// programs/terminal_program.h: a program of this system on the real terminal,
// from start to exit status.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/system_date.h"

struct SessionState;
struct Platform;
struct Settings;
class PlaceServices;
class TimeZoneDatabase;

// The user's settings file (app/settings_file.h), read with the machine's
// time-zone database before the terminal is taken. None when they could be
// read (no file is no settings); otherwise the status to end with, 78, once
// the one line naming the file, the line and the fault is on standard error.
std::optional<int> readUserSettings(Settings& settings);

// Takes the terminal, runs `start` (which leaves only by EndProgram or a
// hand-over), gives the terminal back, tells on standard error where the
// printer runs that the user could not see went (`printedWork` names what
// they printed), and returns the exit status: EndProgram's, 1 when there is
// no terminal the program can draw on (without any, the line says how to
// get tables without one: quillmoor table), 70 on a failure nobody foresaw.
int runOnTerminal(const std::string& printedWork, const std::function<void(SessionState&, Platform&)>& start);

// Today's date on this machine's clock, as the interactive program reads it.
CalendarDate localToday();

// The machine's time-zone database (the system's tzdata), for the whole program.
const TimeZoneDatabase& machineTimeZones();

// The machine's towns (libgeonames), transliteration (ICU) and the states
// file of the program's data folders, each made when it is first asked for.
const PlaceServices& machinePlaces();
