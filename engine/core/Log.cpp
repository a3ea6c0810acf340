/*
 * Filters each message by level, then writes it to stderr if enabled and passes it to the
 * registered sinks in the order they were added. Settings and sinks live in one static state
 * guarded by a mutex. LogCapture is a sink with the lifetime of an object: it registers on
 * construction and unregisters on destruction.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct SinkEntry {
    int id;
    LogSink sink;
};

struct LogState {
    std::mutex mutex;  // the audio thread may log too
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    bool stderrEnabled = true;
    LogLevel minimum = LogLevel::Info;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

int Log::AddSink(LogSink sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    int id = state.nextId++;
    state.sinks.push_back({id, std::move(sink)});
    return id;
}

// An unknown id removes nothing.
void Log::RemoveSink(int id) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void Log::SetStderrEnabled(bool enabled) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.stderrEnabled = enabled;
}

void Log::SetMinimumLevel(LogLevel level) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.minimum = level;
}

// Sinks run with the mutex held, so a sink must not call back into Log: the mutex is not
// recursive.
void Log::Write(LogLevel level, std::string_view message) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (level < state.minimum) return;
    if (state.stderrEnabled) {
        // The explicit length is needed because a string_view need not end in a null character.
        std::fprintf(stderr, "%s: %.*s\n", LogLevelName(level), static_cast<int>(message.size()),
                     message.data());
    }
    for (auto& entry : state.sinks) entry.sink(level, message);
}

LogCapture::LogCapture() {
    // The sink keeps a pointer to this object, so it must be removed before the object goes away.
    sinkId_ = Log::AddSink([this](LogLevel, std::string_view message) { lines_.emplace_back(message); });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sinkId_);
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

// Counts matching lines, not occurrences: a line holding the text twice adds 1.
int LogCapture::Count(std::string_view text) const {
    int count = 0;
    for (const auto& line : lines_) {
        if (line.find(text) != std::string::npos) ++count;
    }
    return count;
}

}  // namespace engine
