#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/vekcontrols/TfrProcesso_Empresa_Padrao_VEK.h"

namespace pm {

class TEdit_Date_Padrao_VEK;
class TIndSefip;
class TIndividualizaFGTSMGR;

// "Individualização Sefip": each worker's FGTS of the competence from the stored payrolls to his
// FGTS sheet, for the companies chosen; refused from 03/2024 (FGTS Digital). A company whose
// entries are locked for the competence is skipped and named at the end.
class TfrProcessoIndividualizacaoSEFIP : public TfrProcesso_Empresa_Padrao_VEK {
public:
    explicit TfrProcessoIndividualizacaoSEFIP(TComponent* owner);
    ~TfrProcessoIndividualizacaoSEFIP() override;

    TLabel* lbReferencia;
    TEdit_Date_Padrao_VEK* edReferencia;

protected:
    void FormCreate() override;
    bool ExecutaBaixaTarefa() override { return true; }
    TDateTime_VEK DataBaixaTarefa() override;
    bool PodeIniciarProcesso() override;
    void InicioProcesso() override;
    void CreateDAO() override;
    void SelectProcesso() override;
    void Processo() override;
    void FimProcesso() override;

private:
    bool Bloqueada(int empresa, bool comMensagem);
    std::unique_ptr<TIndividualizaFGTSMGR> FDAOIndSefip;
    std::unique_ptr<TIndSefip> FIndSefip;
    std::vector<int> bloqueadas_;
    bool concluido_ = false;
};

}  // namespace pm
