/*
 * Lets a user keep by hand the IR and INSS amounts of one contributor's service, keyed by company,
 * contributor and service. The constructor binds the edits to their columns, FormCreate ties the
 * container to its DAO, and SetListaObj can start the entry on keys given by the caller.
 * ServicoCalculado is the test shared by two paths: leaving the service edit uses it to warn, and
 * the container's validation uses it to refuse the save. FComecaNoBruto carries the outcome of
 * SetListaObj over to FormShow, which decides where the focus starts.
 */
#include "records/TfrCadFichaIRRFTerc.h"

#include "platform/db/DbContext.h"
#include "platform/paycontrols/autonomo/TCalculoAutonomoMGR.h"
#include "platform/paycontrols/verbas/TFichaIRRFTercMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInteger_VEK.h"
#include "platform/vekcontrols/TListaObj.h"

namespace pm {

TfrCadFichaIRRFTerc::TfrCadFichaIRRFTerc(TComponent* owner) : TfrDigitacao_Padrao_VEK(owner) {
    SetCaption("Cadastro de IR autônomos");
    fcFichaIRRFTerc = Add<TFieldsContainerFolha>("fcFichaIRRFTerc");
    Campo(*fcFichaIRRFTerc, "BDCODEMP", lbCODEMP, "* Empresa:", edCODEMP, "edCODEMP").SetChave().SetObrigatorio();
    edCODEMP->SetPesquisaEmpresas();
    edCODEMP->SetMaxLength(6);
    Campo(*fcFichaIRRFTerc, "BDCODTER", lbCODTER, "* Autônomo:", edCODTER, "edCODTER").SetChave().SetObrigatorio();
    edCODTER->SetPesquisa("TTERCEIROS", "BDCODTER", "BDNOMTER");
    edCODTER->SetMaxLength(9);
    Campo(*fcFichaIRRFTerc, "BDCODSERV", lbCODSERV, "* Serviço:", edCODSERV, "edCODSERV").SetChave().SetObrigatorio();
    edCODSERV->SetPesquisa("KPX_BASE_TSERVTERC", "BDCODSERV", "BDNRDOC");
    // With both edits as masters, the service search depends on the company and the contributor,
    // so these two have to be filled in first.
    edCODSERV->AddMasterEdit(edCODEMP);
    edCODSERV->AddMasterEdit(edCODTER);
    edCODSERV->SetMaxLength(6);
    const struct {
        const char* coluna;
        const char* rotulo;
        // References to the form's own pointers: Campo fills them in as it creates the controls,
        // which is why v.edit can be used right after that call.
        TLabel*& label;
        TEdit_Numerico_Padrao_VEK*& edit;
        const char* nome;
    } valores[] = {
        {"BDBASEIR", "Bruto:", lbBASEIR, edBASEIR, "edBASEIR"},
        {"BDVALORIR", "Valor de IR:", lbVALORIR, edVALORIR, "edVALORIR"},
        {"BDVALORDEP", "Dependente:", lbVALORDEP, edVALORDEP, "edVALORDEP"},
        {"BDBASEINSS", "Base de INSS:", lbBASEINSS, edBASEINSS, "edBASEINSS"},
        {"BDVALORINSS", "Valor de INSS:", lbVALORINSS, edVALORINSS, "edVALORINSS"},
    };
    for (const auto& v : valores) {
        Campo(*fcFichaIRRFTerc, v.coluna, v.label, v.rotulo, v.edit, v.nome);
        v.edit->SetDigitos(9);
        v.edit->SetDecimais(2);
        v.edit->SetAceitaNegativo(false);
    }
    edCODSERV->OnExit = Method(this, &TfrCadFichaIRRFTerc::edCODSERVExit);
    // leaving the field only warns: the save itself must refuse the calculated service
    fcFichaIRRFTerc->OnValidateOK = [this](TObject*, bool& inconsistente) {
        // With a key still missing ServicoCalculado is false, so this handler leaves the flag as
        // it came and adds no message of its own.
        if (!ServicoCalculado()) return;
        DlgInfOk(this, kServicoCalculado);
        if (edCODSERV->CanFocus()) edCODSERV->SetFocus();
        inconsistente = true;
    };
}

void TfrCadFichaIRRFTerc::FormCreate() {
    TfrDigitacao_Padrao_VEK::FormCreate();
    FFichaIRTercDAO = Possui(TFichaIRRFTercMGR::CreateMgr(Servico<DbContext>(), this, true));
    // The DAO has to exist before this step; Possui keeps it with the form, and FFichaIRTercDAO is
    // only a plain pointer to it.
    SetFieldsContainer(*FFichaIRTercDAO, *fcFichaIRRFTerc);
    fcFichaIRRFTerc->SetPrivilegioForm("TfrConsultaFichaIRTerceirosTreeview");
}

void TfrCadFichaIRRFTerc::SetListaObj(const TListaObj& lista) {
    TfrDigitacao_Padrao_VEK::SetListaObj(lista);
    // A list of another length is ignored, and the entry opens with its keys blank.
    if (lista.Count() != 3) return;
    const auto valor = [&](int i) -> int64_t {
        const auto* v = lista.As<TInteger_VEK>(i);
        // A missing item, or one of another type, counts as 0, the same as a key not given.
        return v != nullptr ? v->GetValor() : 0;
    };
    const struct {
        TEdit_Codigo_Search_VEK* edit;
        int64_t codigo;
    } chaves[] = {{edCODEMP, valor(0)}, {edCODTER, valor(1)}, {edCODSERV, valor(2)}};
    // The order matters: the service's description is looked up under the company and contributor
    // set before it. For [3, 15, 0] the company and contributor are filled, the focus ends on the
    // contributor, and the method returns before any row is looked up.
    for (const auto& c : chaves) {
        if (c.codigo <= 0) continue;
        c.edit->SetText(std::to_string(c.codigo));
        c.edit->AtualizaDescricao();
        if (c.edit != edCODEMP && c.edit->CanFocus()) c.edit->SetFocus();
    }
    if (valor(2) <= 0) return;
    // the row of the service, when kept, to be seen and changed from its gross on
    fcFichaIRRFTerc->Localiza();
    // Focus set here may not hold while the form is not yet visible, so FormShow repeats it from
    // this flag.
    FComecaNoBruto = true;
    if (edBASEIR->CanFocus()) edBASEIR->SetFocus();
}

// Shown, the entry goes to its keys; opened on a service, to the gross instead.
void TfrCadFichaIRRFTerc::FormShow() {
    TfrDigitacao_Padrao_VEK::FormShow();
    if (FComecaNoBruto && edBASEIR->CanFocus()) edBASEIR->SetFocus();
}

bool TfrCadFichaIRRFTerc::ServicoCalculado() const {
    // All three keys are needed to identify a calculation, so no query is run on an incomplete
    // entry.
    if (!edCODEMP->ValorInformado() || !edCODTER->ValorInformado() || !edCODSERV->ValorInformado()) return false;
    return TCalculoAutonomoMGR(Servico<DbContext>())
        .Select_Calc(edCODEMP->ValorInteger(), edCODTER->ValorInteger(), edCODSERV->ValorInteger())
        .has_value();
}

void TfrCadFichaIRRFTerc::edCODSERVExit(TObject*) {
    // An exit reported by GetExitAcima goes unchecked, and because it is tested first the query is
    // spared too.
    if (edCODSERV->GetExitAcima() || !ServicoCalculado()) return;
    DlgInfOk(this, kServicoCalculado);
    if (edCODSERV->CanFocus()) edCODSERV->SetFocus();
}

}  // namespace pm
