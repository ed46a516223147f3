#include "platform/vekcontrols2/TevtAfastTempZorel.h"

#include <algorithm>
#include <map>
#include <utility>

#include <fmt/format.h>

#include "platform/core/Texts.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols2/TEmpregadorESocial.h"
#include "platform/vekcontrols2/TEventoXml.h"

namespace pm {

int TevtAfastTempZorel::Gera(Transaction& t, const Solicitacao& pedido) {
    if (FFerias || !FFimLicencaRemunerada.IsEmpty()) return GeraFerias(t, pedido);
    const DbRows r = t.Query(
        "select S.BDDATAINISEFIP, S.BDDATAFIMSIT, S.BDOBSERVACAO, P.BDCODMOTESSIT, C.BDCPFCOL, C.BDMATRICULA from "
        "KPX_EMP_TSITCOL S join KPX_EMP_TCOLCON C on C.BDCODEMP = S.BDCODEMP and C.BDCODCOL = S.BDCODCOL left join "
        "KPX_BASE_TPREPSIT P on P.BDCODSIT = S.BDCODSIT where S.BDCODEMP = ? and S.BDCODCOL = ? and S.BDDATAINISEFIP = ?",
        {FCodigoEmpresa, FCodigoColaborador, FDataEvento});
    if (r.rows.empty()) {
        Inconsistencia(fmt::format("Colaborador {}: não há afastamento iniciado em {}; o S-2230 não foi gerado.",
                                   FCodigoColaborador, FDataEvento.GetParseToStr(FmtDate)));
        return 0;
    }
    const DbRow& l = r.rows.front();
    const TEmpregadorESocial empregador = LeEmpregadorESocial(t, FCodigoEmpresa);
    Solicitacao s = pedido;
    s.descricao = fmt::format("S-2230 do colaborador {} de {}", FCodigoColaborador, FDataEvento.GetParseToStr(FmtDate));
    // A retification replaces the version the government accepted; otherwise each change is a new event.
    const std::string recibo = FInformaRetificacao ? ReciboAceito(t, kEvtS2230, s.chave) : std::string();
    auto xml = NovoEventoRetificavel(t, empregador, "evtAfastTemp", recibo);
    TEventoXml::No evento = xml->Evento();
    const std::string matricula = l[5].IsNull() ? std::string() : std::string(Trim(l[5].AsString()));
    evento.Grupo("ideVinculo")
        .Texto("cpfTrab", l[4].IsNull() ? std::string() : OnlyDigits(l[4].AsString()))
        .Texto("matricula", matricula.empty() ? std::to_string(FCodigoColaborador) : matricula);
    TEventoXml::No info = evento.Grupo("infoAfastamento");
    info.Grupo("iniAfastamento")
        .Data("dtIniAfast", l[0].AsDate())
        .Codigo("codMotAfast", l[3].IsNull() ? std::nullopt : std::optional<int64_t>(l[3].AsInt64()), 2)
        .Texto("observacao", l[2]);
    if (!l[1].IsNull()) info.Grupo("fimAfastamento").Data("dtTermAfast", l[1].AsDate());
    int codigo = 0;
    GravaEvento(t, s, *xml, &codigo);
    t.Execute("update KPX_EMP_TSITCOL set BDCODEVTINICIO = ? where BDCODEMP = ? and BDCODCOL = ? and BDDATAINISEFIP = ?",
              {codigo, FCodigoEmpresa, FCodigoColaborador, FDataEvento});
    return codigo;
}

namespace {
constexpr int kMotivoFerias = 15;
constexpr int kMotivoLicencaRemunerada = 16;
}  // namespace

struct TevtAfastTempZorel::Lote {
    TEmpregadorESocial empregador;
    // BDCPFCOL and BDMATRICULA by employee.
    std::map<int, std::pair<DbValue, DbValue>> vinculos;
    TDateTime_VEK fim;
};

void TevtAfastTempZorel::DeclaraFeriasDoLote(const std::vector<TFeriasDoLote>& ferias) {
    if (ferias.empty()) return;
    Transaction& t = TransacaoDoChamador("o S-2230 das férias de um lote");
    const auto [menor, maior] = std::minmax_element(
        ferias.begin(), ferias.end(), [](const TFeriasDoLote& a, const TFeriasDoLote& b) { return a.colaborador < b.colaborador; });
    Lote lote;
    lote.empregador = LeEmpregadorESocial(t, FCodigoEmpresa);
    // a batch holds employees that follow one another in the company
    for (const DbRow& r : t.Query("select BDCODCOL, BDCPFCOL, BDMATRICULA from KPX_EMP_TCOLCON where BDCODEMP = ? and "
                                  "BDCODCOL between ? and ?",
                                  {FCodigoEmpresa, menor->colaborador, maior->colaborador})
                              .rows)
        lote.vinculos.emplace(r[0].AsInt32(), std::pair(r[1], r[2]));
    lote_ = &lote;
    try {
        for (const TFeriasDoLote& f : ferias) {
            FCodigoColaborador = f.colaborador;
            FDataEvento = f.inicio;
            FFerias = true;
            FFimLicencaRemunerada = f.licencaRemunerada ? f.fim : TDateTime_VEK();
            lote.fim = f.fim;
            ExecuteColCon_Terc(true);
        }
    } catch (...) {
        lote_ = nullptr;
        throw;
    }
    lote_ = nullptr;
}

int TevtAfastTempZorel::GeraFerias(Transaction& t, const Solicitacao& pedido) {
    if (!FFimLicencaRemunerada.IsEmpty())
        return GeraSemSituacao(t, pedido,
                               fmt::format("S-2230 (licença remunerada) do colaborador {} de {}", FCodigoColaborador,
                                           FDataEvento.GetParseToStr(FmtDate)),
                               kMotivoLicencaRemunerada, FFimLicencaRemunerada);
    TDateTime_VEK fim;
    if (lote_ != nullptr) {
        fim = lote_->fim;
    } else {
        const DbRows r = t.Query(
            "select first 1 F.BDFIMPERGOZOFE from KPX_EMP_TFERIAS F where F.BDCODEMP = ? and F.BDCODCOL = ? and "
            "F.BDINIPERGOZOFE = ? order by F.BDFIMPERGOZOFE desc",
            {FCodigoEmpresa, FCodigoColaborador, FDataEvento});
        if (r.rows.empty()) {
            Inconsistencia(fmt::format("Colaborador {}: não há férias iniciadas em {}; o S-2230 não foi gerado.",
                                       FCodigoColaborador, FDataEvento.GetParseToStr(FmtDate)));
            return 0;
        }
        fim = r.rows.front()[0].AsDate();
    }
    return GeraSemSituacao(
        t, pedido,
        fmt::format("S-2230 (férias) do colaborador {} de {}", FCodigoColaborador, FDataEvento.GetParseToStr(FmtDate)),
        kMotivoFerias, fim);
}

int TevtAfastTempZorel::GeraSemSituacao(Transaction& t, const Solicitacao& pedido, const std::string& descricao,
                                        int motivo, const TDateTime_VEK& fim) {
    DbRow l;
    if (lote_ != nullptr) {
        if (const auto v = lote_->vinculos.find(FCodigoColaborador); v != lote_->vinculos.end()) l = {v->second.first, v->second.second};
    } else if (DbRows r = t.Query("select BDCPFCOL, BDMATRICULA from KPX_EMP_TCOLCON where BDCODEMP = ? and BDCODCOL = ?",
                                  {FCodigoEmpresa, FCodigoColaborador});
               !r.rows.empty()) {
        l = std::move(r.rows.front());
    }
    if (l.empty()) {
        Inconsistencia(fmt::format("Colaborador {} não cadastrado; o S-2230 não foi gerado.", FCodigoColaborador));
        return 0;
    }
    const TEmpregadorESocial empregador = lote_ != nullptr ? lote_->empregador : LeEmpregadorESocial(t, FCodigoEmpresa);
    Solicitacao s = pedido;
    s.descricao = descricao;
    const std::string recibo = FInformaRetificacao ? ReciboAceito(t, kEvtS2230, s.chave) : std::string();
    auto xml = NovoEventoRetificavel(t, empregador, "evtAfastTemp", recibo);
    TEventoXml::No evento = xml->Evento();
    const std::string matricula = l[1].IsNull() ? std::string() : std::string(Trim(l[1].AsString()));
    evento.Grupo("ideVinculo")
        .Texto("cpfTrab", l[0].IsNull() ? std::string() : OnlyDigits(l[0].AsString()))
        .Texto("matricula", matricula.empty() ? std::to_string(FCodigoColaborador) : matricula);
    TEventoXml::No info = evento.Grupo("infoAfastamento");
    info.Grupo("iniAfastamento").Data("dtIniAfast", FDataEvento).Codigo("codMotAfast", std::optional<int64_t>(motivo), 2);
    if (!fim.IsEmpty()) info.Grupo("fimAfastamento").Data("dtTermAfast", fim);
    int codigo = 0;
    GravaEvento(t, s, *xml, &codigo);
    return codigo;
}

}  // namespace pm
