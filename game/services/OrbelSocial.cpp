/*
 * Turns the game's own achievement and leaderboard ids into store ids and hands the requests to
 * the platform implementation in m_impl. Creation fills the catalogue and starts the
 * implementation, and the engine's frame callbacks are then forwarded to it until OnDestroy drops
 * it. A sign-in result comes back to the waiting callers first, then through the result listener
 * to OnAuthenticationChanged. m_impl is null on a duplicate and after OnDestroy, so the forwarding
 * methods test it before use.
 */
#include "game/services/OrbelSocial.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/platform/PlatformServices.h"
#include "game/services/OrbelSocialGooglePlay.h"

namespace game {

namespace {

// The first entry wins when two share a local id. The pointer goes into the vector itself, so it
// must be used before the map changes.
const OrbelSocialIdentifier* FindEntry(const std::vector<OrbelSocialIdentifier>& map,
                                       std::string_view localId) {
    for (const OrbelSocialIdentifier& entry : map)
        if (entry.localIdentifier == localId) return &entry;
    return nullptr;
}

std::vector<std::string> StoreIds(const std::vector<OrbelSocialIdentifier>& map) {
    std::vector<std::string> ids;
    for (const OrbelSocialIdentifier& entry : map) ids.push_back(entry.googleIdentifier);
    return ids;
}

}  // namespace

void OrbelSocial::Describe(engine::TypeBuilder<OrbelSocial>& t) {
    t.Field("leaderboards", &OrbelSocial::leaderboards);
    t.Field("achievements", &OrbelSocial::achievements);
}

void OrbelSocial::OnSingletonCreate() {
    // Catalogue and listener come before Initialize because that call may begin an automatic
    // sign-in. An answer given at once would otherwise find no listener, and
    // OnAuthenticationChanged would stay silent.
    platform::Platform().Games().SetCatalogue(StoreIds(achievements), StoreIds(leaderboards));
    m_impl = std::make_unique<OrbelSocialGooglePlay>(OnAuthenticationChanged);
    m_impl->SetResultListener([](bool result) { OnAuthenticationChanged.Raise(result); });
    m_impl->Initialize();
    m_impl->ImplementationAwake();
}

void OrbelSocial::OnEnable() {
    if (m_impl) m_impl->ImplementationOnEnable();
}

void OrbelSocial::OnFirstFrame() {
    // Again, for a manager whose map was set after it was made (in code rather than content).
    platform::Platform().Games().SetCatalogue(StoreIds(achievements), StoreIds(leaderboards));
    if (m_impl) m_impl->ImplementationStart();
}

void OrbelSocial::OnUpdate() {
    if (m_impl) m_impl->ImplementationUpdate();
}

void OrbelSocial::OnDisable() {
    if (m_impl) m_impl->ImplementationOnDisable();
}

void OrbelSocial::OnDestroy() {
    if (!m_impl) return;
    m_impl->ImplementationOnDestroy();
    // This also expires the handle that guarded answers hold, which is how late ones come to be
    // dropped.
    m_impl.reset();
}

void OrbelSocial::Authenticate(Callback callback) {
    if (!m_impl) return;
    // The listeners hear the result from the implementation, after this caller.
    m_impl->Authenticate(std::move(callback));
}

bool OrbelSocial::IsSignedIn() const {
    return m_impl && m_impl->IsSignedIn();
}

// For a score of 83470 on bestTime_level1-1, the googleIdentifier of that map entry is what gets
// logged and submitted. The callback may never run: the implementation drops it when the player is
// not signed in and no sign-in succeeds.
void OrbelSocial::ReportScore(int64_t score, std::string_view leaderboardIdentifier, Callback callback) {
    const std::string storeId = GetStoreSpecificLeaderboardID(leaderboardIdentifier);
    engine::LogInfo("[OrbelSocial] reporting score with storeid: {}", storeId);
    if (m_impl) m_impl->ReportScore(score, storeId, std::move(callback));
}

void OrbelSocial::UnlockAchievement(std::string_view achievementIdentifier, Callback callback) {
    const std::string storeId = GetStoreSpecificAchievementID(achievementIdentifier);
    engine::LogInfo("[OrbelSocial] reporting achievement with storeid: {}", storeId);
    if (m_impl) m_impl->UnlockAchievement(storeId, std::move(callback));
}

void OrbelSocial::SignOut() {
    // The base implementation's SignOut returns false, so nothing is raised; the Google Play one
    // returns true and the listeners hear false.
    if (m_impl && m_impl->SignOut()) OnAuthenticationChanged.Raise(false);
}

void OrbelSocial::ShowAchievements() {
    if (m_impl) m_impl->ShowAchievements();
}

void OrbelSocial::ShowLeaderboards() {
    if (m_impl) m_impl->ShowLeaderboards();
}

void OrbelSocial::ShowLeaderboard(std::string_view localID) {
    if (m_impl) m_impl->ShowLeaderboard(GetStoreSpecificLeaderboardID(localID));
}

std::string OrbelSocial::GetStoreSpecificLeaderboardID(std::string_view localId) const {
    if (const OrbelSocialIdentifier* entry = FindEntry(leaderboards, localId)) return entry->googleIdentifier;
    engine::LogError("[OrbelSocial] No leaderboard found with localId: {}", localId);
    return {};
}

std::string OrbelSocial::GetStoreSpecificAchievementID(std::string_view localId) const {
    if (const OrbelSocialIdentifier* entry = FindEntry(achievements, localId)) return entry->googleIdentifier;
    engine::LogError("[OrbelSocial] No achievement found with localId: {}", localId);
    return {};
}

}  // namespace game
