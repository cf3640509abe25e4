/*
 * Holds the process-wide font registry, which GetInstance creates on first use and Destroy
 * deletes, and fills it from a parsed fonts.xml tree. LoadXml builds one ImageFont per font
 * element, loading its description at once, and keys it by id; FindFont looks fonts up and reports
 * ids it does not have.
 */
#include "graphics/font_registry.h"

#include <vector>

#include "app/missing_names.h"
#include "app/xml_reader.h"

namespace {
std::unique_ptr<TFontRegistry> gFontRegistry;
} // namespace

TFontRegistry* TFontRegistry::GetInstance() {
    if (!gFontRegistry) {
        gFontRegistry.reset(new TFontRegistry());
    }
    return gFontRegistry.get();
}

void TFontRegistry::Destroy(TFontRegistry* registry) {
    // Any pointer other than the current registry, including one already destroyed, is ignored.
    if (registry == nullptr || registry != gFontRegistry.get()) {
        return;
    }
    registry->mFonts.clear();
    gFontRegistry.reset();
}

void TFontRegistry::LoadXml(const TiXmlElement* root) {
    TXmlRootWalk walk;
    std::vector<TiXmlElement*> fonts;
    CollectXmlChildrenUpTo(root, "font", kMostFonts, "fonts.xml", fonts);
    for (const TiXmlElement* element : fonts) {
        std::string name = ReadXmlString(element, "name", "");
        std::string id = ReadXmlString(element, "id", "");
        // Each font loads its description here, during LoadXml.
        auto font = std::make_unique<ImageFont>(name);
        // A font whose description failed (its load logged why) is registered all the same: it measures 0
        // and draws nothing.
        mFonts[id] = std::move(font);
    }
}

ImageFont* TFontRegistry::FindFont(const std::string& id) const {
    auto found = mFonts.find(id);
    if (found == mFonts.end()) {
        // The unknown id is reported before null is returned, so callers must check for null.
        ReportMissingName("font", id);
        return nullptr;
    }
    return found->second.get();
}
