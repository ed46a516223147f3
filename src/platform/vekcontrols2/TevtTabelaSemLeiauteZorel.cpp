#include "platform/vekcontrols2/TevtTabelaSemLeiauteZorel.h"

#include "platform/core/Error.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm {

int TevtTabelaSemLeiauteZorel::ExecuteTabela(bool) {
    if (FCodigoEmpresa <= 0) throw Error("evento " + NomeTabela() + " do eSocial solicitado sem a empresa");
    Solicitacao s;
    s.tipo = TipoEvento();
    s.chave = ChaveItem();
    s.referencia = Referencia();
    s.operacao = FDelete ? kOperacaoExclusao : kOperacaoInclusao;
    s.status = kStatusEvtSemLeiaute;
    s.motivo = "layout sem evento no S-1.3";
    s.descricao = NomeTabela() + " " + s.chave;
    FExportou = false;
    return Escreve([&](Transaction& t) { return Registra(t, s); });
}

}  // namespace pm
