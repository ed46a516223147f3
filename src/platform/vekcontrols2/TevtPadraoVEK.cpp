#include "platform/vekcontrols2/TevtPadraoVEK.h"

#include <array>

#include <fmt/format.h>

#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols2/IdEventoESocial.h"
#include "platform/vekcontrols2/TContratoESocial.h"
#include "platform/vekcontrols2/TDesligamentoESocial.h"
#include "platform/vekcontrols2/TEmpregadorESocial.h"
#include "platform/vekcontrols2/TEsquemasESocial.h"
#include "platform/vekcontrols2/TEventoXml.h"
#include "platform/vekcontrols2/TRemuneracaoESocial.h"
#include "platform/vekcontrols2/TServicosAutonomoESocial.h"
#include "platform/vekcontrols2/TSolicitacoesESocial.h"
#include "platform/vekcontrols2/TevtAdmissaoZorel.h"
#include "platform/vekcontrols2/TevtRemunZorel.h"
#include "platform/vekcontrols2/TevtTSVInicioZorel.h"
#include "platform/vekcontrols2/TTrabalhadorESocial.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm {
namespace {

// The stored calculations that carry the identifier of the remuneration statement that declared them.
constexpr std::array<const char*, 18> kTabelasDemonstrativo{
    "KPXF_EMP_TFOLHANORMAL",  "KPXF_EMP_TFOLHATOMADOR",          "KPXF_EMP_TFOLHAINT",       "KPXF_EMP_TFOLHATOMINT",
    "KPXF_EMP_TFOLHACOMP",    "KPXF_EMP_TFOLTOMCOMP",            "KPXF_EMP_TFOLHACOMPINT",   "KPXF_EMP_TFOLTOMCOMPINT",
    "KPXF_EMP_TFOLHAAVULSA",  "KPXF_EMP_TADSAL",                 "KPXF_EMP_TA13SAL",         "KPXF_EMP_T13SAL",
    "KPXF_EMP_TC13SAL",       "KPXF_EMP_TFOLHANORMAL_PREV_RESC", "KPXF_EMP_TFOLTOM_PREV_RESC", "KPXF_EMP_TFOLHACOMP_PARC",
    "KPXF_EMP_TFOLTOMCOMP_PARC", "KPX_EMP_TFERIAS"};

bool DemonstrativoArmazenado(Transaction& t, int empresa, int colaborador, int terceiro, const std::string& id) {
    if (terceiro != 0)
        return !t.Query("select first 1 1 from KPXF_BASE_CALC_TERC where BDCODEMP = ? and BDCODTER = ? and BDIDDEMONSTRATIVO = ?",
                        {empresa, terceiro, id})
                    .rows.empty();
    for (const char* tabela : kTabelasDemonstrativo)
        if (!t.Query(std::string("select first 1 1 from ") + tabela +
                         " where BDCODEMP = ? and BDCODCOL = ? and BDIDDEMONSTRATIVO = ?",
                     {empresa, colaborador, id})
                 .rows.empty())
            return true;
    return false;
}

// The program that generated the events, as ideEvento names it.
constexpr const char* kVersaoProcesso = "PayModule 0.1";

}  // namespace

TevtPadraoVEK::TevtPadraoVEK(DbContext& db, TComponent* owner) : db_(db), owner_(owner) {}

TevtPadraoVEK::~TevtPadraoVEK() = default;

int TevtPadraoVEK::TipoEvento() const {
    throw Error("o gerador padrão de eventos do eSocial não tem evento próprio: use o do evento desejado");
}

std::string TevtPadraoVEK::NomeEvento() const { return "S" + std::to_string(TipoEvento()); }

int TevtPadraoVEK::Referencia() const {
    if (FReferencia != 0) return FReferencia;
    return FDataEvento.GetAnoMes();
}

void TevtPadraoVEK::ExigeChaves(bool colaborador) const {
    if (FCodigoEmpresa <= 0) throw Error("evento do eSocial solicitado sem a empresa");
    if (colaborador ? FCodigoColaborador <= 0 : FCodigoTerceiro <= 0)
        throw Error(colaborador ? "evento do eSocial solicitado sem o colaborador"
                                : "evento do eSocial solicitado sem o contribuinte");
}

