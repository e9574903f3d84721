/*
 * Converts between text and byte vectors one byte at a time, so embedded zero bytes survive in
 * both directions.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quodex::testing {

inline std::vector<std::uint8_t> Bytes(std::string_view text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

inline std::string Text(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace quodex::testing
