#include "platform/memory_output.h"

#include <streambuf>

// The bytes and the stream onto them.
struct MemoryOutput::Held final : std::streambuf {
    std::string bytes;
    std::string noPath;
    std::ostream out{this};

    int_type overflow(int_type c) override {
        if (c != traits_type::eof()) bytes.push_back(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }

    std::streamsize xsputn(const char* data, std::streamsize count) override {
        bytes.append(data, static_cast<std::size_t>(count));
        return count;
    }
};

MemoryOutput::MemoryOutput() : held_(std::make_unique<Held>()) {}

MemoryOutput::~MemoryOutput() = default;

void MemoryOutput::write(std::string_view bytes) { held_->bytes.append(bytes); }

std::ostream& MemoryOutput::stream() { return held_->out; }

const std::string& MemoryOutput::temporaryPath() const { return held_->noPath; }

const std::string& MemoryOutput::bytes() const { return held_->bytes; }

std::string MemoryOutput::take() {
    std::string taken = std::move(held_->bytes);
    held_->bytes.clear();
    return taken;
}
