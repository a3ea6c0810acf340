#pragma once
// The social manager's platform implementation: the generic social interface of the platform,
// used as is for stores without their own (OrbelSocialGooglePlay overrides what Play Games does
// differently). Identifiers here are the store's.
//
// One sign-in at a time: requests that need a sign-in while one is in progress wait for it and
// go out in order when it succeeds; every sign-in result reaches the listeners once. Answers of
// the platform that arrive after this implementation is gone are dropped.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class OrbelSocialBaseImplementation {
  public:
    using Callback = std::function<void(bool)>;

    OrbelSocialBaseImplementation();
    virtual ~OrbelSocialBaseImplementation();
    OrbelSocialBaseImplementation(const OrbelSocialBaseImplementation&) = delete;
    OrbelSocialBaseImplementation& operator=(const OrbelSocialBaseImplementation&) = delete;

    virtual void Initialize() {}
    virtual bool SignOut() { return false; }
    virtual void Authenticate(Callback callback);
    virtual bool IsSignedIn();
    virtual void ReportScore(int64_t score, std::string_view leaderboardIdentifier, Callback callback);
    virtual void UnlockAchievement(std::string_view achievementIdentifier, Callback callback);
    virtual void ShowLeaderboards();
    virtual void ShowLeaderboard(std::string_view /*leaderboardID*/) {}
    virtual void ShowAchievements();
    virtual void ImplementationAwake() {}
    virtual void ImplementationOnEnable() {}
    virtual void ImplementationStart() {}
    virtual void ImplementationUpdate() {}
    virtual void ImplementationOnDisable() {}
    virtual void ImplementationOnDestroy() {}

    // Where sign-in results go besides the caller: the social manager's listeners.
    void SetResultListener(std::function<void(bool)> listener) { resultListener_ = std::move(listener); }
    bool IsSigningIn() const { return signingIn_; }

  protected:
    // Signs in, or joins the sign-in in progress; `then` runs with the result, after every earlier
    // waiter, and before the listeners hear it.
    void SignIn(Callback then);
    // Wraps a platform answer so that it is dropped once this implementation is gone.
    Callback Guarded(Callback callback) const;

  private:
    void Finish(bool result);

    bool signingIn_ = false;
    std::vector<Callback> waiting_;
    std::function<void(bool)> resultListener_;
    std::shared_ptr<int> alive_;  // answers hold a weak copy; expired means this is gone
};

}  // namespace game
