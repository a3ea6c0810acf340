/*
 * Keeps a bounded log in a deque: new entries join at the back, the oldest leave at the front, and
 * counting and export scan what remains.
 */
#include "game/platform/ServiceRecord.h"

#include <algorithm>

namespace game::platform {

// Room is made before the push, so with a capacity of at least 1 the size stays within it.
void ServiceRecord::Add(std::string_view message, std::string_view argument) {
    while (entries_.size() >= capacity_) entries_.pop_front();
    entries_.push_back({std::string(message), std::string(argument)});
}

int ServiceRecord::Count(std::string_view message) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [&](const ServiceEntry& e) { return e.message == message; }));
}

nlohmann::json ServiceRecord::ToJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const ServiceEntry& e : entries_) list.push_back({{"message", e.message}, {"argument", e.argument}});
    return list;
}

}  // namespace game::platform
