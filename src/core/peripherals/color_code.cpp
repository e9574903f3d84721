/*
 * Converts colours between typed decimal fields, RGB triples and HTML codes. Formatting masks each
 * component to 8 bits, while parsing cuts the digits into pairs and stops at the first bad one, so
 * a failure names the leftmost faulty part.
 */
#include "peripherals/color_code.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace quodex {
namespace {

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

Result<int> HexPart(const std::string& part) {
    // strtol would read an empty part as 0, so a code that is too short has to be refused here.
    if (part.empty())
        return Failure{"'' is not a valid integer value"};
    for (char c : part)
        if (!IsHexDigit(c))
            return Failure{"'" + part + "' is not a valid integer value"};
    return static_cast<int>(std::strtol(part.c_str(), nullptr, 16));
}

}  // namespace

int ColorFieldValue(const std::string& text) {
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // An overflowing number sets errno and reads 0; a negative one passes and is masked, so -1
    // gives 255.
    if (text.empty() || !end || *end != '\0' || errno != 0)
        return 0;
    return static_cast<int>(value & 0xFF);
}

std::string HtmlColorCode(const RgbColor& color) {
    char code[8];
    std::snprintf(code, sizeof code, "#%02X%02X%02X", color.red & 0xFF, color.green & 0xFF,
                  color.blue & 0xFF);
    return code;
}

Result<RgbColor> ParseHtmlColorCode(const std::string& code) {
    std::string digits;
    for (char c : code)
        if (c != '#')
            digits += c;
    // Digits after the sixth are ignored, and a lone last digit counts by itself: "#12345" has
    // blue 5.
    const auto part = [&digits](std::size_t from) {
        return from < digits.size() ? digits.substr(from, 2) : std::string();
    };
    Result<int> red = HexPart(part(0));
    if (!red)
        return red.failure();
    Result<int> green = HexPart(part(2));
    if (!green)
        return green.failure();
    Result<int> blue = HexPart(part(4));
    if (!blue)
        return blue.failure();
    return RgbColor{red.value(), green.value(), blue.value()};
}

}  // namespace quodex
