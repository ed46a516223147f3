/*
 * Describes the cooperative invoice list to TfrConsultaNotasFiscaisPadrao through one static
 * descriptor, whose callbacks create a TLancamentoNFCoopMGR and ask it for the invoices of a given
 * company number.
 */
#include "entries/TfrConsultaLancamentoNFCoop.h"

#include "platform/paycontrols/notas/TLancamentoNFCoopMGR.h"

namespace pm {

namespace {

const TDescritorConsultaNF& DescritorConsultaCoop() {
    // The second callback downcasts with static_cast, which checks nothing at run time, so the
    // manager it receives has to be one made by the first callback. Changing the type in one means
    // changing it in the other.
    static const TDescritorConsultaNF d{
        "Consulta de lançamentos de notas fiscais de cooperativa para a GPS",
        "TfrLancamentoNFCoop",
        {{"BDCODEMP", "Cód. empresa"},
          {"BDCHAVE", "Chave"},
          {"BDREFNF", "Referência"},
          {"BDNOTAFISCAL", "Nota fiscal"},
          {"BDCODTPCC", "Centro de custo"},
          {"bdNOMETOM", "Nome"},
          {"BDDATAEMINF", "Emissão"},
          {"BDVALNF", "Valor da nota"},
          {"BDPERCRETNF", "Perc. de retenção"},
          {"BDVALLIQNF", "Valor líquido"}},
        [](DbContext& db, TComponent* owner) -> std::unique_ptr<TLancamentoPadraoNFRHMGR> {
            return TLancamentoNFCoopMGR::CreateMgr(db, owner, false);
        },
        [](TLancamentoPadraoNFRHMGR& dao, int empresa) { static_cast<TLancamentoNFCoopMGR&>(dao).getConsultaNFCoop(empresa); },
        {},
        false,
        false,
        {}};
    return d;
}

}  // namespace

TfrConsultaLancamentoNFCoop::TfrConsultaLancamentoNFCoop(TComponent* owner)
    : TfrConsultaNotasFiscaisPadrao(owner, DescritorConsultaCoop()) {}

}  // namespace pm
