/*
 * Records a service that a self-employed person renders over a range of months, with its day,
 * value and payment terms. The constructor lays out the fields and hooks the rules as lambdas;
 * FormCreate then makes the manager that the save step writes to. Leaving either competence runs
 * MesBloqueado over the months typed so far, which tells the person of a lock and lets the caller
 * abort. On a save, OnValidateOK checks the value and the day, and BeforeApplyUpdates adds the
 * cost-centre plan to the row.
 */
#include "entries/TfrLancamentoServicoTercPeriodo.h"

#include "entries/TEdit_TomadorNF.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/dao/TemBloqueioDeLancamentos.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/autonomo/TKPX_BASE_TSERV_PERIODOMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

namespace {

// The lock is looked up under the name of this calculation, not under that of the entry form.
constexpr const char* kRecursoCalculoAutonomo = "frCalculoIndividualAutonomo";

}  // namespace

TfrLancamentoServicoTercPeriodo::TfrLancamentoServicoTercPeriodo(TComponent* owner) : TfrDigitacao_Padrao_VEK(owner) {
    SetCaption("Lançamento de serviços por período");
    fcServPeriodo = Add<TFieldsContainerFolha>("fcServPeriodo");
    Campo(*fcServPeriodo, "BDCODEMP", lbCODEMP, "* Empresa:", edCODEMP, "edCODEMP").SetChave().SetObrigatorio();
    edCODEMP->SetPesquisaEmpresas();
    Campo(*fcServPeriodo, "BDCODTER", lbCODTER, "* Autônomo:", edCODTER, "edCODTER").SetChave().SetObrigatorio();
    edCODTER->SetPesquisa("TTERCEIROS", "BDCODTER", "BDNOMTER");
    edCODTER->SetMaxLength(9);
    Campo(*fcServPeriodo, "BDCODSEQ", lbCODSEQ, "Chave:", edCODSEQ, "edCODSEQ").SetChave().SetNovoCodigo();
    // The key is looked up within the company and the self-employed person together.
    edCODSEQ->AddMasterEdit(edCODEMP);
    edCODSEQ->AddMasterEdit(edCODTER);
    edCODSEQ->SetValidaCodigo(false);
    edCODSEQ->SetAceitaZero(false);
    Campo(*fcServPeriodo, "BDREFINI", lbREFINI, "* Competência inicial:", edREFINI, "edREFINI").SetObrigatorio().SetCompetencia();
    Campo(*fcServPeriodo, "BDREFFIM", lbREFFIM, "Competência final:", edREFFIM, "edREFFIM").SetCompetencia();
    // An empty final competence is a valid entry; the lock check then covers the initial month
    // alone.
    edREFFIM->SetAceitaVazio(true);
    edREFINI->OnExit = [this](TObject*) {
        if (edREFINI->GetExitAcima() || edREFINI->GetData_AnoMesBD() == 0) return;
        // Only the initial month is tested here; the rest of the range is tested when the final
        // competence is left.
        if (MesBloqueado(edREFINI->GetData_AnoMesBD(), edREFINI->GetData_AnoMesBD())) Abort();
    };
    edREFFIM->OnExit = [this](TObject*) {
        if (edREFFIM->GetExitAcima()) return;
        const int inicial = edREFINI->GetData_AnoMesBD(), final = edREFFIM->GetData_AnoMesBD();
        // The order is compared only when both months are filled. With 05/2024 to 03/2024 the
        // final one is cleared and the focus goes to the initial one, without reaching the lock
        // check.
        if (final != 0 && inicial != 0 && final < inicial) {
            DlgWarOk(this, "Competência final menor que a competência inicial!");
            edREFFIM->Clear();
            if (edREFINI->CanFocus()) edREFINI->SetFocus();
            return;
        }
        if (inicial != 0 && MesBloqueado(inicial, final == 0 ? inicial : final)) Abort();
    };
    Campo(*fcServPeriodo, "BDDIASERV", lbDIASERV, "* Dia do serviço:", edDIASERV, "edDIASERV").SetObrigatorio();
    edDIASERV->SetDigitos(2);
    edDIASERV->SetDecimais(0);
    edDIASERV->SetAceitaNegativo(false);
    Campo(*fcServPeriodo, "BDDIASPAG", lbDIASPAG, "Dias para pagamento:", edDIASPAG, "edDIASPAG");
    edDIASPAG->SetDigitos(4);
    edDIASPAG->SetDecimais(0);
    edDIASPAG->SetAceitaNegativo(false);
    Campo(*fcServPeriodo, "BDAPENASUTEIS", lbAPENASUTEIS, "", ckAPENASUTEIS, "ckAPENASUTEIS");
    ckAPENASUTEIS->SetCaption("Considerar apenas dias úteis para pagamento");
    Campo(*fcServPeriodo, "BDANTECIPADOMSABFER", lbANTECIPADOMSABFER, "", ckANTECIPADOMSABFER, "ckANTECIPADOMSABFER");
    ckANTECIPADOMSABFER->SetCaption("Antecipa sábados/domingos/feriados");
    Campo(*fcServPeriodo, "BDVALORSERV", lbVALORSERV, "* Valor:", edVALORSERV, "edVALORSERV").SetObrigatorio();
    edVALORSERV->SetDigitos(13);
    edVALORSERV->SetDecimais(2);
    edVALORSERV->SetAceitaNegativo(false);
    Campo(*fcServPeriodo, "BDCODTPCC", lbCODTPCC, "Centro/tomador:", edCODTPCC, "edCODTPCC");
    // The plan is taken at the initial competence, even when the service runs for several months.
    edCODTPCC->SetEmpresa(edCODEMP, edREFINI);
    // Bound without a control and read-only: the person does not type the plan, it is filled in by
    // BeforeApplyUpdates below.
    fcServPeriodo->Add("BDCODCENTRO", nullptr).SetSomenteLeitura();
    Campo(*fcServPeriodo, "BDCODTIPOSERV", lbCODTIPOSERV, "* Tipo de serviço:", edCODTIPOSERV, "edCODTIPOSERV").SetObrigatorio();
    edCODTIPOSERV->SetDigitos(6);
    edCODTIPOSERV->SetDecimais(0);
    Campo(*fcServPeriodo, "BDOBS", lbOBS, "Observação:", edOBS, "edOBS");
    edOBS->SetMaxLength(500);
    fcServPeriodo->OnValidateOK = [this](TObject*, bool& inconsistente) {
        // Zero is refused as well as a negative value. The return keeps the message about the day
        // from following this one.
        if (edVALORSERV->GetValor().Sign() <= 0) {
            DlgWarOk(this, "O valor do serviço deve ser maior que zero!");
            inconsistente = true;
            return;
        }
        // The amount comes in hundredths, so day 15 arrives as 1500 and is divided back to 15; 0
        // and 32 are refused below.
        const int dia = static_cast<int>(edDIASERV->GetValor().ToCents() / 100);
        if (dia < 1 || dia > 31) {
            DlgWarOk(this, "Dia do serviço inválido: informe de 1 a 31.");
            if (edDIASERV->CanFocus()) edDIASERV->SetFocus();
            inconsistente = true;
        }
    };
    // The company's cost-centre plan goes with the row.
    fcServPeriodo->BeforeApplyUpdates = [this](TObject*) {
        const int plano = edCODTPCC->Plano();
        // The lambda reads periodos_ when it runs, not when it is hooked: the pointer is still
        // null in the constructor and is set by FormCreate.
        periodos_->Edit();
        // A plan that is not positive is written as an empty value and not as the number 0.
        periodos_->FN("BDCODCENTRO").SetValue(plano > 0 ? DbValue(plano) : DbValue());
        periodos_->Post();
    };
}

