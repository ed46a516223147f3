#pragma once
#include <memory>

#include "platform/vekcontrols/TfrRelatorio_Empresa_Padrao.h"

namespace pm {

class TSelecionaFiliais_VEK;

// The company report that may take the company's branches too: spFiliais lists the branches of
// the company typed to tick them (SelecionaFiliais). The screen says when the button is usable.
class TfrRelatorio_Empresa_Padrao_VEK : public TfrRelatorio_Empresa_Padrao {
public:
    explicit TfrRelatorio_Empresa_Padrao_VEK(TComponent* owner);
    ~TfrRelatorio_Empresa_Padrao_VEK() override;

    TSpeedButton* spFiliais;
    TSelecionaFiliais_VEK& SelecionaFiliais() const { return *filiais_; }

private:
    std::unique_ptr<TSelecionaFiliais_VEK> filiais_;
};

}  // namespace pm
