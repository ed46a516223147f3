/*
 * Shows pairs of contribution table and competence, with the bands of the selected pair in a
 * second grid. SetDAOFactory creates the managers of both grids, and RefreshGridAux reads the key
 * of the current pair from one to query the other. At start the chain of owners is searched for
 * the entry screen, whose typed table narrows the list.
 */
#include "frame/tables/TfrConsultaTabContrSindFaixas.h"

#include "frame/tables/TfrCadTabContrSindFaixas.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

namespace {

// The bands entry this consult was opened from, through its owners.
const TfrCadTabContrSindFaixas* Entrada(const TComponent* componente) {
    // The walk starts at the component itself and climbs one owner at a time, so the nearest entry
    // screen wins however deep the opener lies within it.
    for (; componente != nullptr; componente = componente->Owner())
        if (auto* entrada = dynamic_cast<const TfrCadTabContrSindFaixas*>(componente)) return entrada;
    // The consult was opened from elsewhere, and the caller then applies no table filter.
    return nullptr;
}

}  // namespace

TfrConsultaTabContrSindFaixas::TfrConsultaTabContrSindFaixas(TComponent* owner) : TfrConsulta_Padrao_Grid(owner) {
    SetCaption("Consulta de faixas das contribuições sindicais");
    fcCompetencias = Add<TFieldsContainerFolha>("fcCompetencias");
    fcCompetencias->AddColuna("BDCODCONTRSIND", "Código").SetChave();
    fcCompetencias->AddColuna("BDDESCCONTRSIND", "Tabela de contribuição");
    // Code and competence are both keys: a table appears once for each competence, so the code
    // alone does not identify a row.
    fcCompetencias->AddColuna("BDREFCONTRSIND", "Referência").SetChave().SetCompetencia();
    fcCompetencias->AddColuna("BDCOUNT", "Count");
    fcCompetencias->SetGrid(grGrid_Padrao_VEK);
    grGridAggregate->SetColunas({{"BDCLAINISIND", "Valor inicial"},
                                 {"BDCLAFIMSIND", "Valor final"},
                                 {"BDALIQSIND", "Alíquota"},
                                 {"BDPARCADICSIND", "Parcela adicional"}});
}

TDAOFactory* TfrConsultaTabContrSindFaixas::SetDAOFactory() {
    // Both managers are created here although only competencias_ is returned.
    // SetDAOFactoryAggregate merely hands over faixas_, so this method has to run before it.
    faixas_ = Possui(TContrSindFaixasMGR::CreateMgr(Servico<DbContext>(), this, false));
    competencias_ = Possui(TContrSindMGR::CreateMgr(Servico<DbContext>(), this, false));
    return competencias_;
}

TDAOFactory* TfrConsultaTabContrSindFaixas::SetDAOFactoryAggregate() { return faixas_; }

void TfrConsultaTabContrSindFaixas::RefreshGridAux() {
    // Both halves of the key come from the current row of the upper grid.
    faixas_->getConsultaTabContrSindFaixasGridAux(competencias_->GetCODCONTRSIND(),
                                                  competencias_->FN("BDREFCONTRSIND").AsInteger());
}

void TfrConsultaTabContrSindFaixas::FormCreate() {
    TfrConsulta_Padrao_Grid::FormCreate();
    int codigo = 0;
    if (const TfrCadTabContrSindFaixas* entrada = Entrada(Owner())) {
        const TEdit_Codigo_Search_VEK* tabela = entrada->edCODCONTRSIND;
        // A table counts only when it was entered, is positive and has a description. A code typed
        // without one leaves codigo at 0, and the caption unchanged.
        if (tabela->ValorInformado() && tabela->ValorInteger() > 0 && !tabela->Descricao().empty()) {
            codigo = tabela->ValorInteger();
            AcrescentaCaption(std::to_string(codigo), tabela->Descricao());
        }
    }
    // With table 5 typed and described, 5 is passed; in the other cases 0 goes in, which stands
    // for no particular table.
    competencias_->getConsultaTabContrSindFaixas(codigo);
}

}  // namespace pm
