#pragma once
// The development environment's component palette: what a unit's Register() puts on which page.
// Only design-time tooling reads it; the running program never registers anything here.

#include "platform/SysUtils.h"

#include <vector>

void RegisterComponents(const String& page, const std::vector<String>& classNames);
// The class names registered on a palette page, in registration order.
std::vector<String> PaletteComponents(const String& page);