int TevtPadraoVEK::ExecuteColCon_Terc(bool colaborador) {
    const int tipo = TipoEvento();
    ExigeChaves(colaborador);
    if (FDataEvento.IsEmpty() && FReferencia == 0) throw Error("evento do eSocial solicitado sem a data do evento nem a competência");
    Solicitacao s;
    s.tipo = tipo;
    s.colaborador = colaborador ? FCodigoColaborador : 0;
    s.terceiro = colaborador ? 0 : FCodigoTerceiro;
    s.referencia = Referencia();
    const int codigo = colaborador ? FCodigoColaborador : FCodigoTerceiro;
    s.chave = FDataEvento.IsEmpty()
                  ? fmt::format("{}_{}_{}_{}", NomeEvento(), FCodigoEmpresa, codigo, s.referencia)
                  : fmt::format("{}_{}_{}_{:02}{:02}{:04}", NomeEvento(), FCodigoEmpresa, codigo, FDataEvento.Day(),
                                FDataEvento.Month(), FDataEvento.Year());
    return Escreve([&](Transaction& t) { return Gera(t, s); });
}

int TevtPadraoVEK::Gera(Transaction& t, const Solicitacao& s) { return Registra(t, s); }

int TevtPadraoVEK::ExecuteExclusaoRemun(std::string_view idDemonstrativo, int tipoCalculo, int referencia, int tipoEvento) {
    if (idDemonstrativo.empty()) return 0;
    const bool colaborador = FCodigoTerceiro == 0;
    ExigeChaves(colaborador);
    // a contributor's statements are found by the competence of their remuneration
    if (!colaborador && referencia == 0)
        throw Error("a exclusão do demonstrativo " + std::string(idDemonstrativo) + " do autônomo foi pedida sem a competência");
    Transaction& transacao = TransacaoDoChamador("a exclusão do demonstrativo " + std::string(idDemonstrativo));
    Solicitacao s;
    s.tipo = kEvtS3000;
    s.colaborador = colaborador ? FCodigoColaborador : 0;
    s.terceiro = colaborador ? 0 : FCodigoTerceiro;
    s.referencia = referencia;
    s.idDemonstrativo = std::string(idDemonstrativo);
    s.tipoCalculo = tipoCalculo;
    s.tipoEvento = tipoEvento;
    s.empresa = FCodigoEmpresa;
    // Decided at the commit, when the deletion has run: the generator itself may be gone by then, the
    // caller's list of problems not.
    transacao.AntesDoCommit([&db = db_, s, data = FDataEvento, lista = FInconformidade](Transaction& t) {
        if (DemonstrativoArmazenado(t, s.empresa, s.colaborador, s.terceiro, s.idDemonstrativo)) return;
        TevtPadraoVEK gerador(db, nullptr);
        gerador.FInconformidade = lista;
        gerador.FCodigoEmpresa = s.empresa;
        gerador.FCodigoColaborador = s.colaborador;
        gerador.FCodigoTerceiro = s.terceiro;
        gerador.FDataEvento = data;
        gerador.ExcluiDemonstrativo(t, s);
    });
    return 0;
}

Transaction& TevtPadraoVEK::TransacaoDoChamador(std::string_view oque) const {
    if (transacao_ == nullptr)
        throw Error(fmt::format("{} do eSocial é gravada só na transação que exclui o registro (SetTransacao)", oque));
    return *transacao_;
}

int TevtPadraoVEK::Escreve(const std::function<int(Transaction&)>& escrita) {
    if (transacao_) return escrita(*transacao_);
    Transaction propria(db_.Connection(), db_.WriteOptions());
    const int codigo = escrita(propria);
    propria.Commit();
    return codigo;
}

int TevtPadraoVEK::Registra(Transaction& t, const Solicitacao& s) {
    const int codigo = GravaLinha(t, s);
    db_.UseService<TSolicitacoesESocial>().Avisa({s.empresa != 0 ? s.empresa : FCodigoEmpresa, codigo, s.tipo, s.chave,
                                                  s.colaborador, s.terceiro, s.referencia, s.status, s.operacao,
                                                  s.idDemonstrativo, s.codigoExcluido});
    return codigo;
}

