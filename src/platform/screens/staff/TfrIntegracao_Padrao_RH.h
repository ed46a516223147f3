#pragma once
#include "platform/vekcontrols/TfrIntegracao_Padrao.h"

namespace pm {

// The file integration of the HR registers (imports and exchanges of people's data): the
// integration screen with the file edit, its open dialog, the message list and the confirm run.
class TfrIntegracao_Padrao_RH : public TfrIntegracao_Padrao {
public:
    explicit TfrIntegracao_Padrao_RH(TComponent* owner);
};

}  // namespace pm
