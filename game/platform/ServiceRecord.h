#pragma once
// What the game asked of the platform services and what the platform did, oldest first: the
// requests the service side received ("SvRelayUnlockAchievement" with its local id) and the
// platform's own steps ("SignIn", "UnlockAchievement" with the store id, "AnalyticsEvent",
// "OpenPage", "RatePrompt", ...). The headless dump lists it as "services"; tests read it.
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace game::platform {

struct ServiceEntry {
    std::string message;
    std::string argument;  // empty when there is none; booleans as "True" / "False"

    bool operator==(const ServiceEntry&) const = default;
};

class ServiceRecord {
  public:
    /// A long session sends thousands of entries (an analytics event per death); the oldest go.
    explicit ServiceRecord(size_t capacity = 1024) : capacity_(capacity == 0 ? 1 : capacity) {}

    void Add(std::string_view message, std::string_view argument = {});
    const std::deque<ServiceEntry>& Entries() const { return entries_; }
    int Count(std::string_view message) const;
    const ServiceEntry* Last() const { return entries_.empty() ? nullptr : &entries_.back(); }
    void Clear() { entries_.clear(); }
    // [{"message": ..., "argument": ...}, ...]
    nlohmann::json ToJson() const;

  private:
    size_t capacity_;
    std::deque<ServiceEntry> entries_;
};

}  // namespace game::platform
