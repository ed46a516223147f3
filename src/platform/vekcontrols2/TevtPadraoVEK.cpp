#include "platform/vekcontrols2/TevtPadraoVEK.h"

#include <fmt/format.h>

#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols2/IdEventoESocial.h"
#include "platform/vekcontrols2/TEmpregadorESocial.h"
#include "platform/vekcontrols2/TEsquemasESocial.h"
#include "platform/vekcontrols2/TEventoXml.h"
#include "platform/vekcontrols2/TSolicitacoesESocial.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm {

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
    if (FDataEvento.IsEmpty()) throw Error("evento do eSocial solicitado sem a data do evento");
    Solicitacao s;
    s.tipo = tipo;
    s.colaborador = colaborador ? FCodigoColaborador : 0;
    s.terceiro = colaborador ? 0 : FCodigoTerceiro;
    s.referencia = Referencia();
    s.chave = fmt::format("{}_{}_{}_{:02}{:02}{:04}", NomeEvento(), FCodigoEmpresa, colaborador ? FCodigoColaborador : FCodigoTerceiro,
                          FDataEvento.Day(), FDataEvento.Month(), FDataEvento.Year());
    return Escreve([&](Transaction& t) { return Registra(t, s); });
}

int TevtPadraoVEK::ExecuteExclusaoRemun(std::string_view idDemonstrativo, int tipoCalculo, int referencia, int tipoEvento) {
    if (idDemonstrativo.empty()) return 0;
    ExigeChaves(true);
    Solicitacao s;
    s.tipo = kEvtS3000;
    s.colaborador = FCodigoColaborador;
    s.referencia = referencia;
    s.idDemonstrativo = std::string(idDemonstrativo);
    s.tipoCalculo = tipoCalculo;
    s.tipoEvento = tipoEvento;
    s.tipoExcluido = kEvtS1200;
    s.chave = fmt::format("S3000_{}_{}_{}", FCodigoEmpresa, FCodigoColaborador, idDemonstrativo);
    return Registra(TransacaoDoChamador("a exclusão do demonstrativo " + s.idDemonstrativo), s);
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
        t.Execute("update KPX_ESOCIAL_TARQUIVO set BDREFARQ = ?, BDDATAEVENTO = ?, BDTIPOCALC = ?, BDTIPOEVT = ?, "
                  "BDCODIGOEXCLUIDO = ?, BDRECIBO = ?, BDSTATUS = ?, BDMOTIVO = ?, BDOPERACAO = ?, BDINIVALID = ?, "
                  "BDFIMVALID = ?, BDIDEVENTO = ?, BDDESCRICAO = ?, BDDATAGERADO = current_date, "
                  "BDHORAGERADO = current_time where BDCODEMP = ? and BDCODIGO = ?",
                  {s.referencia, data, s.tipoCalculo, s.tipoEvento, inteiro(s.codigoExcluido), opcional(s.recibo),
                   s.status, s.motivo.substr(0, 200), inteiro(s.operacao), inteiro(s.iniValid), inteiro(s.fimValid),
                   opcional(s.idEvento), opcional(s.descricao.substr(0, 200)), empresa, codigo});
        return codigo;
    }
    const int codigo =
        t.Query("select next value for GEN_KPX_ESOCIAL_TARQUIVO from RDB$DATABASE").rows.front()[0].AsInt32();
    t.Execute("insert into KPX_ESOCIAL_TARQUIVO (BDCODEMP, BDCODIGO, BDCODTIPO, BDCHAVE, BDCODCOL, BDCODTER, BDSTATUS, "
              "BDMOTIVO, BDREFARQ, BDDATAEVENTO, BDIDDEMONSTRATIVO, BDTIPOCALC, BDTIPOEVT, BDCODTIPOEXCLUIDO, "
              "BDCODIGOEXCLUIDO, BDRECIBO, BDOPERACAO, BDINIVALID, BDFIMVALID, BDIDEVENTO, BDDESCRICAO, "
              "BDDATAGERADO, BDHORAGERADO) "
              "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, current_date, current_time)",
              {empresa, codigo, s.tipo, s.chave, s.colaborador, s.terceiro, s.status, s.motivo.substr(0, 200),
               s.referencia, data, opcional(s.idDemonstrativo), s.tipoCalculo, s.tipoEvento, inteiro(s.tipoExcluido),
               inteiro(s.codigoExcluido), opcional(s.recibo), inteiro(s.operacao), inteiro(s.iniValid),
               inteiro(s.fimValid), opcional(s.idEvento), opcional(s.descricao.substr(0, 200))});
    return codigo;
}

std::unique_ptr<TEventoXml> TevtPadraoVEK::NovoEventoTabela(Transaction& t, const TEmpregadorESocial& empregador,
                                                            std::string_view leiaute) {
    return NovoEvento(t, empregador, leiaute, false, {});
}

std::unique_ptr<TEventoXml> TevtPadraoVEK::NovoEventoRetificavel(Transaction& t, const TEmpregadorESocial& empregador,
                                                                 std::string_view leiaute, std::string_view reciboRetificado) {
    return NovoEvento(t, empregador, leiaute, true, reciboRetificado);
}

std::unique_ptr<TEventoXml> TevtPadraoVEK::NovoEvento(Transaction& t, const TEmpregadorESocial& empregador,
                                                      std::string_view leiaute, bool retificavel,
                                                      std::string_view reciboRetificado) {
    constexpr int kOriginal = 1;
    constexpr int kRetificacao = 2;
    auto xml = std::make_unique<TEventoXml>(leiaute, NovoIdEvento(t, empregador));
    TEventoXml::No evento = xml->Evento();
    TEventoXml::No ide = evento.Grupo("ideEvento");
    if (retificavel) ide.Inteiro("indRetif", reciboRetificado.empty() ? kOriginal : kRetificacao).Texto("nrRecibo", reciboRetificado);
    ide.Inteiro("tpAmb", empregador.tpAmb).Inteiro("procEmi", 1).Texto("verProc", "PayModule 0.1");
    evento.Grupo("ideEmpregador").Inteiro("tpInsc", empregador.tpInsc).Texto("nrInsc", empregador.nrInsc);
    return xml;
}

bool TevtPadraoVEK::GravaEvento(Transaction& t, Solicitacao s, const TEventoXml& xml) {
    const std::vector<TProblemaEsquema> problemas = TEsquemasESocial::Valida(xml);
    s.idEvento = xml.Id();
    s.status = problemas.empty() ? kStatusEvtGerado : kStatusEvtInvalido;
    s.motivo = problemas.empty() ? "Gerado e validado no leiaute" : problemas.front().caminho + ": " + problemas.front().mensagem;
    const int codigo = Registra(t, s);
    t.Execute("update or insert into KPX_ESOCIAL_TARQUIVO_XML (BDCODEMP, BDCODIGO, BDXML) values (?, ?, ?) "
              "matching (BDCODEMP, BDCODIGO)",
              {s.empresa != 0 ? s.empresa : FCodigoEmpresa, codigo, xml.Texto()});
    if (FInconformidade != nullptr)
        for (const TProblemaEsquema& p : problemas)
            FInconformidade->Add_Erro(fmt::format("{}: o evento não foi gerado, {} ({})", s.descricao, p.mensagem, p.caminho));
    return problemas.empty();
}

}  // namespace pm
