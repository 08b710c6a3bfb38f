/*
 * Defines the single process-wide record and resets it by assigning a freshly default-built
 * record.
 */
#include "app/shared_state.h"

namespace tarvex {

SharedState gs;

void ResetSharedState() { gs = SharedState{}; }

}  // namespace tarvex
