/*
 * Lists the earnings overflows read by TEstouroMGR in a grid with competence, value and origin.
 * SetDAOFactory creates the manager, and FormCreate then selects its rows from the control that
 * owns the form, so the manager has to exist by that time. The origin is stored as a code:
 * kOrigens turns it into text for display, and the filter methods use the same table to turn a
 * typed name back into codes.
 */
#include "calc/general/TfrConsultaEstouros.h"

#include <array>
#include <charconv>

#include "calc/general/SelecaoValoresTransportados.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/calculo/TEstouroMGR.h"

namespace pm {
namespace {

constexpr const char* kNaoInformada = "Não informada";
// By origin code; 7 is no calculation that carries an overflow.
constexpr std::array<const char*, 9> kOrigens = {"Folha normal",          "Folha complementar",
                                                 "Adiantamento salarial", "Adiantamento 13º salário",
                                                 "13º salário",           "Complemento 13º salário",
                                                 "Férias",                kNaoInformada,
                                                 "Folha complementar"};

// Compared in upper case, so the column is recognised however the caller writes its name.
bool ColunaOrigem(std::string_view coluna) { return ToUpper(coluna) == "BDTIPO"; }

}  // namespace

TfrConsultaEstouros::TfrConsultaEstouros(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de estouros proventos");
    ContainerEstouros = Add<TFieldsContainerFolha>("ContainerEstouros");
    ContainerEstouros->AddColuna("BDREFEST", "Referência").SetCompetencia();
    ContainerEstouros->AddColuna("BDVALEST", "Valor").SetDecimais(2);
    ContainerEstouros->AddColuna("BDTIPO", "Origem");
    ContainerEstouros->SetGrid(grGrid_Padrao_VEK);
    grGrid_Padrao_VEK->OnMostraDado = [this](TObject* sender, const std::string& coluna, const DbValue& valor,
                                             std::string& texto) { grGrid_Padrao_VEKMostraDado(sender, coluna, valor, texto); };
}

std::string TfrConsultaEstouros::TextoOrigem(std::string_view conteudo) {
    // Blanks around the code are dropped first: " 6 " gives "Férias", and a text of blanks alone
    // counts as code 0, "Folha normal".
    const std::string_view texto = Trim(conteudo);
    if (texto.empty()) return kOrigens[0];
    int codigo = 0;
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), codigo);
    // The whole text must be a number. For "6x" from_chars reads 6 but stops before the end, so
    // the result is "Não informada" and not "Férias".
    if (erro != std::errc() || fim != texto.data() + texto.size()) return kNaoInformada;
    // The table has nine entries, so 0 to 8 are valid; 9 or -1 would index outside the array.
    if (codigo < 0 || codigo >= static_cast<int>(kOrigens.size())) return kNaoInformada;
    return kOrigens[static_cast<size_t>(codigo)];
}

TDAOFactory* TfrConsultaEstouros::SetDAOFactory() {
    FDAOEstouros = Possui(TEstouroMGR::CreateMgr(Servico<DbContext>(), this));
    return FDAOEstouros;
}

void TfrConsultaEstouros::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    SelecionaPeloDono(*FDAOEstouros, Owner(), Host().GetRefMicro());
}

void TfrConsultaEstouros::grGrid_Padrao_VEKMostraDado(TObject*, const std::string& coluna, const DbValue&,
                                                     std::string& texto) {
    // The text arrives holding the raw code and is replaced in place; other columns keep the text
    // they came with.
    if (ColunaOrigem(coluna)) texto = TextoOrigem(texto);
}

int TfrConsultaEstouros::FiltroType(std::string_view coluna) const { return ColunaOrigem(coluna) ? 1 : 0; }

std::vector<int64_t> TfrConsultaEstouros::getStrCodigoType(std::string_view coluna, std::string_view texto) const {
    if (!ColunaOrigem(coluna)) return {};
    // The names are passed in table order, so a position in this vector is also the origin code.
    // "Folha complementar" stands at both 1 and 8, and a new origin must be placed at the index
    // equal to its code.
    std::vector<std::string> nomes(kOrigens.begin(), kOrigens.end());
    return PosicoesDosNomes(nomes, texto);
}

}  // namespace pm
