#pragma once

#include "entries/TfrDadosLancamentoMultVincPadrao.h"

namespace pm {

class TTerc_MVincMGR;

// The link dialog of a self-employed contributor's multiple-link entry.
class TfrDadosLancamentoMultVincTer : public TfrDadosLancamentoMultVincPadrao {
public:
    explicit TfrDadosLancamentoMultVincTer(TComponent* owner) : TfrDadosLancamentoMultVincPadrao(owner) {}

    // [company edit, contributor edit, TTerc_MVincMGR], each taken when of its class.
    void SetListaObj(const TListaObj& lista) override;

protected:
    bool TemGerenciador() const override { return entradas_ != nullptr; }
    bool PodeVincular(int empresa, int terceiro, int empVinc, int colVinc, int terVinc, std::string& mensagem) const override;

private:
    TTerc_MVincMGR* entradas_ = nullptr;
};

}  // namespace pm
