#include "obligations/monthly/TfrConsultaFGTSDigComparativo.h"

#include "obligations/monthly/TKPXF_EMP_FGTSDIG_TRABMGR.h"
#include "platform/db/DbContext.h"
#include "platform/ui/Dialogs.h"

namespace pm {

TfrConsultaFGTSDigComparativo::TfrConsultaFGTSDigComparativo(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta - ^Comparativo FGTS ^Digital");
    fieldsContainerFgtsDig = Add<TFieldsContainerFolha>("fieldsContainerFgtsDig");
    fieldsContainerFgtsDig->SetPrivilegioForm(kDireito);
    fieldsContainerFgtsDig->AddColuna("BDCODEMP", "Cód. Emp.").SetChave();
    fieldsContainerFgtsDig->AddColuna("BDCNPJEMP", "CNPJ");
    fieldsContainerFgtsDig->AddColuna("BDCODCOL", "Cód. Col.");
    fieldsContainerFgtsDig->AddColuna("BDNOMECOL", "Nome Colaborador");
    fieldsContainerFgtsDig->AddColuna("BDCOMPMMAA", "Comp.");
    fieldsContainerFgtsDig->AddColuna("BDTIPODEP", "Tipo");
    fieldsContainerFgtsDig->AddColuna("BDBASEREMUNTOTAL", "Base FGTS").SetDecimais(2);
    fieldsContainerFgtsDig->AddColuna("BDVALORFGTS", "Valor FGTS").SetDecimais(2);
    fieldsContainerFgtsDig->AddColuna("BDBMULTA40", "Base Multa").SetDecimais(2);
    fieldsContainerFgtsDig->AddColuna("BDMULTA40", "Valor Multa").SetDecimais(2);
    fieldsContainerFgtsDig->AddColuna("BDCOMPREF", "").SetVisivel(false);
    fieldsContainerFgtsDig->SetGrid(grGrid_Padrao_VEK);
    SetExclusao(TExclusaoConsulta::Registro);
    spExcluir->OnClick = Method(this, &TfrConsultaFGTSDigComparativo::spExcluirClick);
}

TDAOFactory* TfrConsultaFGTSDigComparativo::SetDAOFactory() {
    FDAO = Possui(TKPXF_EMP_FGTSDIG_TRABMGR::CreateMgr(Servico<DbContext>(), this, false));
    return FDAO;
}

void TfrConsultaFGTSDigComparativo::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    FDAO->SelectConsulta();
    RefreshGrid();
}

void TfrConsultaFGTSDigComparativo::spExcluirClick(TObject*) {
    const int registro = grGrid_Padrao_VEK->RegistroAtual();
    if (registro < 0) return;
    PosicionaDAO(registro);
    const TChaveFGTSDigTrab chave = FDAO->ChaveAtual();
    if (DlgConfSimNao(this, "Deseja realmente excluir o registro do colaborador " + std::to_string(chave.colaborador) +
                                " - " + FDAO->FN("BDNOMECOL").AsString() + " da competência " +
                                FDAO->FN("BDCOMPMMAA").AsString() + " (" + chave.tipo + ")?",
                      TMsgDlgBtn::mbNo) != mrYes)
        return;
    try {
        FDAO->ExcluirItens(chave);
    } catch (...) {
        FDAO->SelectConsulta();
        RefreshGrid();
        throw;
    }
    FDAO->SelectConsulta();
    RefreshGrid();
}

}  // namespace pm
