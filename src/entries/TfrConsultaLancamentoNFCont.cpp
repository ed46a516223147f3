/*
 * Supplies the fixed description of an invoice list, from titles and columns to the two callbacks
 * that create the manager and run its query, and leaves the rest of the work to
 * TfrConsultaNotasFiscaisPadrao.
 */
#include "entries/TfrConsultaLancamentoNFCont.h"

#include "platform/paycontrols/notas/TLancamentoNFContMGR.h"

namespace pm {

namespace {

const TDescritorConsultaNF& DescritorConsulta() {
    // A function-local static is built on the first call and lives until the program ends, so the
    // reference handed to the base constructor stays valid after this returns.
    static const TDescritorConsultaNF d{
        "Consulta de lançamentos de notas fiscais por participantes/contratantes",
        "TfrLancamentoNFCont",
        {{"BDCODEMP", "Cód. empresa"},
          {"BDCHAVE", "Chave"},
          {"BDREFNF", "Referência"},
          {"BDNOTAFISCAL", "Nota fiscal"},
          {"BDTIPONF", "Tipo"},
          {"BDCODTER", "Terceiro/contratante"},
          {"bdNOMETER", "Nome"},
          {"BDCODTPCC", "Centro de custo"},
          {"bdNOMETOM", "Nome"},
          {"BDDATAEMINF", "Emissão"},
          {"BDVALNF", "Valor da nota"}},
        [](DbContext& db, TComponent* owner) -> std::unique_ptr<TLancamentoPadraoNFRHMGR> {
            return TLancamentoNFContMGR::CreateMgr(db, owner, false);
        },
        [](TLancamentoPadraoNFRHMGR& dao, int empresa) { static_cast<TLancamentoNFContMGR&>(dao).getConsultaNFCont(empresa); },
        {"Terceiro/contratante", "Centro de custo"},
        true,
        true,
        {}};
    return d;
}

}  // namespace

TfrConsultaLancamentoNFCont::TfrConsultaLancamentoNFCont(TComponent* owner) : TfrConsultaNotasFiscaisPadrao(owner, DescritorConsulta()) {}

}  // namespace pm
