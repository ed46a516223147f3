/*
 * Lists a company's invoices and opens the accounting entries of the selected one. A static
 * descriptor gives the base class the columns, the manager and the query, as in the sibling
 * invoice lists. The constructor then adds a toolbar button, whose handler reads the key of the
 * current record from the grid and passes it to TfrConsultaContabilizacao.
 */
#include "entries/TfrConsultaLancamentoNotasFiscais.h"

#include "entries/TConsultaNotasFiscais.h"
#include "platform/paycontrols/notas/TKPXF_EMP_TNOTASFISCAISMGR.h"
#include "platform/screens/paycontrols/TfrConsultaContabilizacao.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"

namespace pm {

namespace {

const TDescritorConsultaNF& DescritorConsultaNotas() {
    static const TDescritorConsultaNF d{
        "Consulta de lancamento de notas fiscais",
        "TfrLancamentoNotasFiscais",
        {{"BDCODEMP", "Cód. empresa"},
          {"BDCHAVE", "Chave"},
          {"BDREFNF", "Referência"},
          {"BDCODTPCC", "Centro de custo"},
          {"bdNOMETOM", "Nome"},
          {"BDNOTAFISCAL", "Nota fiscal"},
          {"BDDATAEMINF", "Emissão"},
          {"BDVALNF", "Valor da nota"},
          {"BDVALDESCNF", "Valor do desconto"},
          {"BDDESCRICAO", "Tipo de integração"}},
        [](DbContext& db, TComponent* owner) -> std::unique_ptr<TLancamentoPadraoNFRHMGR> {
            return TKPXF_EMP_TNOTASFISCAISMGR::CreateMgr(db, owner, false);
        },
        [](TLancamentoPadraoNFRHMGR& dao, int empresa) { static_cast<TKPXF_EMP_TNOTASFISCAISMGR&>(dao).getConsultaNotasFiscais(empresa); },
        {},
        true,
        true,
        {}};
    return d;
}

}  // namespace

TfrConsultaLancamentoNotasFiscais::TfrConsultaLancamentoNotasFiscais(TComponent* owner)
    : TfrConsultaNotasFiscaisPadrao(owner, DescritorConsultaNotas()) {
    // The button is placed on tbConsulta, which comes from the base class, so it can be created
    // only after the base constructor has run.
    spContabilizacao = Add<TSpeedButton>("spContabilizacao", tbConsulta);
    spContabilizacao->SetCaption("Contabilização");
    spContabilizacao->SetHint("Contabilização");
    spContabilizacao->OnClick = Method(this, &TfrConsultaLancamentoNotasFiscais::spContabilizacaoClick);
}

void TfrConsultaLancamentoNotasFiscais::spContabilizacaoClick(TObject*) {
    // With no selection the record becomes -1, which shares the refusal below with a negative
    // RegistroAtual, so Valor is not asked for a record that does not exist.
    const int registro = grGrid_Padrao_VEK->HasSelection() ? grGrid_Padrao_VEK->RegistroAtual() : -1;
    if (registro < 0) {
        DlgInfOk(this, "Nenhuma nota fiscal selecionada para verificar a contabilização!");
        return;
    }
    // The two values carry no names, BDCHAVE first and BDCODEMP second, so their order has to fit
    // what kContabilizacaoDaNota expects.
    TfrConsultaContabilizacao::pAbreConsultaContabilizacaoSQLComp(
        *this, TConsultaNotasFiscais::kContabilizacaoDaNota,
        {grGrid_Padrao_VEK->Valor(registro, "BDCHAVE"), grGrid_Padrao_VEK->Valor(registro, "BDCODEMP")});
}

}  // namespace pm
