#include "interrupts.h"

namespace tavo_r {
namespace {

void CheckInterrupt(void*) { R_CheckUserInterrupt(); }

}  // namespace

// R_CheckUserInterrupt jumps out of the caller on an interrupt; run at top
// level, the jump ends there and only tells that it happened.
bool InterruptPending() { return R_ToplevelExec(CheckInterrupt, nullptr) == FALSE; }

}  // namespace tavo_r
