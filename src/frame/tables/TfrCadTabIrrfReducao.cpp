/*
 * Edits an IR reduction together with the calculation kinds it applies to, which are ticked in a
 * list and stored as rows of another table. tiposGravados_ keeps the kinds as last loaded or
 * saved, and comparing it with the ticks tells whether they changed. On a save the rows are
 * replaced, the change is logged against tiposGravados_, and only after the confirmation does
 * tiposGravados_ take the new ticks. Load, insert and cancel bring the list and tiposGravados_
 * back into step.
 */
#include "frame/tables/TfrCadTabIrrfReducao.h"

#include <string>

#include "frame/tables/TableDownloadOffer.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/ui/Dialogs.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/staff/contract/TTipoCalculoRH.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"

namespace pm {

TfrCadTabIrrfReducao::TfrCadTabIrrfReducao(TComponent* owner) : TfrDigitacao_Padrao_VEK(owner) {
    SetCaption("Cadastro de tabelas de ^IR (^Redução)");
    spAtuTabela = Add<TSpeedButton>("spAtuTabela", tbPadrao);
    spAtuTabela->SetCaption("Importar tabela");
    spAtuTabela->SetHint("Importar tabela de IR (redução) do site da VEK");
    spAtuTabela->OnClick = Method(this, &TfrCadTabIrrfReducao::spAtuTabelaClick);

    fcDadosIr = Add<TFieldsContainerFolha>("fcDadosIr");
    Campo(*fcDadosIr, "BDCODIR", lbCODIR, "* Tabela de IR:", edCODIR, "edCODIR").SetChave().SetObrigatorio();
    edCODIR->SetMaxLength(4);
    edCODIR->SetPesquisa("KPXF_TABELAS_TIR", "BDCODIR", "BDDESCIR");
    Campo(*fcDadosIr, "BDCODIRRED", lbCODIRRED, "Código:", edCODIRRED, "edCODIRRED").SetNovoCodigo();
    edCODIRRED->SetMaxLength(6);
    edCODIRRED->AddMasterEdit(edCODIR);
    Campo(*fcDadosIr, "BDREFIR", lbREFIR, "* Competência:", edREFIR, "edREFIR").SetObrigatorio().SetCompetencia();
    gbCalculos = Add<TGroupBox>("gbCalculos");
    gbCalculos->SetCaption("Cálculos");
    clbCalculos = Add<TCheckListBox_TipoCalculo_RH>("clbCalculos", gbCalculos);
    clbCalculos->OnClickCheck = Method(this, &TfrCadTabIrrfReducao::clbCalculosClickCheck);
    Campo(*fcDadosIr, "BDCODTCA", lbCODTCA, "Código:", edCODTCA, "edCODTCA").SetTitulo("Tipo de folha avulsa");
    edCODTCA->SetMaxLength(6);
    edCODTCA->SetPesquisa("KPX_BASE_TTIPOCALCAVUL", "BDCODTCA", "BDDESCTCA");
    fcDadosIr->AfterInsert = Method(this, &TfrCadTabIrrfReducao::fcDadosIrAfterInsert);
    fcDadosIr->AfterLoadFields = Method(this, &TfrCadTabIrrfReducao::fcDadosIrAfterLoadFields);
    fcDadosIr->AfterCancel = Method(this, &TfrCadTabIrrfReducao::fcDadosIrAfterCancel);
    fcDadosIr->BeforeApplyUpdates = Method(this, &TfrCadTabIrrfReducao::fcDadosIrBeforeApplyUpdates);
    fcDadosIr->OnLogGravacao = Method(this, &TfrCadTabIrrfReducao::fcDadosIrLogGravacao);
    fcDadosIr->AfterConfirmation = Method(this, &TfrCadTabIrrfReducao::fcDadosIrAfterConfirmation);
    // The container sees changes only in its own fields; this lets it learn that the ticks have
    // changed too.
    fcDadosIr->OnAlteradoForaDosCampos = Method(this, &TfrCadTabIrrfReducao::CalculosAlterados);
    // A log of its own, on the table of the kinds, since their changes are recorded apart from
    // those of the reduction.
    logCalculos_ = Create<TLogEvent>(this, TKPXF_TABELAS_TIRREDITENSMGR::kTable, taAlteracao);
    AplicaTipoAvulsa();
}

void TfrCadTabIrrfReducao::FormCreate() {
    TfrDigitacao_Padrao_VEK::FormCreate();
    DbContext& db = Servico<DbContext>();
    reducoes_ = Possui(TKPXF_TABELAS_TIRREDUCAOMGR::CreateMgr(db, this, true));
    itens_ = Possui(TKPXF_TABELAS_TIRREDITENSMGR::CreateMgr(db, this, false));
    // The kinds are written in the transaction of the reduction's save.
    reducoes_->AddAggregate(*itens_);
    SetFieldsContainer(*reducoes_, *fcDadosIr);
    fcDadosIr->SetGenerator(TKPXF_TABELAS_TIRREDUCAOMGR::kSequence);
    fcDadosIr->SetSearchWithOwner("TfrConsultaTabIrReducao", edCODIRRED);
    fcDadosIr->SetSearchMaster("TfrConsultaTabIRReducao");
}

void TfrCadTabIrrfReducao::AplicaTipoAvulsa() {
    // The index is negative when the list has no loose-payroll item; the test below keeps Checked
    // from being asked about it.
    const int avulsa = clbCalculos->IndexOfTipo(kTipoCheckListFolhaAvulsa);
    const bool marcada = avulsa >= 0 && clbCalculos->Checked(avulsa);
    lbCODTCA->SetEnabled(marcada);
    edCODTCA->SetEnabled(marcada);
    // An unticked kind leaves no type behind that could be saved with the reduction.
    if (!marcada) edCODTCA->SetText("");
}

void TfrCadTabIrrfReducao::clbCalculosClickCheck(TObject*) { AplicaTipoAvulsa(); }

void TfrCadTabIrrfReducao::fcDadosIrAfterInsert(TObject*) {
    // A new record has no stored kinds, so whatever is ticked from here on counts as a change.
    tiposGravados_.clear();
    clbCalculos->CheckAll(false);
    AplicaTipoAvulsa();
}

// The kinds of the record as stored, then its loose-payroll type.
void TfrCadTabIrrfReducao::CarregaCalculos() {
    itens_->SelectItensCalc(edCODIR->ValorInteger(), edCODIRRED->ValorInteger());
    clbCalculos->SetTiposMarcados(itens_->GetTipos());
    // Read back from the list and not from itens_, so that both sides of the comparison in
    // CalculosAlterados come from the same method, and each kind kept here can be found in the
    // list when its text is logged.
    tiposGravados_ = clbCalculos->GetTiposMarcados();
    AplicaTipoAvulsa();
    // Taken from the record, because AplicaTipoAvulsa may have emptied the edit if it ran before
    // the stored kinds were ticked. A code of zero or less means no type.
    if (const int tipo = reducoes_->GetCODTCA(); tipo > 0) {
        edCODTCA->Vale(tipo);
        edCODTCA->AtualizaDescricao();
    } else {
        edCODTCA->SetText("");
    }
}

void TfrCadTabIrrfReducao::fcDadosIrAfterLoadFields(TObject*) { CarregaCalculos(); }

void TfrCadTabIrrfReducao::fcDadosIrAfterCancel(TObject*) {
    // After cancelling an alteration the stored record is still on the screen, so its kinds are
    // read again; otherwise there is nothing to go back to and the list is cleared.
    if (fcDadosIr->Estado() == TEstadoRegistro::Alteracao) {
        CarregaCalculos();
    } else {
        tiposGravados_.clear();
        clbCalculos->CheckAll(false);
        AplicaTipoAvulsa();
    }
}

// Compares the two vectors element by element, so ticking a kind and unticking it again counts as
// no change.
bool TfrCadTabIrrfReducao::CalculosAlterados() { return clbCalculos->GetTiposMarcados() != tiposGravados_; }

// The record is written and its transaction open: its kinds are replaced by the ones ticked.
void TfrCadTabIrrfReducao::fcDadosIrBeforeApplyUpdates(TObject*) {
    // The keys come from the record being saved, so the rows of the kinds carry the same codes as
    // their reduction.
    const int tabela = reducoes_->GetCODIR();
    const int reducao = reducoes_->GetCODIRRED();
    // Deleting first keeps a kind that stays ticked from being stored twice: with 1 and 3 stored
    // and 3 and 4 ticked, both old rows go and 3 and 4 are added. With nothing ticked, no rows
    // remain.
    itens_->DeleteItens(tabela, reducao);
    for (int tipo : clbCalculos->GetTiposMarcados()) {
        itens_->Append();
        itens_->FN("BDCODIR").SetAsInteger(tabela);
        itens_->FN("BDCODIRRED").SetAsInteger(reducao);
        itens_->FN("BDTIPOCALC").SetAsInteger(tipo);
        itens_->Post();
    }
}

// The kinds are not fields of the record: a change of them gets an audit entry of its own, in the
// save's transaction.
void TfrCadTabIrrfReducao::fcDadosIrLogGravacao(TObject*, std::vector<SqlCommand>& log) {
    // Compares with the kinds from before this save, so it must run before
    // fcDadosIrAfterConfirmation replaces them. A new reduction with nothing ticked gets no entry.
    if (!CalculosAlterados()) return;
    // Joins the captions of the kinds with ", ", or gives "nenhum" for an empty list, so ticking A
    // and B where nothing was stored logs "nenhum -> A, B". Each kind must exist in the list,
    // since its index is used unchecked.
    auto textos = [this](const std::vector<int>& tipos) {
        std::string texto;
        for (int tipo : tipos) texto += (texto.empty() ? "" : ", ") + clbCalculos->Items()[clbCalculos->IndexOfTipo(tipo)];
        return texto.empty() ? std::string("nenhum") : texto;
    };
    const bool novo = fcDadosIr->Estado() == TEstadoRegistro::Inclusao;
    const std::vector<int> atuais = clbCalculos->GetTiposMarcados();
    // The same log object serves every save, so it is reset before being filled, and its action is
    // cleared once the command has been taken from it.
    logCalculos_->InicializaVariaveis(true);
    logCalculos_->SetTipoAcao(novo ? taInclusao : taAlteracao);
    logCalculos_->SetDadosPrincipais("BDCODIR", reducoes_->GetCODIR());
    logCalculos_->SetDadosPrincipais("BDCODIRRED", reducoes_->GetCODIRRED());
    logCalculos_->AddAcao(novo ? "[Inclusão] Cálculos: " + textos(atuais)
                               : "[Alteração] Cálculos: " + textos(tiposGravados_) + " -> " + textos(atuais));
    log.push_back(logCalculos_->ComandoLogger());
    logCalculos_->ClearAcao();
}

// From here on the ticks just saved are the stored ones, and the record no longer counts as
// changed.
void TfrCadTabIrrfReducao::fcDadosIrAfterConfirmation(TObject*) { tiposGravados_ = clbCalculos->GetTiposMarcados(); }

void TfrCadTabIrrfReducao::spAtuTabelaClick(TObject*) {
    if (!edCODIR->ValorInformado()) {
        DlgInfOk(this, "Informe o código da tabela de IR que receberá os dados!");
        if (edCODIR->CanFocus()) edCODIR->SetFocus();
        return;
    }
    // This screen makes no download offer of its own, so a temporary object is enough to get the
    // competence from the edit.
    AbreImportacaoTabelas(this, TTabelaImportacao::IrReducao, std::to_string(edCODIR->ValorInteger()),
                          TableDownloadOffer().Competencia(*edREFIR));
}

}  // namespace pm
