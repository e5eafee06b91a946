#pragma once

#include <string>
#include <utility>
#include <variant>

namespace paloma {

// Why a registry store operation failed, in words fit for an operator.
struct StoreError {
    std::string message;
};

// Marks an operation that succeeded without a result.
struct StoreDone {};

// The outcome of a store operation: a value or a StoreError.
template <typename T>
class StoreResult {
public:
    StoreResult(T value) : state_(std::move(value)) {}
    StoreResult(StoreError error) : state_(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(state_); }
    explicit operator bool() const { return ok(); }

    T& value() { return std::get<T>(state_); }
    const T& value() const { return std::get<T>(state_); }
    const std::string& error() const { return std::get<StoreError>(state_).message; }

private:
    std::variant<T, StoreError> state_;
};

}  // namespace paloma
