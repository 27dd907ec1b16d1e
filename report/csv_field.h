// report/csv_field.h: one field of a line of comma-separated values.
#pragma once

#include <string>
#include <string_view>

// Appends `field` to `line` as RFC 4180 writes it: quoted, with its quotes
// doubled, when it holds a comma, a quote or a line break; as it is
// otherwise.
void appendCsvField(std::string& line, std::string_view field);
