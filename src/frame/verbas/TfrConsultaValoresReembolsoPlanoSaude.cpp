/*
 * Shows the reimbursement values in a grid, filtered by the edits of the entry screen when that
 * screen owns the consult. The constructor declares the columns, SetDAOFactory creates the manager
 * and copies the screen's codes into its filter, and FormCreate then runs the query. Choosing a
 * row goes the other way, through ExecuteRetornoConsulta and Devolve into the same edits. Reading
 * and returning both find the screen through Lancamento, so without it the filter stays as the
 * manager made it and nothing is returned.
 */
#include "frame/verbas/TfrConsultaValoresReembolsoPlanoSaude.h"

#include "platform/core/Texts.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TForm.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

namespace {

// The entry screen's edits, in the order of the filter record.
constexpr const char* kEmpresa = "edCODEMP";
constexpr const char* kColaborador = "edCODCOL";
constexpr const char* kOperadora = "edCODOPERADORA";
constexpr const char* kOrigem = "edCODORIGEM";
constexpr const char* kCompetencia = "edREF";
constexpr const char* kPrestador = "edPRESTADOR";
// The origin whose values have no operator: a provider the employee paid.
constexpr int kOrigemPrestador = 2;

// nullptr when the screen has no component of that name or it is no TControl; callers test for it.
TControl* Controle(TForm& tela, const char* nome) { return dynamic_cast<TControl*>(tela.FindComponent(nome)); }

// Reads a filter value from either kind of edit: a code edit gives its number, a date edit its
// year and month. A missing edit, an edit of another type and an empty date all give 0.
int Codigo(TForm& tela, const char* nome) {
    TControl* c = Controle(tela, nome);
    if (auto* codigo = dynamic_cast<TEdit_Codigo_Padrao*>(c)) return codigo->ValorInteger();
    if (auto* data = dynamic_cast<TEdit_Date_Padrao_VEK*>(c)) return data->IsEmpty() ? 0 : data->GetData_AnoMesBD();
    return 0;
}

// The code goes into the edit, whose search then shows what it names.
void Devolve(TForm& tela, const char* nome, const DbValue& valor) {
    // A missing edit, or one that is no code edit, is passed over without a message.
    auto* edit = dynamic_cast<TEdit_Codigo_Padrao*>(Controle(tela, nome));
    if (edit == nullptr) return;
    edit->Vale(valor.IsNull() ? 0 : valor.AsInt64());
    if (auto* pesquisa = dynamic_cast<TEdit_Codigo_Search_VEK*>(edit)) pesquisa->AtualizaDescricao();
}

}  // namespace

TfrConsultaValoresReembolsoPlanoSaude::TfrConsultaValoresReembolsoPlanoSaude(TComponent* owner)
    : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de valores de reembolso de plano de saúde");
    fcValores = Add<TFieldsContainerFolha>("fcValores");
    static constexpr std::pair<const char*, const char*> kColunas[] = {
        {"bdcodcol", "Codigo"},        {"bdnomcol", "Nome colaborador"},
        {"bdcoddep", "Dependente"},    {"bdnomdep", "Nome dependente"},
        {"bdref", "Competência"},      {"bdprestador", "Prestador do serviço"},
        {"bdreembolso", "Ano corrente"}, {"bdreembolsorra", "Anos anteriores"},
        {"bdorigem", "Origem"},        {"bddescorigem", "Descrição origem"},
        {"bdoperadora", "Operadora"},  {"bdnomeoperadora", "Descrição operadora"},
        {"bdcodemp", "Empresa"},
    };
    for (const auto& [coluna, titulo] : kColunas) fcValores->AddColuna(coluna, titulo);
    fcValores->Campo("bdref")->SetCompetencia();
    // Part of the container's columns but hidden from the grid.
    fcValores->AddColuna("bdordem", "Ordem").SetVisivel(false);
    fcValores->SetGrid(grGrid_Padrao_VEK);
    fcValores->BeforeDelete = Method(this, &TfrConsultaValoresReembolsoPlanoSaude::fcValoresBeforeDelete);
    SetExclusao(TExclusaoConsulta::Registro);
}

// Climbs the owner chain to the nearest form and stops there, whatever its class. If that form is
// another screen the result is nullptr, even when the entry screen stands further up the chain.
TForm* TfrConsultaValoresReembolsoPlanoSaude::Lancamento() const {
    for (TComponent* c = Owner(); c != nullptr; c = c->Owner())
        if (auto* tela = dynamic_cast<TForm*>(c)) return tela->ClassName() == kTelaLancamento ? tela : nullptr;
    return nullptr;
}

TDAOFactory* TfrConsultaValoresReembolsoPlanoSaude::SetDAOFactory() {
    valores_ = Possui(TKPX_EMP_REEMBOLSO_PLANOSAUDEMGR::CreateMgr(Servico<DbContext>(), this, false));
    // The filter is filled here, before FormCreate queries; later changes in the entry screen are
    // not read again.
    if (TForm* tela = Lancamento()) {
        TFiltroReembolsoPlanoSaude& f = valores_->Filtro();
        f.empresa = Codigo(*tela, kEmpresa);
        f.colaborador = Codigo(*tela, kColaborador);
        f.operadora = Codigo(*tela, kOperadora);
        f.origem = Codigo(*tela, kOrigem);
        f.competencia = Codigo(*tela, kCompetencia);
        // Trimmed, so that a provider of blanks alone filters like an empty one.
        if (TControl* prestador = Controle(*tela, kPrestador)) f.prestador = std::string(Trim(prestador->Text()));
    }
    return valores_;
}

void TfrConsultaValoresReembolsoPlanoSaude::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    // valores_ is null until SetDAOFactory has run, so the query has to come after the base's
    // creation.
    valores_->getConsultaValores();
}

bool TfrConsultaValoresReembolsoPlanoSaude::ExecuteRetornoConsulta(int registro) {
    TForm* tela = Lancamento();
    // Without the entry screen there is nothing to fill, and the choice is reported as not
    // returned.
    if (tela == nullptr) return false;
    const DbValue& origem = grGrid_Padrao_VEK->Valor(registro, "bdorigem");
    Devolve(*tela, kOrigem, origem);
    // A row of origin 2 clears the operator even if it carries one: operator 15 with origin 2
    // comes back as 0, with origin 1 as 15. A null origin keeps the row's operator.
    Devolve(*tela, kOperadora, !origem.IsNull() && origem.AsInt64() == kOrigemPrestador ? DbValue()
                                                                                         : grGrid_Padrao_VEK->Valor(registro, "bdoperadora"));
    if (TControl* prestador = Controle(*tela, kPrestador)) prestador->SetText(grGrid_Padrao_VEK->Valor(registro, "bdprestador").AsString());
    return true;
}

// A dependant's value takes its dependant's part with it, in the deletion's transaction.
void TfrConsultaValoresReembolsoPlanoSaude::fcValoresBeforeDelete(TObject*) { valores_->ExcluiParteDependente(); }

}  // namespace pm