int TevtPadraoVEK::GravaLinha(Transaction& t, const Solicitacao& s) {
    const int empresa = s.empresa != 0 ? s.empresa : FCodigoEmpresa;
    // Waiting: requested, generated but not sent, invalid, or kept without a layout.
    const DbRows pendente = t.Query(
        "select first 1 BDCODIGO from KPX_ESOCIAL_TARQUIVO where BDCODEMP = ? and BDCODTIPO = ? and BDCHAVE = ? "
        "and coalesce(BDOPERACAO, 0) = ? and BDSTATUS in (?, ?, ?, ?) order by BDCODIGO desc",
        {empresa, s.tipo, s.chave, s.operacao, kStatusEvtSolicitado, kStatusEvtGerado, kStatusEvtInvalido,
         kStatusEvtSemLeiaute});
    const auto opcional = [](const std::string& texto) { return texto.empty() ? DbValue() : DbValue(texto); };
    const auto inteiro = [](int valor) { return valor != 0 ? DbValue(valor) : DbValue(); };
    const DbValue data = FDataEvento;
    if (!pendente.rows.empty()) {
        const int codigo = pendente.rows.front()[0].AsInt32();
        // What was generated for the request before no longer holds: a generator writes it anew.
        t.Execute("delete from KPX_ESOCIAL_TARQUIVO_XML where BDCODEMP = ? and BDCODIGO = ?", {empresa, codigo});
        // the statement it names is the one it now declares first
        t.Execute("update KPX_ESOCIAL_TARQUIVO set BDREFARQ = ?, BDDATAEVENTO = ?, BDIDDEMONSTRATIVO = ?, BDTIPOCALC = ?, "
                  "BDTIPOEVT = ?, BDCODIGOEXCLUIDO = ?, BDRECIBO = ?, BDSTATUS = ?, BDMOTIVO = ?, BDOPERACAO = ?, "
                  "BDINIVALID = ?, BDFIMVALID = ?, BDIDEVENTO = ?, BDDESCRICAO = ?, BDDATAGERADO = current_date, "
                  "BDHORAGERADO = current_time where BDCODEMP = ? and BDCODIGO = ?",
                  {s.referencia, data, opcional(s.idDemonstrativo), s.tipoCalculo, s.tipoEvento, inteiro(s.codigoExcluido),
                   opcional(s.recibo),
                   s.status, s.motivo.substr(0, 200), inteiro(s.operacao), inteiro(s.iniValid), inteiro(s.fimValid),
                   opcional(s.idEvento), opcional(s.descricao.substr(0, 200)), empresa, codigo});
        return codigo;
    }
    // the row's code taken by the insert itself
    return t.Query("insert into KPX_ESOCIAL_TARQUIVO (BDCODEMP, BDCODIGO, BDCODTIPO, BDCHAVE, BDCODCOL, BDCODTER, "
                   "BDSTATUS, BDMOTIVO, BDREFARQ, BDDATAEVENTO, BDIDDEMONSTRATIVO, BDTIPOCALC, BDTIPOEVT, "
                   "BDCODTIPOEXCLUIDO, BDCODIGOEXCLUIDO, BDRECIBO, BDOPERACAO, BDINIVALID, BDFIMVALID, BDIDEVENTO, "
                   "BDDESCRICAO, BDDATAGERADO, BDHORAGERADO) values (?, next value for GEN_KPX_ESOCIAL_TARQUIVO, ?, ?, ?, "
                   "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, current_date, current_time) returning BDCODIGO",
                   {empresa, s.tipo, s.chave, s.colaborador, s.terceiro, s.status, s.motivo.substr(0, 200), s.referencia,
                    data, opcional(s.idDemonstrativo), s.tipoCalculo, s.tipoEvento, inteiro(s.tipoExcluido),
                    inteiro(s.codigoExcluido), opcional(s.recibo), inteiro(s.operacao), inteiro(s.iniValid),
                    inteiro(s.fimValid), opcional(s.idEvento), opcional(s.descricao.substr(0, 200))})
        .rows.front()[0]
        .AsInt32();
}

