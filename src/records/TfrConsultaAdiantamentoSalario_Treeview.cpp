#include "records/TfrConsultaAdiantamentoSalario_Treeview.h"

#include "platform/paycontrols/verbas/TFichaIRRFMGR.h"
#include "records/TDadosConsultaAdiantamento.h"
#include "records/TDadosConsultaCompetencia.h"

namespace pm {

namespace {

constexpr int kFichaIRAdiantamento = 2;  // the advance's kind in the IR sheet

}  // namespace

TfrConsultaAdiantamentoSalario_Treeview::TfrConsultaAdiantamentoSalario_Treeview(TComponent* owner)
    : TfrConsulta_Padrao_Calculos_Treeview(owner) {
    SetCaption("Consulta cálculos de adiantamentos salariais");
}

std::unique_ptr<TDadosConsultaCalculo> TfrConsultaAdiantamentoSalario_Treeview::GetDadosConsultaCalculo() {
    return std::make_unique<TDadosConsultaAdiantamento>();
}

std::vector<std::string> TfrConsultaAdiantamentoSalario_Treeview::GetDicionario() {
    return DicionarioVerbas("KPXF_EMP_TVERBAAD", "dmFolhaEmpresaCadastro", "tbVerbaAD", "AD", "BDREFVAD");
}

// The other payments taxed in the advance's month count in its IRRF base; an advance's own line
// counts only when it belongs to an earlier competence and has a base.
void TfrConsultaAdiantamentoSalario_Treeview::AfterCarregaVerbas(int empresa, int colaborador, int competencia,
                                                                 TListBases& bases) {
    TfrConsulta_Padrao_Calculos_Treeview::AfterCarregaVerbas(empresa, colaborador, competencia, bases);
    auto ficha = TFichaIRRFMGR::CreateMgr(Db(), this);
    ficha->Select_Calculo_AdiantamentoSalarial(empresa, colaborador, competencia);
    for (ficha->First(); !ficha->Eof(); ficha->Next()) {
        const bool adiantamento = ficha->GetTIPOCALCFIR() == kFichaIRAdiantamento;
        if (adiantamento && (ficha->GetBASEIRFIR().IsZero() || ficha->GetREFFIR() >= competencia)) continue;
        bases.pAdd(TTipoBaseDetalhe::IRRF, 1, 0, "", TTipoCodVerba::Provento, ficha->GetBASEIRFIR() - ficha->GetVALINSSFIR(), "");
    }
}

}  // namespace pm
