#include "game/presentation/utility/ExpandOnStart.h"

#include "engine/core/GameObject.h"

namespace Brackenfold::Utility {

void ExpandOnStart::OnEnable() {
    if (resetExpand) Initialize();
    StartRoutine(ExpandRoutine());
}

engine::Routine ExpandOnStart::ExpandRoutine() {
    resetExpand = contractDelay < 0.0f;
    co_await engine::WaitForSeconds(expandDelay);
    Display(true, [this] {
        if (contractDelay > 0.0f) StartRoutine(ContractRoutine());
    });
}

engine::Routine ExpandOnStart::ContractRoutine() {
    co_await engine::WaitForSeconds(contractDelay);
    Display(false, [this] { gameObject()->SetActive(false); });
}

}  // namespace Brackenfold::Utility
