#include "platform/vekcontrols2/TServicosAutonomoESocial.h"

#include <fmt/format.h>

#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm {
namespace {

std::string Texto(const DbValue& v) { return v.IsNull() ? std::string() : std::string(Trim(v.AsString())); }
Currency Valor(const DbValue& v) { return v.IsNull() ? Currency() : v.AsCurrency(); }

}  // namespace

std::string TServicosAutonomoESocial::IdDemonstrativo(int servico) { return fmt::format("RPA{}", servico); }

std::optional<TServicosAutonomoESocial> TServicosAutonomoESocial::Le(Transaction& t, int empresa, int terceiro,
                                                                     int competencia) {
    const DbRows cadastro = t.Query(
        "select T.BDCPFCNPJTER, T.BDNOMTER, T.BDDATANASCTER, V.BDCATEGORIAESOCIAL from TTERCEIROS T left join "
        "KPX_BASE_TTERC_VINC V on V.BDCODTER = T.BDCODTER where T.BDCODTER = ?",
        {terceiro});
    if (cadastro.rows.empty()) throw Error(fmt::format("o autônomo {} não está cadastrado", terceiro));
    const DbRows servicos = t.Query(
        "select C.BDCODSERV, C.BDBASEINSS, C.BDTETOINSS, L.BDCODLOTACAO from KPXF_BASE_CALC_TERC C left join "
        "KPX_BASE_TSERVTERC S on S.BDCODEMP = C.BDCODEMP and S.BDCODTER = C.BDCODTER and S.BDCODSERV = C.BDCODSERV "
        "left join KPX_BASE_TCUSTOM L on L.BDCODCENTRO = S.BDCODCENTRO and L.BDCODTPCC = S.BDCODTPCC "
        "where C.BDCODEMP = ? and C.BDCODTER = ? and C.BDREFINSSSERV = ? order by C.BDDATASERV, C.BDHORASERV, C.BDCODSERV",
        {empresa, terceiro, competencia});
    if (servicos.rows.empty()) return std::nullopt;

    TServicosAutonomoESocial r;
    r.empresa = empresa;
    r.terceiro = terceiro;
    r.competencia = competencia;
    const DbRow& c = cadastro.rows.front();
    r.cpf = OnlyDigits(Texto(c[0]));
    r.nome = Texto(c[1]);
    if (!c[2].IsNull()) r.nascimento = c[2].AsDate();
    r.categoria = c[3].IsNull() ? 0 : c[3].AsInt32();
    r.inicioAceito = !t.Query("select first 1 1 from KPX_ESOCIAL_TARQUIVO where BDCODEMP = ? and BDCODTER = ? and "
                              "BDCODTIPO = ? and BDSTATUS = ?",
                              {empresa, terceiro, kEvtS2300, kStatusEvtAceito})
                          .rows.empty();
    const DbRows emp = t.Query("select BDCNPJEMP, BDCODLOTACAO from TEMPRESAS where BDCODEMP = ?", {empresa});
    if (emp.rows.empty()) throw Error(fmt::format("a empresa {} não existe", empresa));
    r.cnpjEstabelecimento = OnlyDigits(Texto(emp.rows.front()[0]));
    const std::string lotacaoEmpresa = Texto(emp.rows.front()[1]);

    for (const DbRow& s : servicos.rows) {
        Servico servico;
        servico.codigo = s[0].AsInt32();
        servico.idDemonstrativo = IdDemonstrativo(servico.codigo);
        servico.baseInss = Valor(s[1]);
        servico.tetoInss = !s[2].IsNull() && s[2].AsFlag();
        // the lotação of the service's cost centre, else the company's
        servico.codLotacao = Texto(s[3]).empty() ? lotacaoEmpresa : Texto(s[3]);
        // only the pay items that are rubricas (level 5 of the chart), and only what has a value
        for (const DbRow& v : t.Query("select V.BDCODVER, V.BDREFERENCIA, V.BDVALOR from KPXF_BASE_CALC_TERC_VERBAS V join "
                                      "KPX_BASE_TVERBAS B on B.BDCODVER = V.BDCODVER where V.BDCODEMP = ? and V.BDCODTER = ? "
                                      "and V.BDCODSERV = ? and char_length(B.BDCLAVER) = 13 and V.BDVALOR > 0 "
                                      "order by V.BDCODVER",
                                      {empresa, terceiro, servico.codigo})
                                  .rows)
            servico.itens.push_back({v[0].AsInt32(), Valor(v[1]), v[2].AsCurrency()});
        r.servicos.push_back(std::move(servico));
    }

    for (const DbRow& v : t.Query("select MV.BDCATEGORIAESOCIAL, MV.BDBASEINSS, E.BDCNPJEMP, MV.BDCNPJRESP from "
                                  "SP_KPXF_BASE_TTERC_MVINC_CALC(?, ?, ?) MV left join TEMPRESAS E on E.BDCODEMP = "
                                  "MV.BDCODEMPVINC",
                                  {empresa, terceiro, competencia})
                              .rows) {
        OutroVinculo o;
        o.categoria = v[0].IsNull() ? 0 : v[0].AsInt32();
        o.remuneracao = Valor(v[1]);
        o.nrInsc = OnlyDigits(Texto(v[2]).empty() ? Texto(v[3]) : Texto(v[2]));
        o.tpInsc = o.nrInsc.size() == 11 ? 2 : 1;
        if (o.remuneracao.Sign() > 0) r.outrosVinculos.push_back(std::move(o));
    }
    return r;
}

