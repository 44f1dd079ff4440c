#include "platform/content/MediaLimits.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {
namespace {

namespace fs = std::filesystem;

// SVGs are text a few kilobytes long; the whole file is read for its root element.
constexpr std::uintmax_t maxSvgBytes = 4 * 1024 * 1024;

// The first `count` bytes of the file (fewer when it is shorter).
std::string Head(const fs::path& file, std::size_t count) {
    std::ifstream in(file, std::ios::binary);
    // No more than the file holds: an SVG's head is the whole file, allowed megabytes, and zeroing
    // those took milliseconds for every picture.
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    std::string bytes(error ? count : static_cast<std::size_t>(std::min<std::uintmax_t>(count, size)), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::uint32_t LittleEndian(std::string_view bytes, std::size_t at, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = count; i-- > 0;)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

Result<ImageSize> PngSize(std::string_view head) {
    static constexpr std::string_view signature("\x89PNG\r\n\x1a\n", 8);
    if (head.size() < 24 || head.substr(0, 8) != signature || head.substr(12, 4) != "IHDR")
        return Failure{"it is not a PNG file (no PNG header)"};
    return ImageSize{static_cast<int>(std::min<std::uint32_t>(BigEndian32(head, 16), 1u << 30)),
                     static_cast<int>(std::min<std::uint32_t>(BigEndian32(head, 20), 1u << 30))};
}

// A length attribute of the root element in pixels: a number with an optional "px" (other units
// and percentages are not pixels, and the view box decides).
std::optional<double> Length(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        const bool starts = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        std::size_t cursor = at + name.size();
        while (cursor < tag.size() && std::isspace(static_cast<unsigned char>(tag[cursor])))
            ++cursor;
        if (!starts || cursor >= tag.size() || tag[cursor] != '=')
            continue;
        ++cursor;
        while (cursor < tag.size() && std::isspace(static_cast<unsigned char>(tag[cursor])))
            ++cursor;
        if (cursor >= tag.size() || (tag[cursor] != '"' && tag[cursor] != '\''))
            return std::nullopt;
        const char quote = tag[cursor++];
        const std::size_t end = tag.find(quote, cursor);
        if (end == std::string_view::npos)
            return std::nullopt;
        std::string_view value = tag.substr(cursor, end - cursor);
        double number = 0;
        const auto [rest, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        const std::string_view unit(rest, static_cast<std::size_t>(value.data() + value.size() - rest));
        if (error != std::errc() || !(unit.empty() || unit == "px"))
            return std::nullopt;
        return number;
    }
    return std::nullopt;
}

std::optional<std::array<double, 2>> ViewBoxSize(std::string_view tag) {
    const std::size_t at = tag.find("viewBox");
    if (at == std::string_view::npos)
        return std::nullopt;
    const std::size_t open = tag.find_first_of("\"'", at);
    if (open == std::string_view::npos)
        return std::nullopt;
    const std::size_t close = tag.find(tag[open], open + 1);
    if (close == std::string_view::npos)
        return std::nullopt;
    std::string value(tag.substr(open + 1, close - open - 1));
    for (char& c : value)
        if (c == ',')
            c = ' ';
    std::array<double, 4> numbers{};
    const char* cursor = value.data();
    const char* end = value.data() + value.size();
    for (double& number : numbers) {
        while (cursor < end && *cursor == ' ')
            ++cursor;
        const auto [rest, error] = std::from_chars(cursor, end, number);
        if (error != std::errc())
            return std::nullopt;
        cursor = rest;
    }
    return std::array<double, 2>{numbers[2], numbers[3]};
}

Result<ImageSize> SvgSize(std::string_view head) {
    const std::size_t start = head.find("<svg");
    if (start == std::string_view::npos)
        return Failure{"it is not an SVG file (no <svg> element near its start)"};
    const std::size_t end = head.find('>', start);
    if (end == std::string_view::npos)
        return Failure{"it is not an SVG file (the <svg> element does not end)"};
    const std::string_view tag = head.substr(start, end - start);
    std::optional<double> width = Length(tag, "width");
    std::optional<double> height = Length(tag, "height");
    if (!width || !height) {
        const auto box = ViewBoxSize(tag);
        if (!box)
            return Failure{"it declares no size (width and height in pixels, or a viewBox)"};
        width = width.value_or((*box)[0]);
        height = height.value_or((*box)[1]);
    }
    if (!std::isfinite(*width) || !std::isfinite(*height) || *width <= 0 || *height <= 0)
        return Failure{"it declares an empty or negative size"};
    constexpr double cap = 1 << 30;
    return ImageSize{static_cast<int>(std::ceil(std::min(*width, cap))),
                     static_cast<int>(std::ceil(std::min(*height, cap)))};
}

Result<SoundFormat> WavFormat(std::string_view head, std::uintmax_t fileBytes) {
    if (head.size() < 12 || head.substr(0, 4) != "RIFF" || head.substr(8, 4) != "WAVE")
        return Failure{"it is not a WAV file (no RIFF/WAVE header)"};
    int rate = 0, blockAlign = 0, channels = 0;
    std::uint32_t encoding = 0, dataBytes = 0;
    for (std::size_t at = 12; at + 8 <= head.size();) {
        const std::string_view id = head.substr(at, 4);
        const std::uint32_t size = LittleEndian(head, at + 4, 4);
        if (id == "fmt " && at + 8 + 16 <= head.size()) {
            encoding = LittleEndian(head, at + 8, 2);
            channels = static_cast<int>(LittleEndian(head, at + 10, 2));
            rate = static_cast<int>(std::min<std::uint32_t>(LittleEndian(head, at + 12, 4), 1u << 30));
            blockAlign = static_cast<int>(LittleEndian(head, at + 20, 2));
            // WAVE_FORMAT_EXTENSIBLE names the encoding in its sub-format.
            if (encoding == 0xFFFE && size >= 26 && at + 8 + 26 <= head.size())
                encoding = LittleEndian(head, at + 8 + 24, 2);
        } else if (id == "data") {
            dataBytes = size;
            break;
        }
        if (size > head.size())
            break;
        at += 8 + size + (size & 1);
    }
    if (rate <= 0 || blockAlign <= 0 || channels <= 0)
        return Failure{"it has no readable WAV format chunk"};
    const std::uintmax_t bytes = std::min<std::uintmax_t>(dataBytes, fileBytes);
    // Uncompressed samples (PCM, float, A-law, µ-law) fill whole blocks; the compressed ones
    // (ADPCM) hold at most two 4-bit samples a byte, the densest that the decoder reads.
    const bool uncompressed = encoding == 1 || encoding == 3 || encoding == 6 || encoding == 7;
    const double frames =
        uncompressed ? static_cast<double>(bytes) / blockAlign : static_cast<double>(bytes) * 2 / channels;
    return SoundFormat{rate, frames / rate, 0, dataBytes};
}

Result<SoundFormat> OggFormat(std::string_view head) {
    // The Vorbis identification header follows the first Ogg page header.
    const std::size_t at = head.find("\x01vorbis");
    if (head.substr(0, 4) != "OggS" || at == std::string_view::npos || at + 16 > head.size())
        return Failure{"it is not an Ogg Vorbis file"};
    return SoundFormat{static_cast<int>(std::min<std::uint32_t>(LittleEndian(head, at + 12, 4), 1u << 30)),
                       0};
}

} // namespace

Result<ImageSize> MediaLimits::ReadImageSize(const fs::path& file) {
    if (file.extension() == ".png")
        return PngSize(Head(file, 64));
    std::error_code error;
    if (fs::file_size(file, error) > maxSvgBytes || error)
        return Failure{"it is larger than " + std::to_string(maxSvgBytes) + " bytes, or cannot be read"};
    return SvgSize(Head(file, maxSvgBytes));
}

Result<SoundFormat> MediaLimits::ReadSoundFormat(const fs::path& file) {
    std::error_code error;
    const std::uintmax_t bytes = fs::file_size(file, error);
    if (error)
        return Failure{"it cannot be read"};
    const std::string head = Head(file, 4096);
    Result<SoundFormat> format = file.extension() == ".ogg" ? OggFormat(head) : WavFormat(head, bytes);
    if (format)
        format->fileBytes = bytes;
    return format;
}

Result<> MediaLimits::CheckImageSize(ImageSize size) {
    const std::int64_t pixels = std::int64_t(size.width) * size.height;
    if (size.width > maxImageSide || size.height > maxImageSide || pixels > maxImagePixels)
        return Failure{"it declares " + std::to_string(size.width) + " × " + std::to_string(size.height) +
                       " pixels; a sprite may have at most " + std::to_string(maxImageSide) +
                       " on a side and " + std::to_string(maxImagePixels) + " pixels"};
    if (size.width <= 0 || size.height <= 0)
        return Failure{"it declares an empty size"};
    return {};
}

Result<> MediaLimits::CheckSoundFormat(SoundFormat format) {
    if (format.fileBytes > maxSoundBytes)
        return Failure{"it has " + std::to_string(format.fileBytes) + " bytes; a sound may have at most " +
                       std::to_string(maxSoundBytes)};
    if (format.declaredBytes > maxSoundBytes)
        return Failure{"it declares " + std::to_string(format.declaredBytes) +
                       " bytes of samples; a sound may have at most " + std::to_string(maxSoundBytes)};
    if (format.sampleRate > maxSampleRate)
        return Failure{"it declares " + std::to_string(format.sampleRate) +
                       " samples a second; a sound may have at most " + std::to_string(maxSampleRate)};
    if (format.seconds > maxSoundSeconds)
        return Failure{"it lasts " + std::to_string(static_cast<long long>(format.seconds)) +
                       " s; a sound may last at most " + std::to_string(static_cast<int>(maxSoundSeconds)) +
                       " s"};
    return {};
}

Result<ImageSize> MediaLimits::CheckImage(const fs::path& file) {
    Result<ImageSize> size = ReadImageSize(file);
    if (!size)
        return size;
    if (const Result<> within = CheckImageSize(*size); !within)
        return Failure{within.error()};
    return size;
}

Result<SoundFormat> MediaLimits::CheckSound(const fs::path& file) {
    Result<SoundFormat> format = ReadSoundFormat(file);
    if (!format)
        return format;
    if (const Result<> within = CheckSoundFormat(*format); !within)
        return Failure{within.error()};
    return format;
}

} // namespace Platform
