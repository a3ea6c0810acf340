#pragma once
// The "services" section of content/project.json: where the maker's services live and how the
// desktop stands in for the phone. Each key can be overridden on the command line
// (--setting services.KEY=VALUE), which is how tests point the game at a loopback server.
//
//   "services": {"consentHost": "", "privacyPolicyUrl": "https://...", "moreGamesHost": "https://...",
//                "storePageUrl": "https://play.google.com/store/apps/details?id=",
//                "applicationId": "...", "analyticsKey": "", "isTV": false, "signInMode": "accept"}
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game::platform {

enum class SignInMode { Accept, Decline, NeverAnswer };

struct ServicesSettings {
    /// Scheme and host of the consent web service ("https://consent.example.org"); the path
    /// "/isgdpr" is added. Empty: no request is made and the check fails at once, as offline.
    std::string consentHost;
    std::string privacyPolicyUrl;
    /// Scheme and host of the maker's web site; the more-games page is its "/games/".
    std::string moreGamesHost;
    /// The store page address, followed by the application id.
    std::string storePageUrl;
    std::string applicationId;
    /// The analytics service's application key for this store.
    std::string analyticsKey;
    /// Desktop only: play as a TV box would.
    bool isTV = false;
    /// Desktop only: how the local sign-in answers (accept in play; decline or never for tests).
    SignInMode signInMode = SignInMode::Accept;
    /// Desktop only: the system language to report; empty asks the system.
    std::string locale;

    // Reads the section, then applies overrides of the form ("services.consentHost", "http://...");
    // overrides of other sections are ignored. Unknown keys and bad values are logged and skipped.
    static ServicesSettings Load(const nlohmann::json& section,
                                 const std::vector<std::pair<std::string, std::string>>& overrides);
};

}  // namespace game::platform
