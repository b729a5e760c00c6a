#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <variant>

// What a job on the engine's thread hands back: a value, or the text of its failure as the user
// is to read it (an engine error's description or a KelvorError's message).
template <typename T>
struct WorkResult {
    std::optional<T> value;
    QString error;

    bool ok() const { return value.has_value(); }

    static WorkResult success(T result) { return {std::move(result), {}}; }
    static WorkResult failure(QString message) { return {std::nullopt, std::move(message)}; }
};

// A job that returns nothing but may fail.
using WorkDone = WorkResult<std::monostate>;

inline WorkDone workDone() { return WorkDone::success({}); }
