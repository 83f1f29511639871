#include "core/validation.h"

namespace tavo {

void CopyPagesToSettings(GlobalRecord&, const ActionsPageValues&, const AdvancedPageValues&) {}

bool ValidateSettings(GlobalRecord& G, const ActionsPageValues& actions,
                      const AdvancedPageValues& advanced, MessageLog&, const ConfirmCallback&) {
  CopyPagesToSettings(G, actions, advanced);
  return true;
}

}  // namespace tavo
