/*
 * Lists the competences of the INSS tables, with the bands of the selected one in the lower grid.
 * One manager serves each grid, and RefreshGridAux carries table and competence from the first to
 * the second. FormCreate takes the table from the entry screen when the consult was opened there,
 * and the same code decides the caption, the visible columns and the query.
 */
#include "frame/tables/TfrConsultaTabInssDados.h"

#include <string>

#include "frame/tables/TfrCadTabInssDados.h"

namespace pm {

TfrConsultaTabInssDados::TfrConsultaTabInssDados(TComponent* owner) : TfrConsulta_Padrao_Grid(owner) {
    SetCaption("Consulta de faixas do INSS");
    fcDados = Add<TFieldsContainerFolha>("fcDados");
    fcDados->AddColuna("BDCODINSS", "Tabela").SetChave();
    // The competence completes the key, as one table can have several.
    fcDados->AddColuna("bdREFINSS", "Referência").SetChave().SetCompetencia();
    fcDados->SetGrid(grGrid_Padrao_VEK);
    SetExclusao(TExclusaoConsulta::Todos);
    grGridAggregate->SetColunas({
        {"BDORDEM", "Ordem"},
        {"BDFAIXAINSS", "Faixa", 2},
        {"BDALIQINSS", "Alíquota", 2},
        {"BDPARCELADEDUZIR", "Parcela a deduzir", 3},
    });
}

TDAOFactory* TfrConsultaTabInssDados::SetDAOFactory() {
    dados_ = Possui(TInssDadosMGR::CreateMgr(Servico<DbContext>(), this, false));
    return dados_;
}

TDAOFactory* TfrConsultaTabInssDados::SetDAOFactoryAggregate() {
    // The bands have a manager apart from dados_, whose current row supplies the key for them.
    faixas_ = Possui(TInssFaixasMGR::CreateMgr(Servico<DbContext>(), this, false));
    return faixas_;
}

void TfrConsultaTabInssDados::FormCreate() {
    TfrConsulta_Padrao_Grid::FormCreate();
    int codigo = 0;
    // Opened from a field of the entry screen: the competences of the table typed there.
    if (const auto* tela = dynamic_cast<const TfrCadTabInssDados*>(Owner() != nullptr ? Owner()->Owner() : nullptr)) {
        // Only a positive code counts, so an empty or zero field leaves codigo at 0. With 3 typed,
        // 3 is added to the caption, the table column is hidden and 3 goes to the query; with 0
        // the column stays visible.
        if (tela->edCODINSS->ValorInteger() > 0) {
            codigo = tela->edCODINSS->ValorInteger();
            AcrescentaCaption(std::to_string(codigo), tela->edCODINSS->Descricao());
        }
    }
    // The table tells the competences apart only when every table is listed.
    fcDados->Campo("BDCODINSS")->SetVisivel(codigo == 0);
    // The column's visibility is settled before this query fills the grid.
    dados_->getConsultaINSS(codigo);
}

void TfrConsultaTabInssDados::RefreshGridAux() {
    // Both values come from the current row, so the bands shown belong to that table in that
    // competence.
    faixas_->getConsultaInssFaixas(dados_->FN("BDCODINSS").AsInteger(), dados_->FN("BDREFINSS").AsInteger());
}

}  // namespace pm
