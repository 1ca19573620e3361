/*
 * Gives the game one current set of platform services and a number culture, all reached through
 * static calls. The set starts with scripted services and English numbers; the Install methods and
 * setters swap the parts while callers keep using the same accessors. Poll passes each frame on to
 * the services that need it.
 */
#include "platform/Platform.h"

#include "platform/DesktopVibrationService.h"
#include "platform/HouseAdService.h"
#include "platform/JsonLinesForm.h"
#include "platform/NumberFormat.h"
#include "platform/ScriptedAdService.h"
#include "platform/ScriptedAnalyticsService.h"
#include "platform/ScriptedSocialService.h"
#include "platform/ScriptedUrlService.h"
#include "platform/ScriptedVibrationService.h"
#include "platform/XdgUrlService.h"

namespace rv {

namespace {

struct Services {
    std::unique_ptr<AdService> ads = std::make_unique<ScriptedAdService>();
    std::unique_ptr<AnalyticsService> analytics = std::make_unique<ScriptedAnalyticsService>();
    std::unique_ptr<SocialService> social = std::make_unique<ScriptedSocialService>();
    std::unique_ptr<VibrationService> vibration = std::make_unique<ScriptedVibrationService>();
    std::unique_ptr<UrlService> urls = std::make_unique<ScriptedUrlService>();
    NumberCulture culture = NumberCulture::English();
};

// Built on first use, so the services exist whenever an accessor is called.
Services& Current() {
    static Services services;
    return services;
}

// A null service selects the fallback, so a slot is never left empty and the accessors can
// dereference it unchecked. The fallback cannot be deduced from the arguments, which is why
// callers name both types.
template <class Service, class Fallback>
void Replace(std::unique_ptr<Service>& slot, std::unique_ptr<Service> service) {
    slot = service ? std::move(service) : std::make_unique<Fallback>();
}

}  // namespace

// A reference from a service accessor lasts only until that service is replaced, so fetch it anew
// rather than keep it.
AdService& Platform::Ads() { return *Current().ads; }
AnalyticsService& Platform::Analytics() { return *Current().analytics; }
SocialService& Platform::Social() { return *Current().social; }
VibrationService& Platform::Vibration() { return *Current().vibration; }
UrlService& Platform::Urls() { return *Current().urls; }
// Unlike the services, the culture is assigned in place, so a kept reference shows the new values
// after SetCulture.
const NumberCulture& Platform::Culture() { return Current().culture; }

std::string Platform::FormatN1(float value) { return NumberFormat::FormatN1(value, Culture()); }

void Platform::SetAds(std::unique_ptr<AdService> ads) {
    Replace<AdService, ScriptedAdService>(Current().ads, std::move(ads));
}
void Platform::SetAnalytics(std::unique_ptr<AnalyticsService> analytics) {
    Replace<AnalyticsService, ScriptedAnalyticsService>(Current().analytics, std::move(analytics));
}
void Platform::SetSocial(std::unique_ptr<SocialService> social) {
    Replace<SocialService, ScriptedSocialService>(Current().social, std::move(social));
}
void Platform::SetVibration(std::unique_ptr<VibrationService> vibration) {
    Replace<VibrationService, ScriptedVibrationService>(Current().vibration, std::move(vibration));
}
void Platform::SetUrls(std::unique_ptr<UrlService> urls) {
    Replace<UrlService, ScriptedUrlService>(Current().urls, std::move(urls));
}
void Platform::SetCulture(const NumberCulture& culture) { Current().culture = culture; }

// Leaves the culture as it is and does not call Initialise on the new services. Analytics and
// social each append to their own file in the profile folder.
void Platform::InstallLocalForms(const std::filesystem::path& profileDir) {
    SetAds(std::make_unique<HouseAdService>());
    SetAnalytics(std::make_unique<LocalAnalyticsService>(profileDir));
    SetSocial(std::make_unique<LocalSocialService>(profileDir));
    SetVibration(std::make_unique<DesktopVibrationService>());
    SetUrls(std::make_unique<XdgUrlService>());
}

// Replaces the whole set, so the culture goes back to English too and any state in the old
// services is lost.
void Platform::InstallScriptedForms() { Current() = Services(); }

// Ad callbacks run inside the first call, before social and URLs are polled. It takes real time,
// not game time, because ads go on while the game is paused.
void Platform::Poll(double realDeltaSeconds) {
    Ads().Poll(realDeltaSeconds);
    Social().Poll();
    Urls().Poll();
}

}  // namespace rv
