/*
 * Takes the screen wake lock for a cell and releases it on disposal.
 */
#include "services/screen_awake.h"

#include <memory>

#include "services/platform_cells.h"

namespace zolt {

bool holdScreenAwake(Ref& ref) {
  std::shared_ptr<ScreenWakeLock> lock;
  try {
    lock = ref.read(screenWakeLock);
    if (!lock) return false;
    lock->setHeld(true);
  } catch (...) {
    return false;
  }
  // Reached only after setHeld(true) returned, so a refused lock is never released.
  ref.onDispose([lock] { lock->setHeld(false); });
  return true;
}

}  // namespace zolt