void TevtPadraoVEK::ExcluiDemonstrativo(Transaction& t, const Solicitacao& pedido) {
    // A contributor's service was declared by the remuneration of its competence, which declares
    // all services of his CPF: while some remain it is declared again without this one (a
    // correction of what was sent, or in place of what was not); only the last one excludes it.
    if (pedido.terceiro != 0 && TServicosAutonomoESocial::Le(t, pedido.empresa, pedido.terceiro, pedido.referencia)) {
        TevtRemunZorel remuneracao(db_, nullptr);
        remuneracao.SetTransacao(t);
        remuneracao.FCodigoEmpresa = pedido.empresa;
        remuneracao.FCodigoTerceiro = pedido.terceiro;
        remuneracao.FReferencia = pedido.referencia;
        struct Problemas : IListaProblemas {
            void Problema(std::string texto) override { textos.push_back(std::move(texto)); }
            std::vector<std::string> textos;
        } problemas;
        remuneracao.FInconformidade = &problemas;
        // without it what was declared would go on declaring the deleted service: the deletion waits
        if (remuneracao.ExecuteColCon_Terc(false) == 0) {
            std::string motivo;
            for (const std::string& texto : problemas.textos) motivo += " " + texto;
            throw Error(fmt::format("o S-1200 de {:02}/{:04} do autônomo {} sem o serviço excluído não pôde ser gerado.{}",
                                    pedido.referencia % 100, pedido.referencia / 100, pedido.terceiro, motivo));
        }
        if (FInconformidade != nullptr)
            for (std::string& texto : problemas.textos) FInconformidade->Problema(std::move(texto));
        return;
    }
    // An employee's statement of the month's remuneration (normal, loose or complementary payroll)
    // was declared with the month's others in one event, kept under the month's key: while the month
    // holds statements it is declared again without this one, as a contributor's; the last one
    // excludes it. A termination event that declared it is excluded whatever the month holds.
    const bool doMes = pedido.terceiro == 0 && pedido.referencia != 0 &&
                       TRemuneracaoESocial::DeclaradoNaRemuneracaoMensal(pedido.tipoCalculo);
    DbRows eventos;
    if (doMes) {
        const std::string chave = TevtRemunZorel::Chave(pedido.empresa, pedido.colaborador, pedido.referencia);
        // the month's live remuneration (kept under the month's key, or naming this statement): not
        // withdrawn, not named by an exclusion still standing
        eventos = t.Query(
            "select A.BDCODIGO, A.BDRECIBO, A.BDREFARQ, C.BDCPFCOL, A.BDCODTIPO, T.BDEVENTO from KPX_ESOCIAL_TARQUIVO A "
            "left join KPX_EMP_TCOLCON C on C.BDCODEMP = A.BDCODEMP and C.BDCODCOL = A.BDCODCOL left join "
            "KPX_ESOCIAL_TTIPOEVENTO T on T.BDCODTIPO = A.BDCODTIPO where A.BDCODEMP = ? and A.BDCODCOL = ? and "
            "A.BDCODTIPO = ? and (A.BDCHAVE = ? or A.BDIDDEMONSTRATIVO = ?) and A.BDSTATUS in (?, ?, ?, ?, ?) and "
            "not exists (select 1 from KPX_ESOCIAL_TARQUIVO X where X.BDCODEMP = A.BDCODEMP and X.BDCODTIPO = ? and "
            "X.BDCODIGOEXCLUIDO = A.BDCODIGO and X.BDSTATUS not in (?, ?)) order by A.BDCODIGO",
            {pedido.empresa, pedido.colaborador, kEvtS1200, chave, pedido.idDemonstrativo, kStatusEvtSolicitado,
             kStatusEvtGerado, kStatusEvtInvalido, kStatusEvtAceito, kStatusEvtEnviado, kEvtS3000, kStatusEvtRejeitado,
             kStatusEvtExcluido});
        if (!eventos.rows.empty() &&
            TRemuneracaoESocial::TemDemonstrativosDoMes(t, pedido.empresa, pedido.colaborador, pedido.referencia)) {
            TevtRemunZorel remuneracao(db_, nullptr);
            remuneracao.SetTransacao(t);
            remuneracao.FCodigoEmpresa = pedido.empresa;
            remuneracao.FCodigoColaborador = pedido.colaborador;
            remuneracao.FReferencia = pedido.referencia;
            remuneracao.FInconformidade = FInconformidade;
            remuneracao.ExecuteColCon_Terc(true);
            eventos.rows.clear();
        }
        // a retified remuneration is excluded by its latest receipt; what was never sent is withdrawn
        size_t ultimoRecibo = eventos.rows.size();
        for (size_t i = 0; i < eventos.rows.size(); ++i)
            if (!eventos.rows[i][1].IsNull() && !Trim(eventos.rows[i][1].AsString()).empty()) ultimoRecibo = i;
        std::vector<DbRow> restantes;
        for (size_t i = 0; i < eventos.rows.size(); ++i)
            if (i == ultimoRecibo || eventos.rows[i][1].IsNull() || Trim(eventos.rows[i][1].AsString()).empty())
                restantes.push_back(eventos.rows[i]);
        eventos.rows = std::move(restantes);
        const DbRows rescisao = t.Query(
            "select A.BDCODIGO, A.BDRECIBO, A.BDREFARQ, C.BDCPFCOL, A.BDCODTIPO, T.BDEVENTO from KPX_ESOCIAL_TARQUIVO A "
            "left join KPX_EMP_TCOLCON C on C.BDCODEMP = A.BDCODEMP and C.BDCODCOL = A.BDCODCOL left join "
            "KPX_ESOCIAL_TTIPOEVENTO T on T.BDCODTIPO = A.BDCODTIPO where A.BDCODEMP = ? and A.BDCODCOL = ? and "
            "A.BDCODTIPO in (?, ?) and A.BDIDDEMONSTRATIVO = ? and A.BDSTATUS in (?, ?, ?, ?, ?) order by A.BDCODIGO",
            {pedido.empresa, pedido.colaborador, kEvtS2299, kEvtS2399, pedido.idDemonstrativo, kStatusEvtSolicitado,
             kStatusEvtGerado, kStatusEvtInvalido, kStatusEvtAceito, kStatusEvtEnviado});
        for (const DbRow& r : rescisao.rows) eventos.rows.push_back(r);
    } else {
        // The statement was declared by the remuneration, or by the termination it went with.
        eventos =
            pedido.terceiro == 0
                ? t.Query("select A.BDCODIGO, A.BDRECIBO, A.BDREFARQ, C.BDCPFCOL, A.BDCODTIPO, T.BDEVENTO from "
                          "KPX_ESOCIAL_TARQUIVO A left join KPX_EMP_TCOLCON C on C.BDCODEMP = A.BDCODEMP and C.BDCODCOL = "
                          "A.BDCODCOL left join KPX_ESOCIAL_TTIPOEVENTO T on T.BDCODTIPO = A.BDCODTIPO where A.BDCODEMP = ? "
                          "and A.BDCODCOL = ? and A.BDCODTIPO in (?, ?, ?) and A.BDIDDEMONSTRATIVO = ? and A.BDSTATUS in "
                          "(?, ?, ?, ?, ?) order by A.BDCODIGO",
                          {pedido.empresa, pedido.colaborador, kEvtS1200, kEvtS2299, kEvtS2399, pedido.idDemonstrativo,
                           kStatusEvtSolicitado, kStatusEvtGerado, kStatusEvtInvalido, kStatusEvtAceito, kStatusEvtEnviado})
                : t.Query("select A.BDCODIGO, A.BDRECIBO, A.BDREFARQ, X.BDCPFCNPJTER, A.BDCODTIPO, T.BDEVENTO from "
                          "KPX_ESOCIAL_TARQUIVO A left join TTERCEIROS X on X.BDCODTER = A.BDCODTER left join "
                          "KPX_ESOCIAL_TTIPOEVENTO T on T.BDCODTIPO = A.BDCODTIPO where A.BDCODEMP = ? and A.BDCODTER = ? "
                          "and A.BDCODTIPO = ? and A.BDREFARQ = ? and A.BDSTATUS in (?, ?, ?, ?, ?) order by A.BDCODIGO",
                          {pedido.empresa, TServicosAutonomoESocial::Titular(t, pedido.terceiro), kEvtS1200,
                           pedido.referencia, kStatusEvtSolicitado, kStatusEvtGerado, kStatusEvtInvalido, kStatusEvtAceito,
                           kStatusEvtEnviado});
    }
    for (const DbRow& e : eventos.rows) {
        const int codigo = e[0].AsInt32();
        const std::string recibo = e[1].IsNull() ? std::string() : std::string(Trim(e[1].AsString()));
        if (RetiradoSemRecibo(t, pedido.empresa, codigo, recibo, "Retirado antes do envio: o cálculo que declarava foi excluído")) continue;
        const int tipo = e[4].AsInt32();
        const std::string evento = std::string(Trim(e[5].AsString()));
        Solicitacao s = pedido;
        s.tipoExcluido = tipo;
        s.codigoExcluido = codigo;
        s.recibo = recibo;
        s.referencia = e[2].IsNull() ? pedido.referencia : e[2].AsInt32();
        s.chave = fmt::format("S3000_{}_{}_{}", pedido.empresa, pedido.colaborador + pedido.terceiro, codigo);
        s.descricao = fmt::format("S-3000 do {} do demonstrativo {} (recibo {})", evento, pedido.idDemonstrativo, recibo);
        // Only the remuneration belongs to a payroll period: the year for the 13th salary and its
        // complement, declared in the annual remuneration.
        constexpr int kTipoCalculo13Salario = 4, kTipoCalculoComplemento13 = 5;  // the payroll kinds' codes
        const bool anual = pedido.tipoCalculo == kTipoCalculo13Salario || pedido.tipoCalculo == kTipoCalculoComplemento13;
        GravaExclusao(t, s, evento, recibo, e[3].IsNull() ? std::string() : OnlyDigits(e[3].AsString()),
                      tipo != kEvtS1200 ? 0 : anual ? s.referencia / 100 : s.referencia);
    }
}

