// app/command/parse_error_words.h: the command line parser's refusals in
// the reader's language.
#pragma once

#include <string>
#include <string_view>

// `refusal`, a message of the option parser ("The following argument was
// not expected: --bogus", "--days: At Most 1 required but received 2"), in
// the reader's language where the catalogues know its form; the values in
// it (options, arguments, counts) are kept as they are. A form the
// catalogues do not know, and every refusal in English, is returned as it
// was given.
std::string readerParseRefusal(std::string_view refusal);
