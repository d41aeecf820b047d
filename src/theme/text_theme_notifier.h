#pragma once

#include "persistence/module_keys.h"
#include "persistence/module_keys_manager.h"
#include "runtime/cells.h"
#include "theme/text_theme.h"

namespace zolt {

// The module's text styles, rebuilt whenever the host's "text_styles" object changes, and only then.
inline const ComputedCell<TextTheme> textThemeNotifier{
    [](Ref& ref) { return TextTheme::fromHost(ref.watch(moduleKeysManager.select(&ModuleKeys::textTheme))); },
    Lifetime::keepAlive};

}  // namespace zolt