bool TevtPadraoVEK::RetiradoSemRecibo(Transaction& t, int empresa, int codigo, std::string_view recibo,
                                      std::string_view motivo) const {
    if (!recibo.empty()) return false;
    t.Execute("update KPX_ESOCIAL_TARQUIVO set BDSTATUS = ?, BDMOTIVO = ? where BDCODEMP = ? and BDCODIGO = ?",
              {kStatusEvtExcluido, std::string(motivo), empresa, codigo});
    return true;
}

bool TevtPadraoVEK::GravaExclusao(Transaction& t, Solicitacao s, std::string_view tpEvento, std::string_view recibo,
                                  std::string_view cpf, int perApur, int* codigo) {
    const TEmpregadorESocial empregador = LeEmpregadorESocial(t, s.empresa != 0 ? s.empresa : FCodigoEmpresa);
    auto xml = std::make_unique<TEventoXml>("evtExclusao", NovoIdEvento(t, empregador));
    TEventoXml::No evento = xml->Evento();
    evento.Grupo("ideEvento").Inteiro("tpAmb", empregador.tpAmb).Inteiro("procEmi", 1).Texto("verProc", kVersaoProcesso);
    evento.Grupo("ideEmpregador").Inteiro("tpInsc", empregador.tpInsc).Texto("nrInsc", empregador.nrInsc);
    TEventoXml::No info = evento.Grupo("infoExclusao");
    info.Texto("tpEvento", tpEvento).Texto("nrRecEvt", recibo);
    if (!cpf.empty()) info.Grupo("ideTrabalhador").Texto("cpfTrab", cpf);
    if (perApur != 0) {
        TEventoXml::No folha = info.Grupo("ideFolhaPagto");
        folha.Inteiro("indApuracao", perApur >= 100000 ? 1 : 2);
        if (perApur >= 100000) folha.Competencia("perApur", perApur);
        else folha.Texto("perApur", std::to_string(perApur));
    }
    s.recibo = std::string(recibo);
    return GravaEvento(t, std::move(s), *xml, codigo);
}

