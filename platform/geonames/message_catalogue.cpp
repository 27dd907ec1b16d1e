#include "platform/geonames/message_catalogue.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace {

constexpr std::uint32_t catalogueMagic = 0x950412deU;
constexpr std::uint32_t swappedMagic = 0xde120495U;

// A catalogue's bytes with its words read in the byte order it was written in.
class CatalogueBytes {
public:
    CatalogueBytes(std::string bytes, bool swapped) : bytes_(std::move(bytes)), swapped_(swapped) {}

    std::optional<std::uint32_t> word(std::uint64_t at) const {
        if (at + 4 > bytes_.size()) return std::nullopt;
        std::uint32_t value = 0;
        for (int k = 0; k < 4; ++k) {
            const auto byte = static_cast<std::uint8_t>(bytes_[static_cast<std::size_t>(at) + static_cast<std::size_t>(k)]);
            value |= static_cast<std::uint32_t>(byte) << (swapped_ ? 8 * (3 - k) : 8 * k);
        }
        return value;
    }
    // The text of table entry `k` of the table at `table`: its length, then its offset.
    std::optional<std::string> text(std::uint32_t table, std::uint32_t k) const {
        const std::uint64_t entry = static_cast<std::uint64_t>(table) + 8ULL * k;
        const std::optional<std::uint32_t> length = word(entry);
        const std::optional<std::uint32_t> offset = word(entry + 4);
        if (!length || !offset || static_cast<std::uint64_t>(*offset) + *length > bytes_.size()) return std::nullopt;
        return bytes_.substr(*offset, *length);
    }

private:
    std::string bytes_;
    bool swapped_;
};

}  // namespace

std::optional<std::vector<CatalogueMessage>> readMessageCatalogue(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad() || bytes.size() < 20) return std::nullopt;
    const CatalogueBytes little(bytes, false);
    const std::uint32_t magic = *little.word(0);
    if (magic != catalogueMagic && magic != swappedMagic) return std::nullopt;
    const CatalogueBytes catalogue(std::move(bytes), magic == swappedMagic);
    const std::uint32_t count = *catalogue.word(8);
    const std::uint32_t originals = *catalogue.word(12);
    const std::uint32_t translations = *catalogue.word(16);
    std::vector<CatalogueMessage> messages;
    for (std::uint32_t k = 0; k < count; ++k) {
        std::optional<std::string> original = catalogue.text(originals, k);
        std::optional<std::string> translation = catalogue.text(translations, k);
        if (!original || !translation) return std::nullopt;
        messages.push_back({std::move(*original), std::move(*translation)});
    }
    return messages;
}
