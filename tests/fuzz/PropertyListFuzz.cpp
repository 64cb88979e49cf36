// Property lists from the package and from downloaded packs: any text reads or fails cleanly, and
// what reads writes back to a list that reads as the same value.
#include "FuzzSupport.h"

#include <string_view>

#include "engine/platform/PropertyList.h"

CORVANE_FUZZ_TARGET("property_list")
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::Value root = engine::readPropertyList(text);
    if (root.isNull()) return 0;
    const std::string written = engine::writePropertyList(root);
    const engine::Value again = engine::readPropertyList(written);
    fuzz::check(!again.isNull(), "a written list reads");
    fuzz::check(engine::writePropertyList(again) == written, "a list read back writes the same");
    return 0;
}