void TfrLancamentoServicoTercPeriodo::FormCreate() {
    TfrDigitacao_Padrao_VEK::FormCreate();
    // Possui keeps the manager with the form; periodos_ is a plain pointer to it.
    periodos_ = Possui(TKPX_BASE_TSERV_PERIODOMGR::CreateMgr(Servico<DbContext>(), this, true));
    SetFieldsContainer(*periodos_, *fcServPeriodo);
    fcServPeriodo->SetSearchWithOwner("TfrConsultaLancamentoServPeriodo", edCODSEQ);
}

void TfrLancamentoServicoTercPeriodo::FormShow() {
    TfrDigitacao_Padrao_VEK::FormShow();
    IniciaEmpresaDaSessao(*edCODEMP);
}

// Tells whether a month from `inicio` to `fim`, both included, is locked for the user, and shows
// the message itself, so callers only have to abort. Without a company the answer is false, since
// there is nothing to look up.
bool TfrLancamentoServicoTercPeriodo::MesBloqueado(int inicio, int fim) {
    if (!edCODEMP->ValorInformado()) return false;
    DbContext& db = Servico<DbContext>();
    // IncMes carries over the year: 11/2023 to 02/2024 tests four months. If `fim` lies before
    // `inicio` the loop does not run and nothing is reported.
    for (TReferencia_VEK mes(inicio); mes.GetAnoMesDB() <= fim; mes.IncMes()) {
        if (!TemBloqueioDeLancamentos(db, static_cast<int>(edCODEMP->ValorInteger()), mes.GetAnoMesDB(), kRecursoCalculoAutonomo,
                                      Host().Usuario().codigo, TTipoBloqueio::Calculo))
            continue;
        DlgInfOk(this, Host().Usuario().nome + ", você não tem permissão para fazer " + Caption() + " para esta data. " +
                           " Verifique o bloqueio de cálculo de autônomos.");
        // The first locked month settles it, so a range with several of them gives one message.
        return true;
    }
    return false;
}

}  // namespace pm
