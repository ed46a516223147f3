#pragma once

#include "entries/TfrDadosLancamentoMultVincPadrao.h"

namespace pm {

class TRHF_COLCON_MVINCMGR;

// The link dialog of an employee's multiple-link entry.
class TfrDadosLancamentoMultVincCol : public TfrDadosLancamentoMultVincPadrao {
public:
    explicit TfrDadosLancamentoMultVincCol(TComponent* owner) : TfrDadosLancamentoMultVincPadrao(owner) {}

    // [company edit, employee edit, TRHF_COLCON_MVINCMGR], each taken when of its class.
    void SetListaObj(const TListaObj& lista) override;

protected:
    bool TemGerenciador() const override { return entradas_ != nullptr; }
    bool PodeVincular(int empresa, int colaborador, int empVinc, int colVinc, int terVinc,
                      std::string& mensagem) const override;

private:
    TRHF_COLCON_MVINCMGR* entradas_ = nullptr;
};

}  // namespace pm
