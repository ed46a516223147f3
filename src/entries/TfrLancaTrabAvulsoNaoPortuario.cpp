/*
 * Edits one record of casual workers' bases and contributions, keyed by company, competence and a
 * code, through a fields container bound to a data manager. The own-company checkbox steers the
 * rest: it decides whether a service taker is required, whether its lotação is checked before
 * saving, which columns are emptied on saving and whether an eSocial event is generated
 * afterwards. The constructor builds the fields and hooks; FormCreate then creates the manager and
 * binds it, and the hooks rely on that manager.
 */
#include "entries/TfrLancaTrabAvulsoNaoPortuario.h"

#include "entries/TEdit_TomadorNF.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/notas/TKPX_EMP_TTRABAVULSOMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols2/TEventosTabelaTomador.h"

namespace pm {

TfrLancaTrabAvulsoNaoPortuario::TfrLancaTrabAvulsoNaoPortuario(TComponent* owner) : TfrDigitacao_Padrao_VEK(owner) {
    SetCaption("Lançamento de trabalhadores avulsos não portuários");
    fcTrabAvulso = Add<TFieldsContainerFolha>("fcTrabAvulso");
    Campo(*fcTrabAvulso, "BDCODEMP", lbCODEMP, "* Empresa:", edCODEMP, "edCODEMP").SetChave().SetObrigatorio();
    edCODEMP->SetPesquisaEmpresas();
    Campo(*fcTrabAvulso, "BDREF", lbREF, "Competência:", edREF, "edREF").SetChave().SetCompetencia();
    edREF->SetAceitaVazio(false);
    Campo(*fcTrabAvulso, "BDCHAVE", lbChave, "Chave:", edChave, "edChave").SetChave().SetNovoCodigo();
    edChave->SetMaxLength(6);
    // The code depends on the company typed, so the company edit has to exist before it is made
    // the master here.
    edChave->AddMasterEdit(edCODEMP);
    edChave->SetValidaCodigo(false);
    edChave->SetAceitaZero(false);
    Campo(*fcTrabAvulso, "BDPROPRIAEMPRESA", lbPropriaEmpresa, "Própria empresa: ", ckPropriaEmpresa, "ckPropriaEmpresa");
    Campo(*fcTrabAvulso, "BDCODTPCC", lbCODTPCC, "* Tomador:", edCODTPCC, "edCODTPCC").SetObrigatorio();
    // The taker's edit works with both the company and the competence, which is why those two
    // fields are built earlier.
    edCODTPCC->SetEmpresa(edCODEMP, edREF);
    gbRemuneracao = Add<TGroupBox>("gbRemuneracao");
    gbRemuneracao->SetCaption("Total base de cálculo sobre remuneração");
    gbAposentadoria = Add<TGroupBox>("gbAposentadoria");
    gbAposentadoria->SetCaption(
        "Total base de cálculo da contribuição adicional para o financiamento dos benefícios de aposentadoria especial");
    struct Valor {
        const char* coluna;
        TLabel** label;
        const char* legenda;
        TEdit_Numerico_Padrao_VEK** edit;
        const char* nome;
        TWinControl* grupo;
    };
    // Labels and edits go in by address because Campo fills those members only in the loop below.
    // The group boxes go in by value, so both must be created before this table.
    const Valor valores[] = {
        {"BDCONTPATRONAL", &lbContrPatronal, "Contribuição patronal:", &edContrPatronal, "edContrPatronal", gbRemuneracao},
        {"BDCONTPATRONAL13", &lbContrPatronal13, "Contribuição patronal 13º:", &edContrPatronal13, "edContrPatronal13",
         gbRemuneracao},
        {"BDFGTS", &lbFGTS, "FGTS:", &edFGTS, "edFGTS", gbRemuneracao},
        {"BDAPOS15ANOS", &lbApos15Anos, "Após 15 anos:", &edApos15Anos, "edApos15Anos", gbAposentadoria},
        {"BDAPOS20ANOS", &lbApos20Anos, "Após 20 anos:", &edApos20Anos, "edApos20Anos", gbAposentadoria},
        {"BDAPOS25ANOS", &lbApos25Anos, "Após 25 anos:", &edApos25Anos, "edApos25Anos", gbAposentadoria},
        {"BDTOTALCONTRDESC", &lbTotalContrDesc, "Total da contribuição descontada dos trabalhadores:", &edTotalContrDesc,
         "edTotalContrDesc", nullptr},
    };
    for (const Valor& v : valores) {
        // The group of the last row is null: the total of contributions withheld belongs to
        // neither box. Each amount takes the same limits: 8 digits, 2 decimals, no negatives.
        Campo(*fcTrabAvulso, v.coluna, *v.label, v.legenda, *v.edit, v.nome, v.grupo);
        (*v.edit)->SetDigitos(8);
        (*v.edit)->SetDecimais(2);
        (*v.edit)->SetAceitaNegativo(false);
    }
    Inconsistencias = Add<TInconsistencias_VEK>("Inconsistencias");
    // The taker's state has to follow the checkbox however it changes: by a click, by a stored
    // record being loaded or by a new one being started. Without the last two, the previous
    // record's state would stay on screen.
    ckPropriaEmpresa->OnClick = [this](TObject*) { AplicaPropriaEmpresa(); };
    fcTrabAvulso->AfterLoadFields = [this](TObject*) { AplicaPropriaEmpresa(); };
    fcTrabAvulso->AfterInsert = [this](TObject*) { AplicaPropriaEmpresa(); };
    fcTrabAvulso->OnValidateOK = Method(this, &TfrLancaTrabAvulsoNaoPortuario::fcTrabAvulsoValidateOK);
    fcTrabAvulso->BeforeApplyUpdates = Method(this, &TfrLancaTrabAvulsoNaoPortuario::fcTrabAvulsoBeforeApplyUpdates);
    fcTrabAvulso->AfterConfirmation = Method(this, &TfrLancaTrabAvulsoNaoPortuario::fcTrabAvulsoAfterConfirmation);
}

void TfrLancaTrabAvulsoNaoPortuario::FormCreate() {
    TfrDigitacao_Padrao_VEK::FormCreate();
    avulsos_ = Possui(TKPX_EMP_TTRABAVULSOMGR::CreateMgr(Servico<DbContext>(), this, true));
    SetFieldsContainer(*avulsos_, *fcTrabAvulso);
    fcTrabAvulso->SetSearch("TfrConsultaLancaTrabAvulsoNaoPortuario");
    fcTrabAvulso->SetSearchMaster("TfrConsultaEmpresas");
}

// Work for the company itself has no service taker.
void TfrLancaTrabAvulsoNaoPortuario::AplicaPropriaEmpresa() {
    const bool propria = ckPropriaEmpresa->Checked();
    lbCODTPCC->SetEnabled(!propria);
    edCODTPCC->SetEnabled(!propria);
    // The required flag moves with the checkbox; left on, it would demand a taker that the
    // disabled edit cannot receive.
    fcTrabAvulso->Campo("BDCODTPCC")->SetObrigatorio(!propria);
    // The code and description are wiped, so unticking the box later does not bring the former
    // taker back: it has to be typed again.
    if (propria) {
        edCODTPCC->SetText("");
        edCODTPCC->SetDescricao({});
    }
}

// Setting inconsistente marks the entry as refused. Entries for the company itself leave at once,
// since they have no taker to look up; the others need a non-empty lotação for the taker's plan
// and code.
void TfrLancaTrabAvulsoNaoPortuario::fcTrabAvulsoValidateOK(TObject*, bool& inconsistente) {
    if (ckPropriaEmpresa->Checked()) return;
    if (!avulsos_->LotacaoTomador(edCODTPCC->Plano(), edCODTPCC->ValorInteger()).empty()) return;
    DlgWarOk(this, "O tomador informado não possui código de lotação tributária cadastrado!");
    if (edCODTPCC->CanFocus()) edCODTPCC->SetFocus();
    inconsistente = true;
}

// The cost-centre plan goes with the taker; an entry for the company itself keeps neither.
void TfrLancaTrabAvulsoNaoPortuario::fcTrabAvulsoBeforeApplyUpdates(TObject*) {
    // The columns are written between Edit and Post, so they join the record about to be applied.
    avulsos_->Edit();
    if (ckPropriaEmpresa->Checked()) {
        // Both columns become null, not zero, which also clears a taker stored earlier when an
        // existing entry is switched to the company itself.
        avulsos_->FN("BDCODCENTRO").SetValue(DbValue());
        avulsos_->FN("BDCODTPCC").SetValue(DbValue());
    } else {
        // Only the plan is set here: it has no field of its own in the container, while the
        // taker's code is bound to BDCODTPCC.
        avulsos_->FN("BDCODCENTRO").SetAsInteger(edCODTPCC->Plano());
    }
    avulsos_->Post();
}

// The taker's lotação for the eSocial, once.
void TfrLancaTrabAvulsoNaoPortuario::fcTrabAvulsoAfterConfirmation(TObject*) {
    if (ckPropriaEmpresa->Checked()) return;
    // Messages of the previous confirmation are dropped first, so the list shown by Execute
    // concerns this entry alone.
    Inconsistencias->Clear();
    TEventosTabelaTomador(Servico<DbContext>(), this, *Inconsistencias)
        .GeraLotacao(static_cast<int>(edCODEMP->ValorInteger()), edCODTPCC->Plano(), static_cast<int>(edCODTPCC->ValorInteger()),
                     edREF->GetData());
    Inconsistencias->Execute();
}

void TfrLancaTrabAvulsoNaoPortuario::FormShow() {
    TfrDigitacao_Padrao_VEK::FormShow();
    IniciaEmpresaDaSessao(*edCODEMP);
}

}  // namespace pm
