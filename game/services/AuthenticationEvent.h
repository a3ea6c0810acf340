#pragma once
// A list of listeners told of every sign-in result (and of sign-out, as false). A listener that
// is removed, even while the event is being raised, is not called again; owners remove
// theirs when they go, so no result ever reaches a destroyed receiver.
#include <functional>
#include <utility>
#include <vector>

namespace game {

class AuthenticationEvent {
  public:
    using Listener = std::function<void(bool)>;
    using Token = int;

    Token Subscribe(Listener listener) {
        const Token token = next_++;
        listeners_.emplace_back(token, std::move(listener));
        return token;
    }
    void Unsubscribe(Token token) {
        std::erase_if(listeners_, [token](const auto& entry) { return entry.first == token; });
    }
    void Raise(bool value) {
        const auto snapshot = listeners_;
        for (const auto& [token, listener] : snapshot) {
            if (Subscribed(token)) listener(value);
        }
    }
    bool Subscribed(Token token) const {
        for (const auto& entry : listeners_)
            if (entry.first == token) return true;
        return false;
    }
    size_t Count() const { return listeners_.size(); }
    void Clear() { listeners_.clear(); }

  private:
    std::vector<std::pair<Token, Listener>> listeners_;
    Token next_ = 1;
};

}  // namespace game