void TServicosAutonomoESocial::EscreveTrabalhador(TEventoXml::No& ideTrabalhador) const {
    ideTrabalhador.Texto("cpfTrab", cpf);
    if (!outrosVinculos.empty()) {
        Currency base;
        bool teto = false;
        for (const Servico& s : servicos) {
            base += s.baseInss;
            teto = teto || s.tetoInss;
        }
        // 3: the other links already reached the ceiling; 2: this source withheld on what was left
        // of it; 1: on its whole remuneration
        const int indMV = base.IsZero() ? 3 : teto ? 2 : 1;
        TEventoXml::No mv = ideTrabalhador.Grupo("infoMV");
        mv.Inteiro("indMV", indMV);
        for (const OutroVinculo& o : outrosVinculos)
            mv.Grupo("remunOutrEmpr")
                .Inteiro("tpInsc", o.tpInsc)
                .Texto("nrInsc", o.nrInsc)
                .Inteiro("codCateg", o.categoria)
                .Valor("vlrRemunOE", o.remuneracao);
    }
    if (!inicioAceito) ideTrabalhador.Grupo("infoComplem").Texto("nmTrab", nome).Data("dtNascto", nascimento);
}

void TServicosAutonomoESocial::EscreveDemonstrativos(TEventoXml::No& evento) const {
    for (const Servico& s : servicos) {
        TEventoXml::No dmDev = evento.Grupo("dmDev");
        dmDev.Texto("ideDmDev", s.idDemonstrativo).Inteiro("codCateg", categoria);
        TEventoXml::No estab = dmDev.Grupo("infoPerApur").Grupo("ideEstabLot");
        estab.Inteiro("tpInsc", 1).Texto("nrInsc", cnpjEstabelecimento).Texto("codLotacao", s.codLotacao);
        TEventoXml::No remun = estab.Grupo("remunPerApur");
        TRemuneracaoESocial::EscreveItens(remun, "itensRemun", s.itens);
    }
}

void TServicosAutonomoESocial::GravaIdDemonstrativos(Transaction& t) const {
    for (const Servico& s : servicos)
        t.Execute("update KPXF_BASE_CALC_TERC set BDIDDEMONSTRATIVO = ? where BDCODEMP = ? and BDCODTER = ? and BDCODSERV = ?",
                  {s.idDemonstrativo, empresa, terceiro, s.codigo});
}

}  // namespace pm
