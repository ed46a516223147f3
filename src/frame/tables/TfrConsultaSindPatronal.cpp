/*
 * Lists the employers' unions in a grid built from a column table, translating the data-base month
 * both ways. The base obtains the manager through SetDAOFactory, and FormCreate runs the query and
 * fills meses_. That list is shared: the display handler turns a stored index into a name, and the
 * search turns a typed name into indexes. Its order therefore has to match the stored numbering.
 */
#include "frame/tables/TfrConsultaSindPatronal.h"

#include "platform/core/TDateTime_VEK.h"
#include "platform/core/Texts.h"
#include "platform/db/SqlIdentifier.h"

namespace pm {

namespace {

// One grid column: the database field and the heading shown over it.
struct Coluna {
    const char* coluna;
    const char* titulo;
};
// The order here is the order in which the columns are added to the grid.
constexpr Coluna kColunas[] = {
    {"bdcodsinpat", "Código"},         {"bddescsinpat", "Descrição"},   {"bdapelidosinpat", "Apelido"},
    {"bdlogresinpat", "Logradouro"},   {"bdendsinpat", "Endereço"},     {"bdnumsinpat", "Número"},
    {"bdcomplsinpat", "Complemento"},  {"bdbaisinpat", "Bairro"},       {"bdcepsinpat", "CEP"},
    {"bdcodcid", "Cidade"},            {"bdnomcid", "Nome cidade"},     {"bdcodcontrsind", "Tabela"},
    {"bdcnpjsinpat", "CNPJ"},          {"bdsitesinpat", "Site"},        {"bdemailsinpat", "e-mail"},
    {"bddddsinpat", "DDD"},            {"bdfonesinpat", "Telefone"},    {"bdfaxsinpat", "FAX"},
    {"bdcalccodbarrasinpat", "Código entidade"}, {"bdcodcedentesinpat", "Código cedente"}, {"bdcodban", "Banco"},
    {"bdnomban", "Nome banco"},        {"bdcodag", "Agência"},          {"bdnomag", "Nome da agência"},
    {"BDDATABASESINPAT", "Data-base"},
};

}  // namespace

TfrConsultaSindPatronal::TfrConsultaSindPatronal(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de sindicatos patronais");
    fcSindicatos = Add<TFieldsContainerFolha>("fcSindicatos");
    for (const Coluna& c : kColunas) fcSindicatos->AddColuna(c.coluna, c.titulo);
    // The key is marked after the loop, because the field can be looked up by name only once its
    // column has been added.
    fcSindicatos->Campo("bdcodsinpat")->SetChave();
    fcSindicatos->SetGrid(grGrid_Padrao_VEK);
    grGrid_Padrao_VEK->OnMostraDado = Method(this, &TfrConsultaSindPatronal::grGrid_Padrao_VEKMostraDado);
    // An inactive union is listed in red.
    grGrid_Padrao_VEK->OnDrawCell = [this](TObject*, int, int row, TCellStyle& estilo) {
        // A row without a record gives a negative number, which must be ruled out before a value
        // is read from it.
        const int registro = grGrid_Padrao_VEK->RegistroDaLinha(row);
        // BDINATIVO is not among the columns listed, so it is read from the record behind the row.
        // It is compared as text, and only the exact upper-case TRUE turns the row red.
        if (registro >= 0 && grGrid_Padrao_VEK->Valor(registro, "BDINATIVO").AsString() == "TRUE") estilo.fontColor = clRed;
    };
}

TDAOFactory* TfrConsultaSindPatronal::SetDAOFactory() {
    sindicatos_ = Possui(TSindPatronalMGR::CreateMgr(Servico<DbContext>(), this, false));
    return sindicatos_;
}

void TfrConsultaSindPatronal::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    sindicatos_->getConsultaSindPatronal();
    // Months go in from 1 to 12 but land at positions 0 to 11, which is the stored numbering:
    // index 0 reads as January and 11 as December.
    for (int mes = 1; mes <= 12; ++mes) meses_.push_back(GetMesExtenso(mes));
}

int TfrConsultaSindPatronal::FiltroType(std::string_view coluna) const {
    // The name is upper-cased and searched for as a part, so a column qualified by its table, or
    // written in lower case, is recognised too. Other columns get 0.
    return ToUpper(coluna).find("BDDATABASESINPAT") != std::string::npos ? 1 : 0;
}

std::vector<int64_t> TfrConsultaSindPatronal::getStrCodigoType(std::string_view, std::string_view texto) const {
    // Positions in meses_ serve directly as the values to look for: March is at position 2 and is
    // stored as 2. The column is ignored, as FiltroType singles out just the month column.
    return PosicoesDosNomes(meses_, texto);
}

// The data-base is kept as the month's index and read as the month's name.
void TfrConsultaSindPatronal::grGrid_Padrao_VEKMostraDado(TObject*, const std::string& coluna, const DbValue& valor,
                                                          std::string& texto) {
    // For other columns and for a null month the text is left as the grid supplied it.
    if (!SameIdentifier(coluna, "BDDATABASESINPAT") || valor.IsNull()) return;
    const int64_t indice = valor.AsInt64();
    // The range is tested on the signed number before the cast, so -1 cannot turn into a huge
    // position. An index such as 12, or one met while meses_ is still empty, shows as blank.
    texto = indice >= 0 && indice < static_cast<int64_t>(meses_.size()) ? meses_[static_cast<size_t>(indice)] : std::string();
}

}  // namespace pm
