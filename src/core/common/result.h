#pragma once

#include <string>
#include <utility>
#include <variant>

namespace quodex {

// A failure that ends the running command, carrying the exact text the user is to see
// (a message of the program, or the system's text with the path it concerns).
struct Failure {
    std::string text;
};

// The value of a core operation that can fail. Exceptions never leave the core; an operation
// that can fail answers one of these instead.
template <typename T>
class [[nodiscard]] Result {
  public:
    Result(T value) : state_(std::move(value)) {}
    Result(Failure failure) : state_(std::move(failure)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T& value() const { return std::get<0>(state_); }
    T& value() { return std::get<0>(state_); }
    T value_or(T fallback) const { return ok() ? value() : fallback; }

    const Failure& failure() const { return std::get<1>(state_); }
    const std::string& error() const { return failure().text; }

  private:
    std::variant<T, Failure> state_;
};

// For operations that answer nothing but success or failure.
struct Done {};
using Status = Result<Done>;

inline Status Succeeded() {
    return Done{};
}

}  // namespace quodex
