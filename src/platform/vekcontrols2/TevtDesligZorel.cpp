#include "platform/vekcontrols2/TevtDesligZorel.h"

#include <fmt/format.h>

#include "platform/vekcontrols2/TDesligamentoESocial.h"
#include "platform/vekcontrols2/TEventoXml.h"

namespace pm {

int TevtDesligZorel::Gera(Transaction& t, const Solicitacao& pedido) {
    // The end of an indemnified notice goes with it (it is the bond's end for the law); the
    // termination entry projects it, nothing here guesses it.
    if (const auto d = TDesligamentoESocial::Le(t, FCodigoEmpresa, FCodigoColaborador, pedido.referencia);
        d && d->ComVinculo() && d->avisoIndenizado && d->projecaoAviso.IsEmpty()) {
        Inconsistencia(fmt::format("Colaborador {}: o aviso prévio da rescisão de {} é indenizado e a data da projeção do aviso "
                                   "não está informada na rescisão; o S-2299 não foi gerado.",
                                   FCodigoColaborador, d->data.ToString()));
        return 0;
    }
    const auto escreve = [](TEventoXml::No& evento, const TDesligamentoESocial& d) {
        evento.Grupo("ideVinculo").Texto("cpfTrab", d.cpf).Texto("matricula", d.matricula);
        TEventoXml::No info = evento.Grupo("infoDeslig");
        info.Codigo("mtvDeslig", d.motivoESocial > 0 ? std::optional<int64_t>(d.motivoESocial) : std::nullopt, 2)
            .Data("dtDeslig", d.data)
            .Data("dtAvPrv", d.aviso)
            .Texto("indPagtoAPI", d.avisoIndenizado ? "S" : "N");
        if (d.avisoIndenizado) info.Data("dtProjFimAPI", d.projecaoAviso);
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
