#include "entries/TfrConsultaLancamentoNotasFiscais.h"

#include "platform/paycontrols/notas/TKPXF_EMP_TNOTASFISCAISMGR.h"

namespace pm {

namespace {

const TDescritorConsultaNF& DescritorConsulta() {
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

TfrConsultaLancamentoNotasFiscais::TfrConsultaLancamentoNotasFiscais(TComponent* owner) : TfrConsultaNotasFiscaisPadrao(owner, DescritorConsulta()) {}

}  // namespace pm
