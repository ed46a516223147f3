/*
 * Lists the verbas entered per intermittent contract in a consult grid. The constructor declares
 * the columns and the grid handlers, SetDAOFactory creates the manager, and FormCreate queries
 * through that manager with the codes it finds on the worksheet owning the consult. The
 * provento/desconto column goes through TDestaqueProvDesc for its text and row colour, and its
 * filter text is turned back into codes.
 */
#include "entries/TfrConsultaVerbasContratoIntermitente.h"

#include "entries/TDestaqueProvDesc.h"
#include "entries/TfrLancamentoVerbasContrato.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/verbas/TVerbaProvDesc.h"
#include "platform/paycontrols/verbas/TKPX_BASE_TPLA_TCONTRATOMGR.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

TfrConsultaVerbasContratoIntermitente::TfrConsultaVerbasContratoIntermitente(TComponent* owner)
    : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta planilha de lançamentos de intermitente");
    fcVerbas = Add<TFieldsContainerFolha>("fcVerbas");
    static constexpr std::pair<const char*, const char*> kColunas[] = {
        {"BDCODEMP", "Empresa"},     {"BDCODCOL", "Colaborador"},          {"BDCODCONTTI", "Contrato"},
        {"BDCODVER", "Código"},      {"BDDESCVER", "Verba"},               {"BDTIPOCODVER", "Provento/Desconto"},
        {"BDREFLANC", "Referência"}, {"BDVALLANC", "Valor"},               {"BDDESCTIPO", "Tipo lançamento"},
    };
    for (const auto& [coluna, titulo] : kColunas) fcVerbas->AddColuna(coluna, titulo);
    // Campo finds a column by its name, so the keys are marked after the loop above has added
    // them.
    for (const char* chave : {"BDCODEMP", "BDCODCOL", "BDCODCONTTI", "BDCODVER"}) fcVerbas->Campo(chave)->SetChave();
    fcVerbas->SetPrivilegioForm("TfrLancamentoVerbasContrato");
    fcVerbas->SetGrid(grGrid_Padrao_VEK);
    grGrid_Padrao_VEK->OnMostraDado = [](TObject*, const std::string& coluna, const DbValue& valor, std::string& texto) {
        if (TDestaqueProvDesc::EhColuna(coluna)) texto = TDestaqueProvDesc::Texto(valor);
    };
    grGrid_Padrao_VEK->OnDrawCell = [this](TObject*, int, int row, TCellStyle& style) {
        TDestaqueProvDesc::Colore(*grGrid_Padrao_VEK, row, style);
    };
}

TDAOFactory* TfrConsultaVerbasContratoIntermitente::SetDAOFactory() {
    // The base class gets a plain TDAOFactory; lancamentos_ keeps the concrete type because
    // FormCreate needs Select_Consulta.
    lancamentos_ = Possui(TKPX_BASE_TPLA_TCONTRATOMGR::CreateMgr(Servico<DbContext>(), this, false));
    return lancamentos_;
}

void TfrConsultaVerbasContratoIntermitente::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    int empresa = 0, colaborador = 0, contrato = 0;
    // The owner may be a control nested in the worksheet, so the chain of owners is climbed until
    // the worksheet or its end. With no worksheet the three codes stay 0.
    const TComponent* dono = Owner();
    while (dono != nullptr && dynamic_cast<const TfrLancamentoVerbasContrato*>(dono) == nullptr) dono = dono->Owner();
    if (const auto* tela = dynamic_cast<const TfrLancamentoVerbasContrato*>(dono)) {
        // A field without a value gives 0. Company 1 and employee 25 with no contract are passed
        // on as 1, 25, 0, 0.
        auto codigo = [](const TEdit_Codigo_Search_VEK* e) { return e->ValorInformado() ? static_cast<int>(e->ValorInteger()) : 0; };
        empresa = codigo(tela->edCodEmp);
        colaborador = codigo(tela->edCodCol);
        contrato = codigo(tela->edCodCont);
    }
    lancamentos_->Select_Consulta(empresa, colaborador, contrato, 0);
    RefreshGrid();
}

int TfrConsultaVerbasContratoIntermitente::FiltroType(std::string_view coluna) const { return TDestaqueProvDesc::EhColuna(coluna) ? 1 : 0; }

// The positions found in TextosVerbaProvDesc are used directly as codes, so the order of that list
// has to agree with the stored values.
std::vector<int64_t> TfrConsultaVerbasContratoIntermitente::getStrCodigoType(std::string_view, std::string_view texto) const {
    return PosicoesDosNomes(TextosVerbaProvDesc(), texto);
}

}  // namespace pm
