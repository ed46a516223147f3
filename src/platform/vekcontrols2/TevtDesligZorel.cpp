#include "platform/vekcontrols2/TevtDesligZorel.h"

#include "platform/vekcontrols2/TDesligamentoESocial.h"
#include "platform/vekcontrols2/TEventoXml.h"

namespace pm {

int TevtDesligZorel::Gera(Transaction& t, const Solicitacao& pedido) {
    const auto escreve = [](TEventoXml::No& evento, const TDesligamentoESocial& d) {
        evento.Grupo("ideVinculo").Texto("cpfTrab", d.cpf).Texto("matricula", d.matricula);
        TEventoXml::No info = evento.Grupo("infoDeslig");
        info.Codigo("mtvDeslig", d.motivoESocial > 0 ? std::optional<int64_t>(d.motivoESocial) : std::nullopt, 2)
            .Data("dtDeslig", d.data)
            .Data("dtAvPrv", d.aviso)
            .Texto("indPagtoAPI", d.projecaoAviso.IsEmpty() ? "N" : "S")
            .Data("dtProjFimAPI", d.projecaoAviso);
        // the alimony the FGTS withholds, as the termination entry gave it
        if (d.pensaoAlimenticia) {
            const int indicativo = *d.pensaoAlimenticia;
            info.Inteiro("pensAlim", indicativo);
            if ((indicativo == 1 || indicativo == 3) && d.percentualPensao.Sign() > 0)
                info.Decimal("percAliment", d.percentualPensao, 2);
            if ((indicativo == 2 || indicativo == 3) && d.valorPensao.Sign() > 0) info.Valor("vrAlim", d.valorPensao);
        }
        // an intermittent worker's days of work in the month
        for (int dia : d.diasIntermitente) info.Grupo("infoInterm").Inteiro("dia", dia);
        return info;
    };
    return GeraTermino(t, pedido, true, "evtDeslig", true, escreve);
}

}  // namespace pm
