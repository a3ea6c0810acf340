#pragma once
// The one logger of the process. Messages go to every registered sink; module prefixes
// ("[Physics] ", "[Audio] ") are part of the message text, not of the logger.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

const char* LogLevelName(LogLevel level);

using LogSink = std::function<void(LogLevel, std::string_view)>;

class Log {
  public:
    // Adds a sink and returns its id for RemoveSink. Stderr is a sink like any other.
    static int AddSink(LogSink sink);
    static void RemoveSink(int id);
    static void SetStderrEnabled(bool enabled);
    static void SetMinimumLevel(LogLevel level);
    static void Write(LogLevel level, std::string_view message);
};

template <typename... Args>
void LogDebug(fmt::format_string<Args...> format, Args&&... args) {
    Log::Write(LogLevel::Debug, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
    Log::Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
    Log::Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
    Log::Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

// Collects log lines while alive; tests read what a piece of code reported.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

  private:
    int sinkId_;
    std::vector<std::string> lines_;
};

}  // namespace engine
