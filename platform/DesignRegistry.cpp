/*
 * Keeps each palette page's class names in one function-local static map, built on first use.
 */
#include "platform/DesignRegistry.h"

#include <map>

namespace {
std::map<String, std::vector<String>>& Palette() {
    static std::map<String, std::vector<String>> palette;
    return palette;
}
} // namespace

void RegisterComponents(const String& page, const std::vector<String>& classNames) {
    // Appends, so a name registered twice appears twice.
    auto& entries = Palette()[page];
    entries.insert(entries.end(), classNames.begin(), classNames.end());
}

std::vector<String> PaletteComponents(const String& page) {
    auto it = Palette().find(page);
    return it == Palette().end() ? std::vector<String>{} : it->second;
}
