#include "platform/paycontrols/ferias/RegrasEntradaFerias.h"

#include "platform/core/TReferencia_VEK.h"
#include "platform/paycontrols/ferias/RegrasDiasFerias.h"

namespace pm {

std::vector<std::string> VerificaEntradaFerias(const TDadosEntradaFerias& d) {
    std::vector<std::string> erros;
    const TDateTime_VEK fimAbono = d.refPagAbono ? TReferencia_VEK(d.refPagAbono).GetUltDiaToDate() : TDateTime_VEK();
    // the last day the vacation reaches: the enjoyment end, or the abono month's end
    const TDateTime_VEK ultimoDia = !d.fimGozo.IsEmpty() ? d.fimGozo : fimAbono;
    const TDateTime_VEK primeiroDia = !d.iniGozo.IsEmpty() ? d.iniGozo : fimAbono;

    if (!d.iniGozo.IsEmpty() && !d.admissao.IsEmpty() && d.admissao > d.iniGozo)
        erros.push_back("A admissão do colaborador é posterior a data do início de gozo:\r^Admissão: " +
                        d.admissao.ToString());
    if (!d.transferidoDaEmpresa.IsEmpty() && !ultimoDia.IsEmpty() && ultimoDia > d.transferidoDaEmpresa)
        erros.push_back("Esse colaborador/contribuinte foi transferido da empresa (" + d.transferidoDaEmpresa.ToString() +
                        ")");
    if (!d.transferidoParaEmpresa.IsEmpty() && !primeiroDia.IsEmpty() && primeiroDia < d.transferidoParaEmpresa)
        erros.push_back("Esse colaborador/contribuinte foi transferido para esta empresa em (" +
                        d.transferidoParaEmpresa.ToString() + ")");
    if (d.calculaAdiantamento13 && d.percAdiantamento13.Sign() <= 0)
        erros.push_back("O percentual de adiantamento de 13º salário deve ser maior que zero");
    if (!d.iniGozo.IsEmpty()) {
        const TDateTime_VEK fim = d.fimGozo.IsEmpty() ? d.iniGozo : d.fimGozo;
        for (const auto& a : d.afastamentos) {
            if (a.inicio <= fim && (a.fim.IsEmpty() || a.fim >= d.iniGozo)) {
                erros.push_back("O colaborador já se encontra em afastamento nesta data.");
                break;
            }
        }
        if (!d.rescisao.IsEmpty() && fim >= d.rescisao)
            erros.push_back("Esse colaborador/contribuinte já foi desligado da empresa (" + d.rescisao.ToString() + ")");
    }
    // the period's days are given once: a second vacation takes only what the others left
    if (d.saldoDias && *d.saldoDias < d.diasInformados)
        erros.push_back(MensagemDiasAcimaDireito(d.diasInformados, *d.saldoDias, d.refPagAbono != 0));
    if (erros.empty() && !d.iniGozo.IsEmpty() && !d.outraFeriasIni.IsEmpty())
        erros.push_back("O colaborador já se encontra em férias nesta data.\r^De: " + d.outraFeriasIni.ToString() +
                        " até " + d.outraFeriasFim.ToString());
    return erros;
}

std::optional<std::string> AvisoInicioAntesDoDescanso(const TDateTime_VEK& inicio,
                                                     const std::function<bool(const TDateTime_VEK&)>& descanso) {
    if (inicio.IsEmpty() || !(descanso(inicio.AddDays(1)) || descanso(inicio.AddDays(2)))) return std::nullopt;
    return "Atenção!\r^Conforme a Reforma Trabalhista, Lei 13.467/2017, Artigo 134, § 3º ^É vedado o início das férias "
           "no período de dois dias que antecede feriado ou dia de repouso semanal remunerado.";
}

}  // namespace pm
