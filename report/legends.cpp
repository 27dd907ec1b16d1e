#include "report/legends.h"

#include "session/session.h"
#include "platform/number_text.h"

namespace {

constexpr float accuracyWordingSingular = 1;

std::string blanks(std::size_t count) { return std::string(count, ' '); }

}  // namespace

std::string periodLengthsLegend(std::string_view between) {
    return "Major=2 hours" + std::string(between) + "Minor=1 hour";
}

std::string accuracyLegend(const SessionState& session, std::size_t indent) {
    const std::string minutes = numberText(session.location.accuracyMinutes);
    if (session.location.accuracyWording == accuracyWordingSingular) return blanks(indent) + "Accurate within" + minutes + " minute";
    return blanks(indent + 1) + "Accurate within" + minutes + " minutes";
}

std::string markLegend(const SessionState& session, std::size_t gapAfterFullMoon, std::size_t gapAfterNewMoon) {
    std::string line(1, static_cast<char>(session.options.fullMoonSymbol));
    line += " = Full Moon" + blanks(gapAfterFullMoon);
    line += static_cast<char>(session.options.newMoonSymbol);
    line += " = New Moon" + blanks(gapAfterNewMoon);
    line += static_cast<char>(session.options.peakDaySymbol);
    line += " = Peak day";
    return line;
}