bool TevtPadraoVEK::PeriodoAberto(Transaction& t, const TEmpregadorESocial& empregador, int competencia, bool anual,
                                  std::string_view evento) const {
    const int periodo = anual ? competencia / 100 : competencia;
    const DbRows r = t.Query("select BDFECHADO from KPX_ESOCIAL_TPERIODO where BDCODEMP = ? and BDPERAPUR = ?",
                             {empregador.empresa, periodo});
    if (r.rows.empty() || r.rows.front()[0].AsString() != "TRUE") return true;
    const std::string texto =
        anual ? std::to_string(periodo) : fmt::format("{:02}/{:04}", competencia % 100, competencia / 100);
    const std::string mensagem = fmt::format(
        "Empresa: {}: o período {} dos eventos periódicos do eSocial está fechado; o {} não foi gerado. Reabra o "
        "período (S-1298) antes de gerar eventos nele.",
        FCodigoEmpresa, texto, evento);
    Inconsistencia(mensagem);
    return false;
}

std::unique_ptr<TEventoXml> TevtPadraoVEK::NovoEventoTabela(Transaction& t, const TEmpregadorESocial& empregador,
                                                            std::string_view leiaute) {
    return NovoEvento(t, empregador, leiaute, false, {}, nullptr);
}

std::unique_ptr<TEventoXml> TevtPadraoVEK::NovoEventoPeriodico(Transaction& t, const TEmpregadorESocial& empregador,
                                                               std::string_view leiaute, const Periodo& periodo,
                                                               std::string_view reciboRetificado) {
    return NovoEvento(t, empregador, leiaute, periodo.retificavel, reciboRetificado, &periodo);
}

std::unique_ptr<TEventoXml> TevtPadraoVEK::NovoEventoRetificavel(Transaction& t, const TEmpregadorESocial& empregador,
                                                                 std::string_view leiaute, std::string_view reciboRetificado) {
    return NovoEvento(t, empregador, leiaute, true, reciboRetificado, nullptr);
}

