/*
 * Builds the DCTFWeb job as JSON for the browser robot, and the list of service requests inside
 * it. GetJSONSelenium writes the run's settings and embeds the list from fDadosJson, which walks
 * the periods month by month and adds one request per document wanted. The same list can be asked
 * for with prIntegraContador set, which changes how the annual period is written and lets
 * transmission requests in.
 */
#include "obligations/monthly/TParametrosEnvioDCTFWeb.h"

#include "platform/core/EConvertError.h"
#include "platform/core/TDateTime_VEK.h"

namespace pm {

namespace {

using J = TJsonOrdenado;

// A request of the federal revenue's web service for DCTFWeb: the service and the period.
J Pedido(const char* idServico, const std::string& categoria, const std::string& ano, const std::string& mes) {
    J dados = J::Objeto();
    dados.Add("categoria", J::Texto(categoria)).Add("anoPA", J::Texto(ano)).Add("mesPA", J::Texto(mes));
    J pedido = J::Objeto();
    pedido.Add("idSistema", J::Texto("DCTFWEB")).Add("idServico", J::Texto(idServico)).Add("versaoSistema", J::Texto("1.0"));
    // "dados" is itself JSON but travels as text inside the request, so it is dumped first and not
    // nested as an object.
    pedido.Add("dados", J::Texto(dados.Dump()));
    J elemento = J::Objeto();
    elemento.Add("pedidoDados", std::move(pedido));
    return elemento;
}

// The first day of a YYYYMM, so that months can be added to it: "202403" becomes 20240301. Any
// other length is refused.
TDateTime_VEK Periodo(const std::string& yyyymm) {
    if (yyyymm.size() != 6) throw EConvertError("Período de apuração inválido: \"" + yyyymm + "\"");
    return TDateTime_VEK::FromInt(std::stoll(yyyymm) * 100 + 1);
}

}  // namespace

TParametrosEnvioDCTFWeb::TParametrosEnvioDCTFWeb(const THostContext& host) : TNavegacao_EnvioWeb(host) { LigaLog(); }

// The list is built here without prIntegraContador, so it carries no transmission requests; the
// robot learns of a transmission from "transmitir" alone.
TJsonOrdenado TParametrosEnvioDCTFWeb::GetJSONSelenium() const {
    J job = J::Objeto();
    job.Add("rotina", J::Texto("dctf"))
        .Add("exibirBrowser", J::Booleano(FExibirBrowser))
        // what the caller set, not a constant: the robot changes profile only when asked
        .Add("deveTrocarPerfil", J::Texto(FDeveTrocarPerfil ? "true" : "false"))
        .Add("docEmpresa", J::Texto(FDocEmpresa))
        .Add("codEmpresa", J::Numero(FCodEmpresa))
        .Add("CNPJPerfil", J::Texto(FCNPJPerfil))
        .Add("RepresentanteLegal", J::Booleano(FRepresentanteLegal))
        .Add("souProcurador", J::Booleano(FProcurador))
        .Add("caminhoDownload", J::Texto(FCaminhoDownload))
        .Add("subjectCertificado", J::Texto(FSubjectCertificado))
        .Add("transmitir", J::Booleano(FTransmitir))
        .Add("naoTemReinfCP", J::Booleano(FNaoTemReinf))
        .Add("naoTemReinfRET", J::Booleano(FNaoTemReinfRET))
        .Add("dados", fDadosJson(false, false));
    return job;
}

TJsonOrdenado TParametrosEnvioDCTFWeb::fDadosJson(bool prIntegraContador, bool prSomenteConsXMLDeclaracao) const {
    J lista = TNavegacao_EnvioWeb::fDadosJson(prIntegraContador, prSomenteConsXMLDeclaracao);
    std::string atual = FPeriodoApuracao;
    // Without an end the run covers the single starting period.
    const std::string ultimo = FPeriodoApuracaoFim.empty() ? atual : FPeriodoApuracaoFim;
    const bool anual = atual.size() >= 6 && atual.substr(4, 2) == "13";
    const std::string categoria = FPerfilPF ? (anual ? "PF_13o_SALARIO" : "PF_MENSAL")
                                            : (anual ? "GERAL_13o_SALARIO" : "GERAL_MENSAL");
    // Both sides are YYYYMM of equal width, so comparing text compares dates. An end before the
    // start adds no request.
    while (atual <= ultimo) {
        const std::string ano = atual.substr(0, 4);
        const std::string mesTransmissao = anual ? std::string() : atual.substr(4, 2);
        // For the annual 13th the robot's list carries month "12" and the service's an empty
        // month; transmission requests leave it empty as well.
        const std::string mes = anual ? (prIntegraContador ? std::string() : "12") : atual.substr(4, 2);
        if (prIntegraContador && FTransmitir) {
            lista.Add(Pedido("CONSXMLDECLARACAO38", categoria, ano, mesTransmissao));
            lista.Add(Pedido("TRANSDECLARACAO310", categoria, ano, mesTransmissao));
        }
        if (FBaixarGuia) lista.Add(Pedido("GERARGUIA31", categoria, ano, mes));
        if (FBaixarRecibo) lista.Add(Pedido("CONSRECIBO32", categoria, ano, mes));
        if (FBaixarDeclaracao) lista.Add(Pedido("CONSDECCOMPLETA33", categoria, ano, mes));
        // Month 13 is no calendar month and could not be advanced, so the annual case ends after
        // one pass.
        if (anual) break;
        // Going through a date carries the year over: "202412" is followed by "202501".
        atual = std::to_string(Periodo(atual).AddMonths(1).GetAnoMes());
    }
    return lista;
}

}  // namespace pm
