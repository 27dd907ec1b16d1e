#include "platform/terminal/noted_destination.h"

namespace {

class NotedDestination final : public PrinterDestination {
public:
    NotedDestination(std::unique_ptr<PrinterDestination> destination, DeliveryNotes& notes, JobNote note)
        : destination_(std::move(destination)), notes_(notes), note_(std::move(note)) {}
    ~NotedDestination() override { close(); }
    NotedDestination(const NotedDestination&) = delete;
    NotedDestination& operator=(const NotedDestination&) = delete;

    void write(std::string_view bytes) override {
        try {
            destination_->write(bytes);
            written_ = true;
            failed_ = false;
        } catch (const DestinationFailure& failure) {
            // What was taken before the failure went to the destination.
            written_ = written_ || failure.resumeAt > 0;
            failed_ = true;
            throw;
        }
    }

    void finish() override {
        destination_->finish();
        addNote();
    }

    // A destination closed after a failed write is given up: the job goes
    // on, if at all, in the one the retry opens.
    void close() override {
        destination_->close();
        if (!failed_) addNote();
        written_ = false;
        failed_ = false;
    }

private:
    void addNote() {
        if (written_) {
            if (std::optional<std::string> line = note_()) notes_.add([line = *line] { return line; });
        }
        written_ = false;
    }

    std::unique_ptr<PrinterDestination> destination_;
    DeliveryNotes& notes_;
    JobNote note_;
    bool written_ = false;
    bool failed_ = false;
};

}  // namespace

std::unique_ptr<PrinterDestination> notedDestination(std::unique_ptr<PrinterDestination> destination,
                                                     DeliveryNotes& notes, JobNote note) {
    return std::make_unique<NotedDestination>(std::move(destination), notes, std::move(note));
}
