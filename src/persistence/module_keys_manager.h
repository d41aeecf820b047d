#pragma once

#include "persistence/module_keys.h"
#include "runtime/cells.h"

namespace zolt {

// Holds the host's configuration for the life of the module.
class ModuleKeysManager : public Notifier<ModuleKeys> {
 public:
  ModuleKeys build() override { return ModuleKeys{}; }
  // Merges the changes in one step, so every watcher sees one change.
  void updateModuleKeys(const ModuleKeysChanges& changes) { setState(state().copyWith(changes)); }
};

inline const NotifierCell<ModuleKeysManager> moduleKeysManager{Lifetime::keepAlive};

}  // namespace zolt
