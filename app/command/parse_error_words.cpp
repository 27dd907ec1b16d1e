#include "app/command/parse_error_words.h"

#include <optional>
#include <vector>

#include "platform/reader_language.h"

namespace {

// The forms of the parser's refusals, most particular first, the values in
// {1}, {2} ... as it writes them.
constexpr const char* refusalForms[] = {
    translatable("The following argument was not expected: {1}"),
    translatable("The following arguments were not expected: {1}"),
    translatable("Could not convert: {1} = {2}"),
    translatable("{1}: At Most {2} required but received {3}"),
    translatable("{1}: At least {2} required but received {3}"),
    translatable("{1}: {2} required {3} missing"),
    translatable("{1}: Value {2} not in range {3} to {4}"),
    translatable("{1}: {2} not in {3}"),
    translatable("{1} is required"),
    translatable("{1} requires {2}"),
    translatable("{1} excludes {2}"),
};

// The values of `text` in the holes of `form` ("{1}: {2} not in {3}"), each
// hole as short as the literal after it allows and none empty; nothing when
// the text is not of that form.
std::optional<std::vector<std::string_view>> valuesOf(std::string_view form, std::string_view text) {
    std::vector<std::string_view> literals;
    for (std::size_t from = 0;;) {
        const std::size_t hole = form.find('{', from);
        literals.push_back(form.substr(from, hole == std::string_view::npos ? std::string_view::npos : hole - from));
        if (hole == std::string_view::npos) break;
        from = hole + 3;  // "{N}"
    }
    if (!text.starts_with(literals.front()) || !text.ends_with(literals.back())) return std::nullopt;
    const std::size_t end = text.size() - literals.back().size();
    std::size_t at = literals.front().size();
    if (at > end) return std::nullopt;
    std::vector<std::string_view> values;
    for (std::size_t k = 1; k + 1 < literals.size(); ++k) {
        const std::size_t found = text.find(literals[k], at + 1);
        if (found == std::string_view::npos || found + literals[k].size() > end) return std::nullopt;
        values.push_back(text.substr(at, found - at));
        at = found + literals[k].size();
    }
    if (literals.size() > 1) {
        if (at >= end) return std::nullopt;
        values.push_back(text.substr(at, end - at));
    }
    return values;
}

}  // namespace

std::string readerParseRefusal(std::string_view refusal) {
    if (readerLanguage() == "en") return std::string(refusal);
    for (const char* form : refusalForms) {
        std::optional<std::vector<std::string_view>> values = valuesOf(form, refusal);
        if (!values) continue;
        values->resize(4);  // the forms have up to four values; filledIn leaves the rest unused
        return filledIn(translated(form), {(*values)[0], (*values)[1], (*values)[2], (*values)[3]});
    }
    return std::string(refusal);
}
