#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/AdService.h"
#include "platform/AnalyticsService.h"
#include "platform/NumberCulture.h"
#include "platform/SocialService.h"
#include "platform/UrlService.h"
#include "platform/VibrationService.h"

namespace rv {

// The one place the game reaches the platform through. A front end installs the forms it
// wants before the first frame; until then (and in unit tests) the scripted forms with their
// default options answer, so nothing ever writes a file or starts a program by accident.
class Platform {
public:
    static AdService& Ads();
    static AnalyticsService& Analytics();
    static SocialService& Social();
    static VibrationService& Vibration();
    static UrlService& Urls();
    static const NumberCulture& Culture();

    // "N1" in the game's culture, as the coin counter shows its thousands.
    static std::string FormatN1(float value);

    // A null service puts the scripted default back.
    static void SetAds(std::unique_ptr<AdService> ads);
    static void SetAnalytics(std::unique_ptr<AnalyticsService> analytics);
    static void SetSocial(std::unique_ptr<SocialService> social);
    static void SetVibration(std::unique_ptr<VibrationService> vibration);
    static void SetUrls(std::unique_ptr<UrlService> urls);
    static void SetCulture(const NumberCulture& culture);

    // The desktop: house ads, analytics and app events written to the profile folder,
    // no vibrator, xdg-open.
    static void InstallLocalForms(const std::filesystem::path& profileDir);
    // Every service scripted with its default options, the culture back to English.
    static void InstallScriptedForms();

    // Once per frame, right after Runtime::Step, with the same real delta: this is where the
    // platform's callbacks reach the game, always in a later frame than the call they answer.
    static void Poll(double realDeltaSeconds);
};

}  // namespace rv
