#include "frame/verbas/TfrConfiguracaoVerbasReembolso.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

TfrConfiguracaoVerbasReembolso::TfrConfiguracaoVerbasReembolso(TComponent* owner) : TfrCadastro_Padrao_VEK(owner) {
    SetCaption("Configuração de verbas para reembolso");
    ContainerFolha = Add<TFieldsContainerFolha>("ContainerFolha");
    Campo(*ContainerFolha, "BDCODEMP", lbCODEMP, "* Empresa:", edCODEMP, "edCODEMP").SetChave();
    edCODEMP->SetPesquisaEmpresas();
    // Company 0 is no company: the record's key is checked here, not by the company register.
    edCODEMP->SetValidaCodigo(false);
    edCODEMP->SetAceitaZero(true);
    edCODEMP->OnExit = Method(this, &TfrConfiguracaoVerbasReembolso::edCODEMPExit);
    lbEmpresaPadrao = Add<TLabel>("lbEmpresaPadrao");
    lbEmpresaPadrao->SetCaption("Empresa 0 = Configuração padrão para empresas que não tem configuração específica");
    struct Verba {
        const char* coluna;
        TLabel** label;
        const char* legenda;
        TEdit_Codigo_Search_VEK** edit;
        const char* nome;
    };
    const Verba verbas[] = {
        {"BDVERBAREEMBOLSOTITULAR", &lbVERBAREEMBOLSOTITULAR, "Titular:", &edVERBAREEMBOLSOTITULAR, "edVERBAREEMBOLSOTITULAR"},
        {"BDVERBAREEMBOLSOTITULARRRA", &lbVERBAREEMBOLSOTITULARRRA, "Titular anos anteriores:", &edVERBAREEMBOLSOTITULARRRA,
         "edVERBAREEMBOLSOTITULARRRA"},
        {"BDVERBAREEMBOLSODEPENDENTE", &lbVERBAREEMBOLSODEPENDENTE, "Dependentes:", &edVERBAREEMBOLSODEPENDENTE,
         "edVERBAREEMBOLSODEPENDENTE"},
        {"BDVERBAREEMBOLSODEPENDENTERRA", &lbVERBAREEMBOLSODEPENDENTERRA, "Dependentes anos anteriores:",
         &edVERBAREEMBOLSODEPENDENTERRA, "edVERBAREEMBOLSODEPENDENTERRA"},
    };
    for (const Verba& v : verbas) {
        Campo(*ContainerFolha, v.coluna, *v.label, v.legenda, *v.edit, v.nome);
        (*v.edit)->SetPesquisa("KPX_BASE_TVERBAS", "BDCODVER", "BDDESCVER");
        (*v.edit)->SetMaxLength(6);
        (*v.edit)->SetAceitaZero(true);
        (*v.edit)->SetHint("|F11 - Selecionar, Ctrl + F11 - Tira seleção");
    }
}

void TfrConfiguracaoVerbasReembolso::FormCreate() {
    TfrCadastro_Padrao_VEK::FormCreate();
    // A new row's BDORDEM is 0: the table's default gives it.
    configuracoes_ = Possui(TKPXF_EMP_CONFVERBAS_REEMBOLSOMGR::CreateMgr(Servico<DbContext>(), this, true));
    SetFieldsContainer(*configuracoes_, *ContainerFolha);
    ContainerFolha->SetSearch("TfrConsultaVerbasReembolso");
}

// A company other than 0 must be registered.
void TfrConfiguracaoVerbasReembolso::edCODEMPExit(TObject*) {
    if (edCODEMP->GetExitAcima() || edCODEMP->ValorInteger() == 0 || !edCODEMP->Descricao().empty()) return;
    DlgWarOk(this, "Empresa não cadastrada!");
    edCODEMP->SetInconsistente(true);
    Abort();
}

}  // namespace pm
