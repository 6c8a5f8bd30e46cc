#include "Catalogue.h"

#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// No catalogue of the game comes near it; a larger file is not one.
constexpr off_t largestCatalogue = 16 * 1024 * 1024;

constexpr std::uint32_t magic = 0x950412de;
constexpr std::uint32_t swappedMagic = 0xde120495;

// The whole of a regular file, read without waiting on a FIFO or a device; nothing otherwise.
std::optional<std::string> regularFileBytes(const std::string& path) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    struct stat info;
    std::optional<std::string> bytes;
    if (fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) &&
        info.st_size <= largestCatalogue) {
        std::string read(static_cast<std::size_t>(info.st_size), '\0');
        std::size_t got = 0;
        while (got < read.size()) {
            const ssize_t part = ::read(descriptor, read.data() + got, read.size() - got);
            if (part <= 0)
                break;
            got += static_cast<std::size_t>(part);
        }
        if (got == read.size())
            bytes = std::move(read);
    }
    close(descriptor);
    return bytes;
}

// A catalogue's bytes read as its words, in the byte order its magic number says.
class CatalogueBytes {
  public:
    explicit CatalogueBytes(const std::string& bytes) : bytes(bytes) {
        swapped = bytes.size() >= 4 && raw(0) == swappedMagic;
    }

    std::uint64_t size() const { return bytes.size(); }
    // The word at `offset`, which the caller has checked lies inside.
    std::uint32_t word(std::uint64_t offset) const {
        const std::uint32_t value = raw(offset);
        return swapped ? __builtin_bswap32(value) : value;
    }
    // Whether `count` entries of `width` bytes from `offset` lie inside.
    bool holds(std::uint64_t offset, std::uint64_t count, std::uint64_t width) const {
        return offset <= size() && count * width <= size() - offset;
    }
    // Whether each of the `count` (length, offset) pairs of the table at `table` names a string
    // inside, ended by its NUL.
    bool stringsHold(std::uint64_t table, std::uint64_t count) const {
        if (!holds(table, count, 8))
            return false;
        for (std::uint64_t i = 0; i < count; ++i) {
            const std::uint64_t length = word(table + 8 * i);
            const std::uint64_t at = word(table + 8 * i + 4);
            if (!holds(at, length + 1, 1) || bytes[at + length] != '\0')
                return false;
        }
        return true;
    }

  private:
    std::uint32_t raw(std::uint64_t offset) const {
        std::uint32_t value;
        std::memcpy(&value, bytes.data() + offset, sizeof value);
        return value;
    }

    const std::string& bytes;
    bool swapped = false;
};

} // namespace

bool catalogueHolds(const std::string& path) {
    const std::optional<std::string> bytes = regularFileBytes(path);
    if (!bytes || bytes->size() < 28)
        return false;
    const CatalogueBytes file(*bytes);
    // Revision 0 is what msgfmt writes for messages without system-dependent parts, as all of
    // the game's are.
    if (file.word(0) != magic || file.word(4) != 0)
        return false;
    const std::uint64_t count = file.word(8);
    const std::uint64_t hashSize = file.word(20);
    const std::uint64_t hashTable = file.word(24);
    if (!file.stringsHold(file.word(12), count) || !file.stringsHold(file.word(16), count) ||
        !file.holds(hashTable, hashSize, 4))
        return false;
    // Each slot of the hash table is empty or names a message by its number plus one.
    for (std::uint64_t slot = 0; slot < hashSize; ++slot)
        if (file.word(hashTable + 4 * slot) > count)
            return false;
    return true;
}

namespace {

// The argument one conversion takes: the length modifier and the kind of its conversion.
std::optional<std::string> kindOf(const char*& at) {
    std::string kind;
    static const char* const modifiers[] = {"hh", "h", "ll", "l", "L", "q", "j", "z", "Z", "t"};
    for (const char* modifier : modifiers)
        if (std::strncmp(at, modifier, std::strlen(modifier)) == 0) {
            kind = modifier;
            at += std::strlen(modifier);
            break;
        }
    const char conversion = *at;
    if (conversion == '\0')
        return std::nullopt;
    ++at;
    if (std::strchr("di", conversion))
        return kind + "d";
    if (std::strchr("ouxX", conversion))
        return kind + "u";
    if (std::strchr("eEfFgGaA", conversion))
        return kind + "f";
    if (std::strchr("csp", conversion))
        return kind + conversion;
    return std::nullopt;
}

// A run of digits followed by '$': the argument's number; 0 (and `at` unmoved) otherwise.
int argumentNumber(const char*& at) {
    const char* digits = at;
    int number = 0;
    while (*digits >= '0' && *digits <= '9' && number < 1000)
        number = number * 10 + (*digits++ - '0');
    if (number == 0 || *digits != '$')
        return 0;
    at = digits + 1;
    return number;
}

// The arguments of one pattern by their number; filled in as conversions are met.
class Arguments {
  public:
    // Takes the argument `number` (0: the next one) as `kind`; false when it was another kind.
    bool take(int number, const std::string& kind) {
        if (number == 0) {
            unnumbered = true;
            number = ++last;
        } else {
            numbered = true;
        }
        auto [found, added] = kinds.emplace(number, kind);
        return added || found->second == kind;
    }
    // A width or precision written '*' or '*n$'.
    bool takeStar(const char*& at) {
        if (*at != '*')
            return true;
        ++at;
        return take(argumentNumber(at), "d");
    }
    std::optional<std::vector<std::string>> inOrder() const {
        std::vector<std::string> inOrder;
        for (const auto& [number, kind] : kinds) {
            if (number != static_cast<int>(inOrder.size()) + 1)
                return std::nullopt;
            inOrder.push_back(kind);
        }
        // printf reads either every argument by number or none.
        if (numbered && unnumbered)
            return std::nullopt;
        return inOrder;
    }

  private:
    std::map<int, std::string> kinds;
    int last = 0;
    bool numbered = false, unnumbered = false;
};

} // namespace

std::optional<std::vector<std::string>> conversionsOf(const char* pattern) {
    Arguments arguments;
    for (const char* at = pattern; *at != '\0';) {
        if (*at++ != '%')
            continue;
        if (*at == '%') {
            ++at;
            continue;
        }
        const int number = argumentNumber(at);
        while (*at != '\0' && std::strchr("-+ #0'I", *at))
            ++at;
        if (!arguments.takeStar(at))
            return std::nullopt;
        while (*at >= '0' && *at <= '9')
            ++at;
        if (*at == '.') {
            ++at;
            if (!arguments.takeStar(at))
                return std::nullopt;
            while (*at >= '0' && *at <= '9')
                ++at;
        }
        const std::optional<std::string> kind = kindOf(at);
        if (!kind || !arguments.take(number, *kind))
            return std::nullopt;
    }
    return arguments.inOrder();
}
