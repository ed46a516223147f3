#include "platform/vekcontrols2/TevtInfoEmpregadorZorel.h"

#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols2/TEmpregadorESocial.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm {

const TevtTabelaZorel::Leiaute& TevtInfoEmpregadorZorel::Descritor() const {
    static const Leiaute d{kEvtS1000, "evtInfoEmpregador", "infoEmpregador", "idePeriodo", "infoCadastro", "S-1000"};
    return d;
}

// The employer is identified by the event itself: its period carries only the validity.
void TevtInfoEmpregadorZorel::Identificacao(TEventoXml::No&, const std::string&) const {}

std::vector<TevtTabelaZorel::ItemTabela> TevtInfoEmpregadorZorel::Itens(Transaction& t, const TEmpregadorESocial& empregador,
                                                                        int competencia) {
    const DbRows r = t.Query(
        "select first 1 S.BDCODCLATRI, coalesce(S.BDINDDESFOLHA, 0), S.BDINDICATIVOREGELETR from KPXF_BASE_TEMPESOCIAL S "
        "where S.BDCODEMP = ? and S.BDREFEMP <= ? order by S.BDREFEMP desc",
        {empregador.empresa, competencia});
    const DbRow dados = r.rows.empty() ? DbRow(3) : r.rows.front();
    ItemTabela item;
    item.chave = empregador.nrInsc;
    item.descricao = "empregador " + empregador.cnpj;
    item.dados = [dados](TEventoXml::No& cadastro) {
        cadastro.Codigo("classTrib", dados[0].IsNull() ? std::nullopt : std::optional<int64_t>(dados[0].AsInt64()), 2)
            .Inteiro("indDesFolha", dados[1])
            .Inteiro("indOptRegEletron", dados[2]);
    };
    return {item};
}

}  // namespace pm
