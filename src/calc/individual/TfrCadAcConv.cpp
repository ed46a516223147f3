#include "calc/individual/TfrCadAcConv.h"

#include "platform/paycontrols/verbas/TKPX_EMP_TACCONVMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInteger_VEK.h"

namespace pm {

TfrCadAcConv::TfrCadAcConv(TComponent* owner) : TfrCadastro_Padrao_VEK(owner) {
    SetCaption("Cadastro de acordos/convenções coletivas (ADC)");
    ContainerFolha = Add<TFieldsContainerFolha>("ContainerFolha");
    Campo(*ContainerFolha, "BDCODEMP", lbCODEMP, "* Empresa:", edCODEMP, "edCODEMP").SetChave();
    edCODEMP->SetPesquisaEmpresas();
    Campo(*ContainerFolha, "BDCODACCONV", lbCODACCONV, "* ADC:", edCODACCONV, "edCODACCONV").SetChave().SetNovoCodigo();
    edCODACCONV->SetMaxLength(4);
    edCODACCONV->SetAceitaZero(false);
    Campo(*ContainerFolha, "BDDESCACCONV", lbDESCACCONV, "* Descrição:", edDESCACCONV, "edDESCACCONV").SetObrigatorio();
    edDESCACCONV->SetMaxLength(100);
    Campo(*ContainerFolha, "BDTIPOFC", lbTIPOFC, "Motivo da complementar:", edTIPOFC, "edTIPOFC");
    edTIPOFC->SetMaxLength(2);
    edTIPOFC->SetAceitaVazio(true);
    Campo(*ContainerFolha, "BDCODTPACCONV", lbCODTPACCONV, "Tipo do acordo:", edCODTPACCONV, "edCODTPACCONV");
    edCODTPACCONV->SetMaxLength(2);
    edCODTPACCONV->SetAceitaVazio(true);
    edCODTPACCONV->SetHint("Tipo do instrumento (eSocial tpAcConv) | 5 - F- Outras verbas de natureza salarial ou não salarial "
                           "devidas após o desligamento");
    Campo(*ContainerFolha, "BDDTACCONV", lbDTACCONV, "Data do acordo:", edDTACCONV, "edDTACCONV");
    Campo(*ContainerFolha, "BDDTEFACCONV", lbDTEFACCONV, "Data de efeito:", edDTEFACCONV, "edDTEFACCONV");
    Campo(*ContainerFolha, "BDDTEFACCONVFIM", lbDTEFACCONVFIM, "Fim do efeito:", edDTEFACCONVFIM, "edDTEFACCONVFIM");
    Campo(*ContainerFolha, "BDPAGAMENTO", lbPAGAMENTO, "Tipo de pagamento:", edPAGAMENTO, "edPAGAMENTO");
    edPAGAMENTO->SetMaxLength(1);
    edPAGAMENTO->SetAceitaVazio(true);
    edPAGAMENTO->SetAceitaZero(true);
    edPAGAMENTO->SetHint("1 e 2 - Na folha normal da competência de pagamento / 3 - Na data de pagamento");
    Campo(*ContainerFolha, "BDCOMPETENCIA", lbCOMPETENCIA, "Competência de pagamento (AAAAMM):", edCOMPETENCIA, "edCOMPETENCIA");
    edCOMPETENCIA->SetMaxLength(6);
    edCOMPETENCIA->SetAceitaVazio(true);
    edCOMPETENCIA->SetAceitaZero(true);
    Campo(*ContainerFolha, "BDCOMPACCONV", lbCOMPACCONV, "Data de pagamento:", edCOMPACCONV, "edCOMPACCONV");
    Campo(*ContainerFolha, "BDDTPGTOBRICONV", lbDTPGTOBRICONV, "Pagamento das obrigações:", edDTPGTOBRICONV, "edDTPGTOBRICONV");
    for (TEdit_Date_Padrao_VEK* d : {edDTACCONV, edDTEFACCONV, edDTEFACCONVFIM, edCOMPACCONV, edDTPGTOBRICONV}) d->SetAceitaVazio(true);
    Campo(*ContainerFolha, "BDTIPOPROCESSO", lbTIPOPROCESSO, "Tipo de processo:", edTIPOPROCESSO, "edTIPOPROCESSO");
    edTIPOPROCESSO->SetMaxLength(1);
    edTIPOPROCESSO->SetAceitaVazio(true);
    edTIPOPROCESSO->SetAceitaZero(true);
    edTIPOPROCESSO->SetHint("0 - Nenhum / 1 - Administrativo / 2 - Judicial");
    Campo(*ContainerFolha, "BDNUMPROCESSO", lbNUMPROCESSO, "Número do processo:", edNUMPROCESSO, "edNUMPROCESSO");
    edNUMPROCESSO->SetMaxLength(21);
    Campo(*ContainerFolha, "BDDESCRRA", lbDESCRRA, "Descrição RRA:", edDESCRRA, "edDESCRRA");
    edDESCRRA->SetMaxLength(50);
    Campo(*ContainerFolha, "BDTOTALDESPJDC", lbTOTALDESPJDC, "Total despesas judiciais:", edTOTALDESPJDC, "edTOTALDESPJDC")
        .SetDecimais(2);
}

void TfrCadAcConv::FormCreate() {
    TfrCadastro_Padrao_VEK::FormCreate();
    acordos_ = Possui(TKPX_EMP_TACCONVMGR::CreateMgr(Servico<DbContext>(), this, true));
    SetFieldsContainer(*acordos_, *ContainerFolha);
    // what a complement still needs is told, the register is saved as typed
    ContainerFolha->AfterConfirmation = [this](TObject*) {
        const std::string falta = TKPX_EMP_TACCONVMGR::CreateMgr(Servico<DbContext>(), nullptr)
                                      ->fValidacaoADC(edCODEMP->Valor(), edCODACCONV->Valor(), -1);
        if (!falta.empty())
            DlgWarOk(this, "Para o cálculo da folha complementar ainda falta informar: " + falta + ".");
    };
}

// (company edit, ADC edit, 1): the ADC of the calculation, shown for completing.
void TfrCadAcConv::SetListaObj(const TListaObj& lista) {
    TfrCadastro_Padrao_VEK::SetListaObj(lista);
    if (lista.Count() < 2) return;
    const auto* empresa = lista.As<TEdit_Codigo_Padrao>(0);
    const auto* acordo = lista.As<TEdit_Codigo_Padrao>(1);
    if (empresa == nullptr || !empresa->ValorInformado()) return;
    edCODEMP->SetText(empresa->Valor());
    if (acordo == nullptr || !acordo->ValorInformado()) return;
    edCODACCONV->SetText(acordo->Valor());
    ContainerFolha->Localiza();
    if (edDESCACCONV->CanFocus()) edDESCACCONV->SetFocus();
}

}  // namespace pm
