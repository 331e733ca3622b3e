/*
 * Builds the local implementation of each service around one shared log, kept in the folder when
 * one is given.
 */
#include "platform/services/Services.hpp"

#include "platform/services/LocalAdMediation.hpp"
#include "platform/services/LocalAnalytics.hpp"
#include "platform/services/LocalAttribution.hpp"
#include "platform/services/LocalGameAnalytics.hpp"
#include "platform/services/LocalReviewClient.hpp"
#include "platform/services/LocalSocialPlatform.hpp"

namespace dr {

// log_ is declared before the services, so it is built before they receive it and destroyed after
// them. They hold its address, so this object must stay where it was made.
Services::Services(std::optional<std::filesystem::path> folder, ServiceSettings settings)
    : settings_(std::move(settings)), log_(folder ? AnalyticsLog(*folder) : AnalyticsLog()),
      social_(std::make_unique<LocalSocialPlatform>(&log_)), ads_(std::make_unique<LocalAdMediation>(&log_)),
      analytics_(std::make_unique<LocalAnalytics>(log_)), gameAnalytics_(std::make_unique<LocalGameAnalytics>(log_)),
      attribution_(std::make_unique<LocalAttribution>(&log_)) {}

Services::~Services() = default;

std::unique_ptr<ReviewClient> Services::createReviewClient() { return std::make_unique<LocalReviewClient>(); }

} // namespace dr
