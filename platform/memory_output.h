// platform/memory_output.h: an output held in memory, whole, for a body that
// is sent once it is made.
#pragma once

#include <memory>
#include <string>

#include "platform/output_sink.h"

class MemoryOutput final : public OutputSink {
public:
    MemoryOutput();
    ~MemoryOutput() override;
    MemoryOutput(const MemoryOutput&) = delete;
    MemoryOutput& operator=(const MemoryOutput&) = delete;

    void write(std::string_view bytes) override;
    std::ostream& stream() override;
    // Always empty: there is no file.
    const std::string& temporaryPath() const override;

    // The bytes written so far.
    const std::string& bytes() const;
    // The bytes written, moved out; the output is empty after it.
    std::string take();

private:
    struct Held;
    std::unique_ptr<Held> held_;
};
