#pragma once

#include "persistence/module_keys.h"
#include "persistence/module_keys_manager.h"
#include "runtime/cells.h"
#include "theme/color_theme.h"

namespace zolt {

// The module's colours, rebuilt whenever the host's "colors" object changes, and only then.
inline const ComputedCell<ColorTheme> colorThemeNotifier{
    [](Ref& ref) { return ColorTheme::fromHost(ref.watch(moduleKeysManager.select(&ModuleKeys::colorTheme))); },
    Lifetime::keepAlive};

}  // namespace zolt
