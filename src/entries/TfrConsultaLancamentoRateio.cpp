/*
 * Lists apportionment entries and colours their rows. FormCreate takes the company and employee
 * from the masters of the code field that owns the window, loads the rows through rateios_ and
 * refreshes the grid. Display then goes through two grid events wired in the constructor, one for
 * the cell text and one for the font colour. FiltroType and getStrCodigoType serve the
 * earning/deduction column, whose stored number is shown as a name.
 */
#include "entries/TfrConsultaLancamentoRateio.h"

#include "entries/TDestaqueProvDesc.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/verbas/TRateioVerbasTomMGR.h"
#include "platform/paycontrols/verbas/TVerbaProvDesc.h"
#include "platform/db/SqlIdentifier.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/veklink/THostContext.h"

namespace pm {

TfrConsultaLancamentoRateio::TfrConsultaLancamentoRateio(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption("Consulta de rateios");
    spDestacar = TDestaqueProvDesc::AddBotao(*this);

    fcRateio = Add<TFieldsContainerFolha>("fcRateio");
    fcRateio->AddColuna("BDCODEMP", "Empresa").SetChave().SetVisivel(false);
    fcRateio->AddColuna("BDCODRTV", "Código").SetChave();
    fcRateio->AddColuna("BDCODCOL", "Cód. colab.").SetChave();
    fcRateio->AddColuna("BDNOMCOL", "Nome");
    fcRateio->AddColuna("BDORDEM", "Histórico").SetVisivel(false);
    fcRateio->AddColuna("BDREFRTV", "Referência").SetCompetencia();
    fcRateio->AddColuna("BDCODVER", "Cód. verba");
    fcRateio->AddColuna("BDDESCVER", "Descrição da verba");
    fcRateio->AddColuna("BDCODTPCC", "Centro/tomador");
    fcRateio->AddColuna("BDNOMCTA", "Nome do centro de custo/tomador");
    fcRateio->AddColuna("BDPERCRTV", "Percentual (%)").SetDecimais(2);
    fcRateio->AddColuna("BDTIPOCODVER", "Provento/Desconto");
    fcRateio->SetPrivilegioForm("TfrLancamentoRateio");
    fcRateio->SetGrid(grGrid_Padrao_VEK);
    grGrid_Padrao_VEK->OnMostraDado = [this](TObject*, const std::string& coluna, const DbValue& valor, std::string& texto) {
        grGrid_Padrao_VEKMostraDado(coluna, valor, texto);
    };
    grGrid_Padrao_VEK->OnDrawCell = [this](TObject*, int, int row, TCellStyle& style) { DesenhaCelula(row, style); };
}

TDAOFactory* TfrConsultaLancamentoRateio::SetDAOFactory() {
    // Possui receives the manager and rateios_ keeps a plain pointer to it. FormCreate
    // dereferences that pointer, so this method has to run before the query there.
    rateios_ = Possui(TRateioVerbasTomMGR::CreateMgr(Servico<DbContext>(), this, false));
    return rateios_;
}

// The company and the employee typed in the masters of the code field that opened it.
void TfrConsultaLancamentoRateio::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    // Zero stands for a value that was not found: the owner is not a code field, it has no search
    // field among its masters for that column, or the master was left empty. Both zeros still go
    // to Select_Consulta.
    int empresa = 0;
    int colaborador = 0;
    if (const auto* edit = dynamic_cast<const TEdit_Codigo_Padrao*>(Owner())) {
        for (const TEdit_Codigo_Padrao* master : edit->MasterEdits()) {
            const auto* busca = dynamic_cast<const TEdit_Codigo_Search_VEK*>(master);
            if (busca == nullptr || !master->ValorInformado()) continue;
            if (busca->CampoFiltro() == "BDCODEMP") empresa = master->ValorInteger();
            if (busca->CampoFiltro() == "BDCODCOL") colaborador = master->ValorInteger();
        }
    }
    rateios_->Select_Consulta(empresa, colaborador, Host().GetRefMicro());
    RefreshGrid();
}

void TfrConsultaLancamentoRateio::grGrid_Padrao_VEKMostraDado(const std::string& coluna, const DbValue& valor,
                                                              std::string& texto) const {
    // A null keeps the text the grid already had, since there is no code to name.
    if (TDestaqueProvDesc::EhColuna(coluna) && !valor.IsNull()) texto = TDestaqueProvDesc::Texto(valor);
}

void TfrConsultaLancamentoRateio::DesenhaCelula(int row, TCellStyle& style) const {
    if (style.fixed || style.selected) return;
    // A grid row is not a record number, so it is translated first; a negative result means there
    // is no record to read.
    const int registro = grGrid_Padrao_VEK->RegistroDaLinha(row);
    if (registro < 0) return;
    // The highlight below is applied later and overrides this colour. A deduction with no centre
    // is blue while spDestacar is up and red while it is down.
    if (grGrid_Padrao_VEK->Valor(registro, "BDCODTPCC").IsNull()) style.fontColor = clBlue;
    if (!spDestacar->Down()) return;
    const DbValue& tipo = grGrid_Padrao_VEK->Valor(registro, "BDTIPOCODVER");
    // A null type falls on the blue side together with vpdProvento; other values turn red.
    style.fontColor = !tipo.IsNull() && tipo.AsInt64() != static_cast<int>(TVerbaProvDesc::vpdProvento) ? clRed : clBlue;
}

int TfrConsultaLancamentoRateio::FiltroType(std::string_view coluna) const {
    // The match is by substring, so a column name with a table alias in front of BDTIPOCODVER is
    // recognised as well as the bare name.
    return UpperIdentifier(coluna).find("BDTIPOCODVER") != std::string::npos ? 1 : 0;
}

std::vector<int64_t> TfrConsultaLancamentoRateio::getStrCodigoType(std::string_view, std::string_view texto) const {
    // The typed text is matched against the display names and the positions found are returned as
    // the codes, so the order of TextosVerbaProvDesc has to follow the stored numbers.
    return PosicoesDosNomes(TextosVerbaProvDesc(), texto);
}

}  // namespace pm
