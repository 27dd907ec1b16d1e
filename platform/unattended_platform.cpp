#include "platform/unattended_platform.h"

#include "platform/device_error.h"

int AnsweringKeyboard::waitForKey() {
    UnattendedQuestion question;
    for (int row = 1; row <= TextScreen::rows; ++row) question.screenRows.push_back(screen_.rowText(row));
    for (const KnownQuestion& known : questions_)
        for (const std::string& row : question.screenRows)
            if (row.find(known.prompt) != std::string::npos) return static_cast<unsigned char>(known.answer);
    throw question;
}

void CollectingPrinter::send(std::string_view bytes) {
    bytes_.append(bytes);
    if (afterSend) afterSend();
}

void NoHandOver::handOverTo(const std::string& programName) { throw DeviceError{fileNotFound, programName}; }

UnattendedPlatform::UnattendedPlatform(CalendarDate date, std::vector<KnownQuestion> questions)
    : keyboard_(std::move(questions), screen_), date_(date) {}
