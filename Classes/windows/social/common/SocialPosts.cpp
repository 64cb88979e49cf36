/*
 * Puts together the texts for the social networks from localized strings, package revisions and
 * online settings. A tweet takes two steps: tweetMessage fills in the fields of the localized
 * text, and socialTweet appends the short link and the tags to a finished message.
 */
#include "windows/social/common/SocialPosts.h"

#include "core/tables/packages/ManagerPackages.h"
#include "core/tables/texts/Localization.h"
#include "core/utils/Text.h"
#include "interface/common/UIStyle.h"
#include "online/settings/FileKeys.h"

namespace {

constexpr const char* kAppName = "Corvane";
constexpr const char* kPlatformTag = "Android";

// A package never downloaded counts as the first revision.
std::string revision(const char* package)
{
    std::string stored = ManagerPackages::sharedManager().fetchPackageRevision(package);
    return stored.empty() ? "0.0" : stored;
}

// The search resumes behind the inserted value, so a value that itself contains the field is not
// expanded again and the loop ends. The field must not be empty, as an empty one matches at every
// position.
void replaceAll(std::string& text, const std::string& field, const std::string& value)
{
    for (size_t at = text.find(field); at != std::string::npos;
         at = text.find(field, at + value.size()))
        text.replace(at, field.size(), value);
}

} // namespace

std::string openGraphObjectPage(const std::string& kind, const std::string& name)
{
    // The two revisions share one path segment: "1.2" for c_generic and nothing stored for
    // c_locale give "1.2-0.0".
    return utils::stringWithFormat("%s/acp/index.php/socialfb/view/%s/%s-%s/%s/%s?dsto=socialfb",
                                   online::socialPagesHost().c_str(), kind.c_str(),
                                   revision("c_generic").c_str(), revision("c_locale").c_str(),
                                   getAppLocale().c_str(), name.c_str());
}

std::string socialTweet(const std::string& message)
{
    const std::string tag = std::string(" #") + kPlatformTag;
    return utils::stringWithFormat("%s %s%s #vantor", message.c_str(),
                                   online::socialShortLink().c_str(), tag.c_str());
}

std::string tweetMessage(const char* key, const char* field, const std::string& value)
{
    // The caller's field is filled first, so an "{app_name}" inside its value is replaced as well.
    std::string message = text(key, "twitter_post");
    replaceAll(message, field, value);
    replaceAll(message, "{app_name}", kAppName);
    return message;
}
