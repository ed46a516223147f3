/*
 * Shows the competences of an IR table in the main grid and the bands of one competence in the
 * aggregate grid. Two managers feed them: dados_ holds the competences and faixas_ the bands, each
 * created by its own factory method. FormCreate loads the competences by the master code of the
 * opener, and RefreshGridAux passes the codes held by dados_ to the band query, so both managers
 * must exist before it runs.
 */
#include "frame/tables/TfrConsultaTabIrDados.h"

#include "frame/tables/CodigoDoMestre.h"
#include "platform/db/Filter.h"
#include "platform/db/SqlIdentifier.h"
#include "platform/screens/staff/TPreencheCombosRH.h"

namespace pm {

TfrConsultaTabIrDados::TfrConsultaTabIrDados(TComponent* owner) : TfrConsulta_Padrao_Grid(owner) {
    SetCaption("Consulta de faixas do IRRF");
    // The list is filled once here and then read by the display handler below, which captures this
    // and so finds it in the member.
    TPreencheCombosRH::SetListaTipo(tipos_);
    fcDadosIr = Add<TFieldsContainerFolha>("fcDadosIr");
    // The table code stays a key column although it is hidden: a competence is identified here by
    // the pair of table code and competence code.
    fcDadosIr->AddColuna("BDCODIR", "Tabela de IR").SetChave().SetVisivel(false);
    fcDadosIr->AddColuna("BDCODDIR", "Código competência").SetChave();
    fcDadosIr->AddColuna("bdREFIR", "Referência").SetCompetencia();
    fcDadosIr->AddColuna("bdVALDEPIR", "Valor por dependente");
    fcDadosIr->AddColuna("bdDESCMINIR", "Desconto mínimo");
    fcDadosIr->AddColuna("BDTIPOCALCFIR", "Tipo de cálculo");
    fcDadosIr->AddColuna("BDCODTCA", "Código folha avulsa");
    fcDadosIr->AddColuna("BDDESCTCA", "Descrição folha avulsa");
    fcDadosIr->AddColuna("BDDESCONTOSIMPLIFICADO", "Valor desconto simplificado");
    fcDadosIr->SetGrid(grGrid_Padrao_VEK);
    SetExclusao(TExclusaoConsulta::Todos);
    // The kind as its text: a filter typed on the column finds the kinds by their texts.
    grGrid_Padrao_VEK->OnMostraDado = [this](TObject*, const std::string& coluna, const DbValue& valor, std::string& texto) {
        // A null kind leaves the text as the grid passed it, so AsInt32 is reached with a stored
        // value.
        if (SameIdentifier(coluna, "BDTIPOCALCFIR") && !valor.IsNull())
            texto = TPreencheCombosRH::GetDescTipo(tipos_, valor.AsInt32());
    };
    fcFaixasIr = Add<TFieldsContainerFolha>("fcFaixasIr");
    fcFaixasIr->AddColuna("BDORDEMIR", "Ordem");
    fcFaixasIr->AddColuna("BDFAIXAIR", "Faixa");
    fcFaixasIr->AddColuna("BDALIQIR", "Alíquota");
    fcFaixasIr->AddColuna("BDPARCDEDIR", "Parcela a deduzir");
    fcFaixasIr->SetGrid(grGridAggregate);
}

TDAOFactory* TfrConsultaTabIrDados::SetDAOFactory() {
    dados_ = Possui(TIrDadosMGR::CreateMgr(Servico<DbContext>(), this, false));
    return dados_;
}

TDAOFactory* TfrConsultaTabIrDados::SetDAOFactoryAggregate() {
    faixas_ = Possui(TIrFaixasMGR::CreateMgr(Servico<DbContext>(), this, false));
    return faixas_;
}

void TfrConsultaTabIrDados::RefreshGridAux() { faixas_->GetConsultaFaixasIR(dados_->GetCODIR(), dados_->GetCODDIR()); }

void TfrConsultaTabIrDados::FormCreate() {
    TfrConsulta_Padrao_Grid::FormCreate();
    dados_->GetConsultaIrDados(CodigoDoMestre(Owner(), false));
}

}  // namespace pm
