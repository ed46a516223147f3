/*
 * Lists the receipt groups in the main grid and the pay items of the current group in the second
 * one. The constructor defines the columns, the two SetDAOFactory methods supply the managers
 * behind the grids, FormCreate runs the group query and RefreshGridAux reads the pay items by the
 * current group's key. Stored codes are turned into readable text only when a cell is drawn, so
 * the data keeps its stored form.
 */
#include "termination/TfrConsultaGrupoRescisaoMTE.h"

#include <charconv>

#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/SqlIdentifier.h"
#include "platform/staff/managers/TConfigRescisaoMTEMGR.h"
#include "platform/staff/managers/TVerbasConfigRescisaoMTEMGR.h"
#include "termination/TfrCadConfiguracaoRescisaoMTE.h"

namespace pm {

namespace {

// The number without its leading zeros; nullopt for a part that is no number.
std::optional<long> Numero(std::string_view parte) {
    long n = 0;
    const auto [fim, erro] = std::from_chars(parte.data(), parte.data() + parte.size(), n);
    // The whole part must be consumed: "001" gives 1, while "1a" stops at the letter and gives
    // nullopt, as an empty part does.
    if (parte.empty() || erro != std::errc() || fim != parte.data() + parte.size()) return std::nullopt;
    return n;
}

}  // namespace

std::string TfrConsultaGrupoRescisaoMTE::ClassificacaoMostrada(std::string_view classificacao) {
    // Only the first dot splits. In "1.2.3" the second part is "2.3", which is no number, so the
    // text comes back unchanged, as does one without a dot.
    const size_t ponto = classificacao.find('.');
    if (ponto == std::string_view::npos) return std::string(classificacao);
    const auto grupo = Numero(classificacao.substr(0, ponto));
    const auto sub = Numero(classificacao.substr(ponto + 1));
    if (!grupo || !sub) return std::string(classificacao);
    return std::to_string(*grupo) + (*sub != 0 ? "." + std::to_string(*sub) : std::string());
}

TfrConsultaGrupoRescisaoMTE::TfrConsultaGrupoRescisaoMTE(TComponent* owner) : TfrConsulta_Padrao_Grid(owner) {
    SetCaption("Consulta de grupos para recibo de rescisão MTE 1621");
    fcGrupos = Add<TFieldsContainerFolha>("fcGrupos");
    fcGrupos->SetPrivilegioForm(TfrCadConfiguracaoRescisaoMTE::kDireito);
    fcGrupos->AddColuna("BDCHAVECONF", "Chave").SetChave();
    fcGrupos->AddColuna("BDDESCRICAO", "Descrição");
    fcGrupos->AddColuna("BDCLASSCONF", "Classificação");
    fcGrupos->AddColuna("BDIMPZERADO", "Imprimir zerado");
    fcGrupos->AddColuna("BDCODCOMPHIST", "Complemento");
    fcGrupos->AddColuna("BDCOMPLEMENTO", "Texto do complemento");
    // Hidden, but needed in the grid: MotivoNaoExclui reads it from the row.
    fcGrupos->AddColuna("BDPADRAO", "Padrão").SetVisivel(false);
    fcGrupos->SetGrid(grGrid_Padrao_VEK);
    fcVerbas = Add<TFieldsContainerFolha>("fcVerbas");
    fcVerbas->AddColuna("BDCODVER", "Código").SetChave();
    fcVerbas->AddColuna("BDDESCVER", "Descrição da verba");
    fcVerbas->SetGrid(grGridAggregate);
    // Changes the displayed text only. A null classification keeps the text it had, while a null
    // BDIMPZERADO reads "Não", like any value other than "TRUE".
    grGrid_Padrao_VEK->OnMostraDado = [](TObject*, const std::string& coluna, const DbValue& valor, std::string& texto) {
        if (SameIdentifier(coluna, "BDCLASSCONF") && !valor.IsNull()) texto = ClassificacaoMostrada(valor.AsString());
        if (SameIdentifier(coluna, "BDIMPZERADO")) texto = !valor.IsNull() && valor.AsString() == "TRUE" ? "Sim" : "Não";
    };
    SetExclusao(TExclusaoConsulta::Registro);
}

TDAOFactory* TfrConsultaGrupoRescisaoMTE::SetDAOFactory() {
    grupos_ = Possui(TConfigRescisaoMTEMGR::CreateMgr(Servico<DbContext>(), this, false));
    return grupos_;
}

TDAOFactory* TfrConsultaGrupoRescisaoMTE::SetDAOFactoryAggregate() {
    verbas_ = Possui(TVerbasConfigRescisaoMTEMGR::CreateMgr(Servico<DbContext>(), this, false));
    return verbas_;
}

void TfrConsultaGrupoRescisaoMTE::FormCreate() {
    // The base goes first: grupos_ is null until SetDAOFactory has run, and the next line uses it.
    TfrConsulta_Padrao_Grid::FormCreate();
    grupos_->SelectConsulta();
}

void TfrConsultaGrupoRescisaoMTE::RefreshGridAux() { verbas_->SelectConsultaVerbas(grupos_->GetCHAVECONF()); }

std::string TfrConsultaGrupoRescisaoMTE::MotivoNaoExclui(int registro) const {
    const DbValue& padrao = grGrid_Padrao_VEK->Valor(registro, "BDPADRAO");
    // An empty result means there is no objection to deleting the row. The value is trimmed, so
    // "TRUE" padded with blanks still protects a built-in group.
    return !padrao.IsNull() && Trim(padrao.AsString()) == "TRUE" ? kPadraoNaoExclui : std::string();
}

}  // namespace pm
