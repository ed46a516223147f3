#include "app/cli/DemoESocial.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Error.h"
#include "platform/core/WholeFile.h"
#include "platform/core/IListaProblemas.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/staff/demo/DemoData.h"
#include "platform/vekcontrols2/TevtInfoEmpregadorZorel.h"
#include "platform/vekcontrols2/TevtPgtosZorel.h"
#include "platform/vekcontrols2/TevtRemunZorel.h"
#include "platform/vekcontrols2/TevtTabEstabZorel.h"
#include "platform/vekcontrols2/TevtTabLotacaoZorel.h"
#include "platform/vekcontrols2/TevtTabProcessoZorel.h"
#include "platform/vekcontrols2/TevtTabRubricaZorel.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm::cli {

namespace {

// The generators' problems of the run, in the order they were told.
class TProblemasESocial : public IListaProblemas {
public:
    void Problema(std::string texto) override { problemas.push_back(std::move(texto)); }
    std::vector<std::string> problemas;
};

// The table events of the company as the registers' screens ask them. Without a date each version
// starts with the employer's table events: the employer, its tables and its processes (which may
// be older than the month) are declared from the same competence on.
void EventosTabela(DbContext& db, Transaction& t, const TDemoEmpresa& demo, IListaProblemas& problemas) {
    const auto prepara = [&](TevtTabelaZorel& evento) {
        evento.SetTransacao(t);
        evento.SetInconsistencia(problemas);
        evento.FCodigoEmpresa = demo.empresa;
    };
    TevtInfoEmpregadorZorel empregador(db, nullptr);
    prepara(empregador);
    empregador.ExecuteTabela(false);

    TevtTabEstabZorel estabelecimentos(db, nullptr);
    prepara(estabelecimentos);
    estabelecimentos.FAltPosteriores = true;
    estabelecimentos.ExecuteTabela(false);

    // the rubricas the month's payroll declares: the pay items of the chart's last level it paid
    for (const DbRow& r : t.Query("select distinct F.BDCODVER from KPXF_EMP_TVERBAFN F join KPX_BASE_TVERBAS V on V.BDCODVER = "
                                  "F.BDCODVER where F.BDCODEMP = ? and F.BDREFFN = ? and char_length(V.BDCLAVER) = 13 and "
                                  "F.BDVALVFN > 0 order by F.BDCODVER",
                                  {demo.empresa, demo.competencia.GetAnoMesDB()})
                              .rows) {
        TevtTabRubricaZorel rubrica(db, nullptr);
        prepara(rubrica);
        rubrica.FCodVerba = r[0].AsInt32();
        rubrica.ExecuteTabela(false);
    }

    TevtTabLotacaoZorel lotacoes(db, nullptr);
    prepara(lotacoes);
    lotacoes.ExecuteTabela(false);

    if (!t.Query("select first 1 1 from KPX_ESOCIAL_TPROCESSO where BDCODEMP = ?", {demo.empresa}).rows.empty()) {
        TevtTabProcessoZorel processos(db, nullptr);
        prepara(processos);
        processos.ExecuteTabela(false);
    }
}

// The remuneration and the payments of every worker with a stored normal payroll of the month;
// returns the log rows they wrote.
std::vector<int> EventosPeriodicos(DbContext& db, Transaction& t, const TDemoEmpresa& demo, IListaProblemas& problemas) {
    const int competencia = demo.competencia.GetAnoMesDB();
    std::vector<int> codigos;
    for (const DbRow& r : t.Query("select BDCODCOL from KPXF_EMP_TFOLHANORMAL where BDCODEMP = ? and BDREFFN = ? order by BDCODCOL",
                                  {demo.empresa, competencia})
                              .rows) {
        TevtRemunZorel remuneracao(db, nullptr);
        TevtPgtosZorel pagamentos(db, nullptr);
        for (TevtPadraoVEK* evento : {static_cast<TevtPadraoVEK*>(&remuneracao), static_cast<TevtPadraoVEK*>(&pagamentos)}) {
            evento->SetTransacao(t);
            evento->SetInconsistencia(problemas);
            evento->SetCodigoEmpresa(demo.empresa);
            evento->SetCodigoColaborador(r[0].AsInt32());
            evento->FReferencia = competencia;
            // 0: nothing to declare (the remuneration of a month with a termination is the termination's)
            if (const int codigo = evento->ExecuteColCon_Terc(true); codigo != 0) codigos.push_back(codigo);
        }
    }
    return codigos;
}

struct TEventoGravado {
    int codigo = 0;
    std::string evento;  // "S-1200"
    std::string descricao;
    int colaborador = 0;
    int status = 0;
    std::string motivo;
    std::string id;
    std::string xml;
};

// The month's events of the log: the company's table events waiting to be sent, the rows `codigos`
// and the terminations of the month.
std::vector<TEventoGravado> EventosDoMes(Transaction& t, const TDemoEmpresa& demo, const std::vector<int>& codigos) {
    std::vector<TEventoGravado> eventos;
    const DbRows rows = t.Query(
        "select A.BDCODIGO, T.BDEVENTO, A.BDDESCRICAO, coalesce(A.BDCODCOL, 0), A.BDSTATUS, A.BDMOTIVO, A.BDIDEVENTO, X.BDXML, "
        "A.BDCODTIPO, A.BDREFARQ from KPX_ESOCIAL_TARQUIVO A join KPX_ESOCIAL_TTIPOEVENTO T on T.BDCODTIPO = A.BDCODTIPO "
        "left join KPX_ESOCIAL_TARQUIVO_XML X on X.BDCODEMP = A.BDCODEMP and X.BDCODIGO = A.BDCODIGO where A.BDCODEMP = ? "
        "and A.BDSTATUS in (?, ?, ?) order by A.BDCODTIPO, A.BDCODCOL, A.BDCODIGO",
        {demo.empresa, kStatusEvtSolicitado, kStatusEvtGerado, kStatusEvtInvalido});
    const int competencia = demo.competencia.GetAnoMesDB();
    for (const DbRow& r : rows.rows) {
        const int tipo = r[8].AsInt32();
        const bool tabela = tipo == kEvtS1000 || tipo == kEvtS1005 || tipo == kEvtS1010 || tipo == kEvtS1020 || tipo == kEvtS1070;
        const bool desligamento = tipo == kEvtS2299 && !r[9].IsNull() && r[9].AsInt32() == competencia;
        if (!tabela && !desligamento && std::find(codigos.begin(), codigos.end(), r[0].AsInt32()) == codigos.end()) continue;
        TEventoGravado e;
        e.codigo = r[0].AsInt32();
        e.evento = std::string(Trim(r[1].AsString()));
        e.descricao = r[2].IsNull() ? e.evento : std::string(Trim(r[2].AsString()));
        e.colaborador = r[3].AsInt32();
        e.status = r[4].AsInt32();
        e.motivo = r[5].IsNull() ? std::string() : std::string(Trim(r[5].AsString()));
        e.id = r[6].IsNull() ? std::string() : std::string(Trim(r[6].AsString()));
        e.xml = r[7].IsNull() ? std::string() : r[7].AsString();
        eventos.push_back(std::move(e));
    }
    return eventos;
}

// "S-1200_0005_ID1....xml": the kind, the worker (none for a table event) and the event's id.
std::string NomeArquivo(const TEventoGravado& e) {
    if (e.colaborador == 0) return fmt::format("{}_{}.xml", e.evento, e.id);
    return fmt::format("{}_{:04}_{}.xml", e.evento, e.colaborador, e.id);
}

}  // namespace