std::unique_ptr<TEventoXml> TevtPadraoVEK::NovoEvento(Transaction& t, const TEmpregadorESocial& empregador,
                                                      std::string_view leiaute, bool retificavel,
                                                      std::string_view reciboRetificado, const Periodo* periodo) {
    constexpr int kOriginal = 1;
    constexpr int kRetificacao = 2;
    auto xml = std::make_unique<TEventoXml>(leiaute, NovoIdEvento(t, empregador));
    TEventoXml::No evento = xml->Evento();
    TEventoXml::No ide = evento.Grupo("ideEvento");
    if (retificavel) ide.Inteiro("indRetif", reciboRetificado.empty() ? kOriginal : kRetificacao).Texto("nrRecibo", reciboRetificado);
    if (periodo != nullptr) {
        if (periodo->comIndApuracao) ide.Inteiro("indApuracao", periodo->anual ? 2 : 1);
        if (periodo->anual) ide.Texto("perApur", std::to_string(periodo->perApur / 100));
        else ide.Competencia("perApur", periodo->perApur);
    }
    ide.Inteiro("tpAmb", empregador.tpAmb).Inteiro("procEmi", 1).Texto("verProc", kVersaoProcesso);
    evento.Grupo("ideEmpregador").Inteiro("tpInsc", empregador.tpInsc).Texto("nrInsc", empregador.nrInsc);
    return xml;
}

int TevtPadraoVEK::GeraInicio(Transaction& t, const Solicitacao& pedido, std::string_view leiaute,
                              const EscritaInicio& escreve) {
    const std::string evento = NomeEvento().insert(1, "-");
    const DbRows colcon = t.Query(
        "select C.BDDATAADMCOL, F.BDDATAININAOPERIOD from KPX_EMP_TCOLCON C left join KPX_ESOCIAL_TFASEAMENTO F on "
        "F.BDCODEMP = C.BDCODEMP where C.BDCODEMP = ? and C.BDCODCOL = ?",
        {FCodigoEmpresa, FCodigoColaborador});
    if (colcon.rows.empty() || colcon.rows[0][0].IsNull())
        throw Error(fmt::format("{} do eSocial solicitado para o colaborador {} da empresa {}, que não tem a data de início "
                                "cadastrada",
                                evento, FCodigoColaborador, FCodigoEmpresa));
    Inicio inicio;
    inicio.data = colcon.rows[0][0].AsDate();
    inicio.cargaInicial = !colcon.rows[0][1].IsNull() && inicio.data < colcon.rows[0][1].AsDate();
    FDataEvento = inicio.data;
    const TContratoESocial contrato = TContratoESocial::Le(t, FCodigoEmpresa, FCodigoColaborador, inicio.data);
    const TEmpregadorESocial empregador = LeEmpregadorESocial(t, FCodigoEmpresa);

    Solicitacao s = pedido;
    s.referencia = inicio.data.GetAnoMes();
    s.chave = fmt::format("{}_{}_{}", NomeEvento(), FCodigoEmpresa, FCodigoColaborador);
    s.descricao = fmt::format("{} do colaborador {}", evento, FCodigoColaborador);
    auto xml = NovoEventoRetificavel(t, empregador, leiaute, ReciboAceito(t, TipoEvento(), s.chave));
    TEventoXml::No raiz = xml->Evento();
    TEventoXml::No trabalhador = raiz.Grupo("trabalhador");
    TTrabalhadorESocial::Le(t, FCodigoEmpresa, FCodigoColaborador, s.referencia).Escreve(trabalhador, true, true);
    escreve(raiz, contrato, inicio);
    int codigo = 0;
    GravaEvento(t, std::move(s), *xml, &codigo);
    return codigo;
}

