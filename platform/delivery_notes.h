// platform/delivery_notes.h: what became of the printer runs the user cannot
// see come out (a file, a PDF, a job handed to a print server), told after
// the program.
#pragma once

#include <functional>
#include <string>
#include <vector>

class DeliveryNotes {
public:
    // A note's line, worked out when the notes are told: a print server
    // knows a job's fate only some time after it was handed over.
    using Note = std::function<std::string()>;

    // `printedWork` names what a printer run prints ("tables", "order form").
    explicit DeliveryNotes(std::string printedWork) : printedWork_(std::move(printedWork)) {}

    const std::string& printedWork() const { return printedWork_; }

    // Adds the note of one finished printer run.
    void add(Note note) { notes_.push_back(std::move(note)); }

    // Remembers that a printer run found no printer while none was chosen,
    // so that the user is told how to choose one.
    void noteNoPrinterChosen() { noPrinterChosen_ = true; }

    // The lines of every note added since the last call, in the order the
    // runs ended, then the hint on choosing a printer if one is due; each is
    // told once.
    std::vector<std::string> takeLines();

private:
    std::string printedWork_;
    std::vector<Note> notes_;
    bool noPrinterChosen_ = false;
};