void DemoESocial(DbContext& db, const TDemoEmpresa& demo, const std::filesystem::path& pasta, std::ostream& out) {
    const std::string mes = demo.competencia.GetParseToStr(FmtMonthYear);
    TProblemasESocial problemas;
    Transaction t(db.Connection(), db.WriteOptions());
    EventosTabela(db, t, demo, problemas);
    const std::vector<int> codigos = EventosPeriodicos(db, t, demo, problemas);
    const std::vector<TEventoGravado> eventos = EventosDoMes(t, demo, codigos);
    // the log keeps what was generated, invalid events as invalid: they are never sent as they are
    t.Commit();

    // An invalid event was told by its generator; the termination's, generated by the calculation,
    // only by the log.
    std::vector<std::string> falhas = problemas.problemas;
    for (const TEventoGravado& e : eventos) {
        if (e.status == kStatusEvtGerado && !e.xml.empty()) continue;
        const std::string falha = e.status == kStatusEvtInvalido ? fmt::format("{}: o evento não foi gerado, {}", e.descricao, e.motivo)
                                                                 : fmt::format("{}: o evento foi solicitado e não gerado", e.descricao);
        if (std::find_if(falhas.begin(), falhas.end(), [&](const std::string& f) { return f.starts_with(e.descricao + ":"); }) ==
            falhas.end())
            falhas.push_back(falha);
    }
    if (!falhas.empty()) {
        std::string texto = "os eventos do eSocial de " + mes + " não foram gravados em " + pasta.string() + ":";
        for (const std::string& f : falhas) texto += "\n  " + f;
        throw Error(texto);
    }

    std::filesystem::create_directories(pasta);
    // the events of an earlier demo were generated anew: their files would be counted twice
    for (const auto& arquivo : std::filesystem::directory_iterator(pasta))
        if (arquivo.is_regular_file() && arquivo.path().extension() == ".xml" && arquivo.path().filename().string().starts_with("S-"))
            std::filesystem::remove(arquivo.path());
    std::map<std::string, int> porEvento;
    for (const TEventoGravado& e : eventos) {
        WriteWholeFile(pasta / NomeArquivo(e), e.xml);
        ++porEvento[e.evento];
    }
    out << "\nEventos do eSocial de " << mes << " validados nos leiautes:\n";
    for (const auto& [evento, quantidade] : porEvento)
        out << "  " << evento << ": " << Quantidade(quantidade, "evento", "eventos") << " em " << pasta.string() << '\n';
}

}  // namespace pm::cli
