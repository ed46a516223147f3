/*
 * Edits the bands of one IR table and competence, keyed by table, competence code and order. Three
 * managers share the work: faixas_ stores the band being edited, grade_ feeds the grid, and dados_
 * reads the competence row for the value per dependant. Entering the order edit refreshes the grid
 * and that value, while going back to a master key blanks the value. SetListaObj fills the keys
 * from the caller's controls and then follows the same route.
 */
#include "frame/tables/TfrCadTabIrFaixas.h"

#include <charconv>
#include <string>

#include "platform/vekcontrols/TLogEvent.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/core/Texts.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"

namespace pm {

namespace {

// The number a text holds, 0 when it holds none.
int Numero(std::string_view texto) {
    // The whole trimmed text must be digits, with an optional minus: "12" gives 12, while "12a",
    // an empty text or a number too large for int gives 0. A negative number does pass, so callers
    // test the range themselves.
    texto = Trim(texto);
    int valor = 0;
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    return erro == std::errc() && fim == texto.data() + texto.size() ? valor : 0;
}

}  // namespace

TfrCadTabIrFaixas::TfrCadTabIrFaixas(TComponent* owner) : TfrCadFaixasIr_Padrao(owner) {
    SetCaption("Cadastro de faixas de ^IR");
    fcFaixasIR = Add<TFieldsContainerFolha>("fcFaixasIR");
    // The two master keys are the same for all the bands listed, because SetGridConsulta selects
    // by them; only the order tells one band from another.
    Campo(*fcFaixasIR, "BDCODIR", lbCODIR, "* Tabela de IR:", edCODIR, "edCODIR").SetChave().SetVisivel(false);
    edCODIR->SetMaxLength(4);
    edCODIR->SetPesquisa("KPXF_TABELAS_TIR", "BDCODIR", "BDDESCIR");
    edCODIR->OnEnter = Method(this, &TfrCadTabIrFaixas::edCODIREnter);
    Campo(*fcFaixasIR, "BDCODDIR", lbCODDIR, "* Código competência:", edCODDIR, "edCODDIR").SetChave().SetVisivel(false);
    edCODDIR->SetMaxLength(4);
    edCODDIR->SetPesquisa("KPXF_TABELAS_TIRDADOS", "BDCODDIR", "BDREFIR");
    edCODDIR->AddMasterEdit(edCODIR);
    edCODDIR->OnEnter = Method(this, &TfrCadTabIrFaixas::edCODDIREnter);
    Campo(*fcFaixasIR, "BDORDEMIR", lbOrdemIR, "* Ordem:", edOrdemIR, "edOrdemIR").SetChave();
    edOrdemIR->SetMaxLength(4);
    edOrdemIR->AddMasterEdit(edCODIR);
    edOrdemIR->AddMasterEdit(edCODDIR);
    edOrdemIR->OnEnter = Method(this, &TfrCadTabIrFaixas::edOrdemIREnter);
    fcFaixasIR->AddColuna("BDREFIR", "Competência").SetCompetencia();
    Campo(*fcFaixasIR, "BDFAIXAIR", lbFAIXAIR, "Base (a partir de):", edFAIXAIR, "edFAIXAIR");
    edFAIXAIR->SetDigitos(8);
    edFAIXAIR->OnEnter = Method(this, &TfrCadTabIrFaixas::edFAIXAIREnter);
    Campo(*fcFaixasIR, "BDALIQIR", lbALIQIR, "Alíquota:", edALIQIR, "edALIQIR");
    edALIQIR->SetDigitos(4);
    Campo(*fcFaixasIR, "BDPARCDEDIR", lbPARCDEDIR, "Parcela a deduzir:", edPARCDEDIR, "edPARCDEDIR");
    edPARCDEDIR->SetDigitos(7);
    lbValDep = Add<TLabel>("lbValDep");
    lbValDep->SetCaption("Valor por dependente:");
    edValDep = Add<TEdit_Numerico_Padrao_VEK>("edValDep");
    edValDep->SetDigitos(9);
    // Display only: the value belongs to the competence row read through dados_, not to a band, so
    // it is not bound to the container.
    edValDep->SetEnabled(false);
    fcFaixasIR->SetGrid(grGridCad);
    LogEvent->SetTabela(TIrFaixasMGR::kTable);
}

TDAOFactory* TfrCadTabIrFaixas::SetDAOFactory() {
    // A manager apart from faixas_, so that listing the bands does not disturb the record under
    // edit.
    grade_ = Possui(TIrFaixasMGR::CreateMgr(Servico<DbContext>(), this, false));
    return grade_;
}

void TfrCadTabIrFaixas::FormCreate() {
    TfrCadFaixasIr_Padrao::FormCreate();
    DbContext& db = Servico<DbContext>();
    faixas_ = Possui(TIrFaixasMGR::CreateMgr(db, this, true));
    SetFieldsContainer(*faixas_, *fcFaixasIR);
    fcFaixasIR->SetSearchWithOwner("TfrConsultaTabIrFaixas", edOrdemIR);
    fcFaixasIR->SetSearchWithOwner("TfrConsultaTabIrDados", edCODDIR);
    fcFaixasIR->SetSearchMaster("TfrConsultaTabIR");
    dados_ = Possui(TIrDadosMGR::CreateMgr(db, this, false));
}

void TfrCadTabIrFaixas::SetGridConsulta() {
    // grade_ is null until SetDAOFactory has run, and there is nothing to query before that.
    if (grade_ != nullptr) grade_->SelectFaixasIR(edCODIR->ValorInteger(), edCODDIR->ValorInteger());
}

// The table may be about to change, so the value shown could belong to another competence;
// edOrdemIREnter fills it again.
void TfrCadTabIrFaixas::edCODIREnter(TObject*) { edValDep->SetText(""); }

void TfrCadTabIrFaixas::edCODDIREnter(TObject*) { edValDep->SetText(""); }

void TfrCadTabIrFaixas::edOrdemIREnter(TObject*) {
    AtualizaGrid();
    // By now both master keys have been passed, so the competence row can be read; when none is
    // found the value is blanked instead of keeping an earlier one.
    if (dados_->Select_CadFaixas(edCODIR->ValorInteger(), edCODDIR->ValorInteger()))
        edValDep->SetValor(dados_->GetVALDEPIR());
    else
        edValDep->SetText("");
}

void TfrCadTabIrFaixas::edFAIXAIREnter(TObject*) { AtualizaGrid(); }

void TfrCadTabIrFaixas::SetListaObj(const TListaObj& lista) {
    TfrCadFaixasIr_Padrao::SetListaObj(lista);
    // A shorter list does not carry the four controls read below, so the screen opens without a
    // position.
    if (lista.Count() <= 3) return;
    const auto* tabela = lista.As<TControl>(0);
    const int codigo = tabela != nullptr ? Numero(tabela->Text()) : 0;
    if (codigo <= 0) return;
    edCODIR->Vale(codigo);
    edCODIR->AtualizaDescricao();
    if (edCODIR->CanFocus()) edCODIR->SetFocus();
    const auto* competencia = lista.As<TControl>(1);
    const auto* tipo = lista.As<TString_Padrao_VEK>(2);
    const auto* tabelaCalculo = lista.As<TEdit_Codigo_Padrao>(3);
    // The table chosen above stays in place even when the competence cannot be worked out.
    if (competencia == nullptr || tipo == nullptr || tabelaCalculo == nullptr) return;
    // A competence text that does not parse falls back to a default reference instead of stopping
    // here; the select below then decides whether a row matches.
    const int referencia = TReferencia_VEK::TryParse(competencia->Text()).value_or(TReferencia_VEK()).GetAnoMesDB();
    if (!dados_->Select_Calculo_Individual(tabelaCalculo->ValorInteger(), 0, referencia, Numero(tipo->GetValor()))) return;
    edCODDIR->Vale(dados_->GetCODDIR());
    edCODDIR->AtualizaDescricao();
    // Through the competence to the order, as a person would go: the bands load.
    if (edOrdemIR->CanFocus()) edOrdemIR->SetFocus();
    // Called directly because the edit may be unable to take the focus, and the grid and the value
    // per dependant must be loaded all the same.
    edOrdemIREnter(edOrdemIR);
}

}  // namespace pm
