/*
 * Lists the verbas entered for services in a consult grid. The constructor sets up columns, keys
 * and painting, SetDAOFactory creates the manager, and FormCreate collects up to three codes from
 * the field that opened the consult before it queries and refreshes the grid. TDestaqueProvDesc
 * turns the provento/desconto code into text and colours the rows on request.
 */
#include "entries/TfrConsultaVerbasServico.h"

#include "entries/TDestaqueProvDesc.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/verbas/TVerbaProvDesc.h"
#include "platform/paycontrols/autonomo/TLancamentoVerbasServicosMGR.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"

namespace pm {

TfrConsultaVerbasServico::TfrConsultaVerbasServico(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de verbas para o serviço");
    fcVerbas = Add<TFieldsContainerFolha>("fcVerbas");
    static constexpr std::pair<const char*, const char*> kColunas[] = {
        {"bdcodemp", "Empresa"},         {"bdcodter", "Autônomo"},
        {"bdcodserv", "Serviço"},        {"bddataserv", "Data do serviço"},
        {"BDCODTIPOSERV", "Tipo do serviço"}, {"BDDESCTIPOSERV", "Descrição do tipo de serviço"},
        {"bdcodver", "Verba"},           {"bddescver", "Descrição da verba"},
        {"bdreferencia", "Referência"},  {"bdvalor", "Valor"},
        {"BDTIPOCODVER", "Provento/desconto"},
    };
    for (const auto& [coluna, titulo] : kColunas) fcVerbas->AddColuna(coluna, titulo);
    // These names have to match columns added by the loop above, as Campo looks them up.
    for (const char* chave : {"bdcodemp", "bdcodter", "bdcodserv", "bdcodver"}) fcVerbas->Campo(chave)->SetChave();
    fcVerbas->SetPrivilegioForm("TfrLancamentoVerbasServ");
    fcVerbas->SetGrid(grGrid_Padrao_VEK);
    grGrid_Padrao_VEK->OnMostraDado = [](TObject*, const std::string& coluna, const DbValue& valor, std::string& texto) {
        if (TDestaqueProvDesc::EhColuna(coluna)) texto = TDestaqueProvDesc::Texto(valor);
    };
    spDestacar = TDestaqueProvDesc::AddBotao(*this);
    // The button is read at each drawing, so the colours follow its state without changing the
    // handler. spDestacar has to be assigned before the first cell is drawn.
    grGrid_Padrao_VEK->OnDrawCell = [this](TObject*, int, int row, TCellStyle& style) {
        if (spDestacar->Down()) TDestaqueProvDesc::Colore(*grGrid_Padrao_VEK, row, style);
    };
}

TDAOFactory* TfrConsultaVerbasServico::SetDAOFactory() {
    verbas_ = Possui(TLancamentoVerbasServicosMGR::CreateMgr(Servico<DbContext>(), this, false));
    return verbas_;
}

// Opened from a service field: its service, the contributor of its master and the company of that
// one's master narrow the list.
void TfrConsultaVerbasServico::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    int empresa = 0, terceiro = 0, servico = 0;
    // An owner that is not a code field leaves all three codes at 0.
    if (const auto* edit = dynamic_cast<const TEdit_Codigo_Padrao*>(Owner())) {
        if (edit->ValorInformado()) servico = static_cast<int>(edit->ValorInteger());
        // Masters are told apart by component name, so renaming edCODEMP or edCODTER on the
        // opening screen would silently drop that code. With service 12, contributor 7 and an
        // empty company, the query gets 0, 7, 12.
        for (const TEdit_Codigo_Padrao* master : edit->MasterEdits()) {
            if (!master->ValorInformado()) continue;
            if (master->Name() == "edCODEMP") empresa = static_cast<int>(master->ValorInteger());
            if (master->Name() == "edCODTER") terceiro = static_cast<int>(master->ValorInteger());
        }
    }
    verbas_->getConsulta(empresa, terceiro, servico);
    RefreshGrid();
}

int TfrConsultaVerbasServico::FiltroType(std::string_view coluna) const { return TDestaqueProvDesc::EhColuna(coluna) ? 1 : 0; }

// Positions in TextosVerbaProvDesc serve as the codes, so reordering that list would change what
// the filter selects.
std::vector<int64_t> TfrConsultaVerbasServico::getStrCodigoType(std::string_view, std::string_view texto) const {
    return PosicoesDosNomes(TextosVerbaProvDesc(), texto);
}

}  // namespace pm