int TevtPadraoVEK::GeraTermino(Transaction& t, const Solicitacao& pedido, bool comVinculo, std::string_view leiaute,
                               bool porPeriodo, const EscritaTermino& escreve) {
    const auto desligamento = TDesligamentoESocial::Le(t, FCodigoEmpresa, FCodigoColaborador, pedido.referencia);
    if (!desligamento || desligamento->ComVinculo() != comVinculo) return 0;
    const TDesligamentoESocial& d = *desligamento;
    if (!naoGerarAdmissao_) {
        std::unique_ptr<TevtPadraoVEK> inicio;
        if (comVinculo) inicio = std::make_unique<TevtAdmissaoZorel>(db_, owner_);
        else inicio = std::make_unique<TevtTSVInicioZorel>(db_, owner_);
        inicio->SetTransacao(t);
        inicio->FCodigoEmpresa = FCodigoEmpresa;
        inicio->FCodigoColaborador = FCodigoColaborador;
        inicio->FReferencia = pedido.referencia;
        inicio->FInconformidade = FInconformidade;
        inicio->ExecuteColCon_Terc(true);
    }
    const TEmpregadorESocial empregador = LeEmpregadorESocial(t, FCodigoEmpresa);
    FDataEvento = d.data;
    const std::string evento = NomeEvento().insert(1, "-");

    Solicitacao s = pedido;
    s.chave = fmt::format("{}_{}_{}_{:02}{:02}{:04}", NomeEvento(), FCodigoEmpresa, FCodigoColaborador, d.data.Day(),
                          d.data.Month(), d.data.Year());
    s.descricao = fmt::format("{} do colaborador {}", evento, FCodigoColaborador);
    auto xml = NovoEventoRetificavel(t, empregador, leiaute, ReciboAceito(t, TipoEvento(), s.chave));
    TEventoXml::No raiz = xml->Evento();
    TEventoXml::No info = escreve(raiz, d);

    const auto folha = TRemuneracaoESocial::LeFolhaNormal(t, FCodigoEmpresa, FCodigoColaborador, s.referencia);
    if (folha && !folha->itens.empty()) {
        if (!PeriodoAberto(t, empregador, s.referencia, false, evento)) return 0;
        s.idDemonstrativo = TRemuneracaoESocial::IdDemonstrativo(s.referencia, true);
        s.tipoCalculo = 1;
        folha->EscreveRescisao(info, porPeriodo);
        folha->GravaIdDemonstrativo(t, s.idDemonstrativo, s.tipo);
    }
    int codigo = 0;
    GravaEvento(t, std::move(s), *xml, &codigo);
    return codigo;
}

std::string TevtPadraoVEK::ReciboAceito(Transaction& t, int tipo, const std::string& chave) const {
    // an event an exclusion names is gone, or about to be, once that is sent: what comes after it is new
    const DbRows r = t.Query("select first 1 A.BDRECIBO from KPX_ESOCIAL_TARQUIVO A where A.BDCODEMP = ? and A.BDCODTIPO = ? "
                             "and A.BDCHAVE = ? and A.BDSTATUS = ? and A.BDRECIBO is not null and not exists (select 1 from "
                             "KPX_ESOCIAL_TARQUIVO X where X.BDCODEMP = A.BDCODEMP and X.BDCODTIPO = ? and "
                             "X.BDCODIGOEXCLUIDO = A.BDCODIGO and X.BDSTATUS not in (?, ?)) order by A.BDCODIGO desc",
                             {FCodigoEmpresa, tipo, chave, kStatusEvtAceito, kEvtS3000, kStatusEvtRejeitado, kStatusEvtExcluido});
    return r.rows.empty() ? std::string() : std::string(Trim(r.rows.front()[0].AsString()));
}

void TevtPadraoVEK::Inconsistencia(const std::string& mensagem) const {
    if (FInconformidade == nullptr) throw Error(mensagem);
    FInconformidade->Problema(mensagem);
}

bool TevtPadraoVEK::GravaEvento(Transaction& t, Solicitacao s, const TEventoXml& xml, int* codigoGravado) {
    const std::vector<TProblemaEsquema> problemas = TEsquemasESocial::Valida(xml);
    s.idEvento = xml.Id();
    s.status = problemas.empty() ? kStatusEvtGerado : kStatusEvtInvalido;
    s.motivo = problemas.empty() ? "Gerado e validado no leiaute" : problemas.front().caminho + ": " + problemas.front().mensagem;
    const int codigo = Registra(t, s);
    if (codigoGravado != nullptr) *codigoGravado = codigo;
    // the row is new, or GravaLinha has just taken the request's old XML away
    t.Execute("insert into KPX_ESOCIAL_TARQUIVO_XML (BDCODEMP, BDCODIGO, BDXML) values (?, ?, ?)",
              {s.empresa != 0 ? s.empresa : FCodigoEmpresa, codigo, xml.Texto()});
    if (FInconformidade != nullptr)
        for (const TProblemaEsquema& p : problemas)
            FInconformidade->Problema(fmt::format("{}: o evento não foi gerado, {} ({})", s.descricao, p.mensagem, p.caminho));
    return problemas.empty();
}

}  // namespace pm
