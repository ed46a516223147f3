#include "platform/vekcontrols2/TevtTabelaZorel.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/Error.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols2/TEmpregadorESocial.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm {
namespace {

const char* NomeOperacao(int operacao) {
    return operacao == kOperacaoInclusao ? "inclusao" : operacao == kOperacaoAlteracao ? "alteracao" : "exclusao";
}

int MesAnterior(int anoMes) { return anoMes % 100 == 1 ? (anoMes / 100 - 1) * 100 + 12 : anoMes - 1; }

// The element `nome` of an event's text, as the writer put it: empty when absent.
std::string Elemento(const std::string& xml, const std::string& nome) {
    const size_t inicio = xml.find("<" + nome + ">");
    if (inicio == std::string::npos) return {};
    const std::string fecho = "</" + nome + ">";
    const size_t fim = xml.find(fecho, inicio);
    return fim == std::string::npos ? std::string() : xml.substr(inicio, fim + fecho.size() - inicio);
}

}  // namespace

bool TevtTabelaZorel::NoEscopo(const std::string&) const { return true; }

void TevtTabelaZorel::PartesDaChave(TEventoXml::No& ide, const std::string& chave, std::initializer_list<const char*> campos) {
    size_t inicio = 0;
    for (const char* campo : campos) {
        const size_t fim = chave.find(':', inicio);
        ide.Texto(campo, chave.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio));
        inicio = fim == std::string::npos ? chave.size() : fim + 1;
    }
}

std::vector<int> TevtTabelaZorel::Empresas(Transaction&) const {
    if (FCodigoEmpresa <= 0) throw Error(fmt::format("evento {} do eSocial solicitado sem a empresa", Descritor().nome));
    return {FCodigoEmpresa};
}

int TevtTabelaZorel::ExecuteTabela(bool forcarInclusao) {
    const auto gera = [&](Transaction& t) {
        int gerados = 0;
        for (int empresa : Empresas(t)) gerados += GeraEmpregador(t, LeEmpregadorESocial(t, empresa), forcarInclusao);
        return gerados;
    };
    // An exclusion describes a deletion: it lands with it, in its transaction, or not at all.
    const int gerados = FDelete ? gera(TransacaoDoChamador(fmt::format("a exclusão do evento {}", Descritor().nome)))
                                : Escreve(gera);
    FExportou = gerados > 0;
    return gerados;
}

int TevtTabelaZorel::Competencia(Transaction& t, const TEmpregadorESocial& empregador) const {
    const DbRows fase = t.Query("select BDREFINITABELA from KPX_ESOCIAL_TFASEAMENTO where BDCODEMP = ?", {empregador.empresa});
    const int inicio = fase.rows.empty() ? 0 : fase.rows.front()[0].AsInt32();
    // Nothing is declared before the employer's table events start.
    return std::max(Referencia(), inicio);
}

int TevtTabelaZorel::GeraEmpregador(Transaction& t, const TEmpregadorESocial& empregador, bool forcarInclusao) {
    const int competencia = Competencia(t, empregador);
    if (competencia == 0) {
        // Nothing is recorded: the calling screen's list is the only place that tells it.
        const std::string problema = fmt::format("{}: a empresa {} não tem a data de início dos eventos de tabela do "
                                                 "eSocial nem a competência do evento",
                                                 Descritor().nome, empregador.empresa);
        if (FInconformidade == nullptr) throw Error(problema);
        FInconformidade->Problema(problema);
        return 0;
    }
    const std::vector<ItemTabela> itens = Itens(t, empregador, competencia);
    if (FDelete) return Exclui(t, empregador, itens);
    int gerados = 0;
    for (const ItemTabela& item : itens) {
        if (FSomenteAlterados && !forcarInclusao && JaRegistrado(t, empregador.empresa, item)) continue;
        const int inicio = item.iniValid != 0 ? item.iniValid : competencia;
        const Versao enviada = forcarInclusao ? Versao{} : VersaoEnviada(t, empregador.empresa, item.chave);
        if (enviada.operacao == 0) {
            gerados += Gera(t, empregador, item, kOperacaoInclusao, {kOperacaoInclusao, inicio, 0}, nullptr, competencia);
        } else if (FAltPosteriores && enviada.iniValid < inicio) {
            const Versao fechada{kOperacaoAlteracao, enviada.iniValid, MesAnterior(inicio)};
            gerados += Gera(t, empregador, item, kOperacaoAlteracao, enviada, &fechada, competencia);
            gerados += Gera(t, empregador, item, kOperacaoInclusao, {kOperacaoInclusao, inicio, 0}, nullptr, competencia);
        } else {
            gerados += Gera(t, empregador, item, kOperacaoAlteracao, enviada, nullptr, competencia);
        }
    }
    return gerados;
}

int TevtTabelaZorel::Exclui(Transaction& t, const TEmpregadorESocial& empregador, const std::vector<ItemTabela>& itens) {
    const Leiaute& d = Descritor();
    std::vector<std::string> presentes;
    for (const ItemTabela& item : itens) presentes.push_back(item.chave);
    const DbRows chaves = t.Query(
        "select distinct BDCHAVE from KPX_ESOCIAL_TARQUIVO where BDCODEMP = ? and BDCODTIPO = ? and BDCHAVE is not null",
        {empregador.empresa, d.tipo});
    int gerados = 0;
    for (const DbRow& r : chaves.rows) {
        const std::string chave = r[0].AsString();
        if (!NoEscopo(chave) || std::find(presentes.begin(), presentes.end(), chave) != presentes.end()) continue;
        // What never reached the government is not excluded there: it is only never sent.
        t.Execute("update KPX_ESOCIAL_TARQUIVO set BDSTATUS = ?, BDMOTIVO = ? where BDCODEMP = ? and BDCODTIPO = ? "
                  "and BDCHAVE = ? and BDSTATUS in (?, ?, ?)",
                  {kStatusEvtExcluido, "Registro excluído antes do envio", empregador.empresa, d.tipo, chave,
                   kStatusEvtSolicitado, kStatusEvtGerado, kStatusEvtInvalido});
        const Versao enviada = VersaoEnviada(t, empregador.empresa, chave);
        if (enviada.operacao == 0) continue;
        ItemTabela item;
        item.chave = chave;
        item.descricao = fmt::format("{} {}", d.nome, chave);
        gerados += Gera(t, empregador, item, kOperacaoExclusao, enviada, nullptr, enviada.iniValid);
    }
    return gerados;
}

TevtTabelaZorel::Versao TevtTabelaZorel::VersaoEnviada(Transaction& t, int empresa, const std::string& chave) const {
    const DbRows r = t.Query(
        "select first 1 BDOPERACAO, BDINIVALID, BDFIMVALID from KPX_ESOCIAL_TARQUIVO where BDCODEMP = ? and "
        "BDCODTIPO = ? and BDCHAVE = ? and BDSTATUS in (?, ?) and BDOPERACAO is not null order by BDCODIGO desc",
        {empresa, Descritor().tipo, chave, kStatusEvtEnviado, kStatusEvtAceito});
    if (r.rows.empty() || r.rows.front()[0].AsInt32() == kOperacaoExclusao) return {};
    return {r.rows.front()[0].AsInt32(), r.rows.front()[1].AsInt32(), r.rows.front()[2].AsInt32()};
}

bool TevtTabelaZorel::JaRegistrado(Transaction& t, int empresa, const ItemTabela& item) const {
    const Leiaute& d = Descritor();
    const DbRows r = t.Query(
        "select first 1 A.BDCODIGO, A.BDSTATUS, A.BDOPERACAO, X.BDXML from KPX_ESOCIAL_TARQUIVO A left join "
        "KPX_ESOCIAL_TARQUIVO_XML X on X.BDCODEMP = A.BDCODEMP and X.BDCODIGO = A.BDCODIGO where A.BDCODEMP = ? and "
        "A.BDCODTIPO = ? and A.BDCHAVE = ? and A.BDSTATUS in (?, ?, ?, ?) order by A.BDCODIGO desc",
        {empresa, d.tipo, item.chave, kStatusEvtSolicitado, kStatusEvtGerado, kStatusEvtEnviado, kStatusEvtAceito});
    if (r.rows.empty()) return false;
    const DbRow& ultimo = r.rows.front();
    if (!ultimo[2].IsNull() && ultimo[2].AsInt32() == kOperacaoExclusao) return false;
    // the data the item would be declared with now, written as the event writes it
    TEventoXml novo(d.evento, "ID");
    TEventoXml::No dados = novo.Evento().Grupo(d.dados);
    item.dados(dados);
    const std::string registrados = ultimo[3].IsNull() ? std::string() : Elemento(ultimo[3].AsString(), d.dados);
    if (!registrados.empty() && registrados == Elemento(novo.Texto(), d.dados)) return true;
    const int status = ultimo[1].AsInt32();
    if (status == kStatusEvtSolicitado || status == kStatusEvtGerado)
        t.Execute("update KPX_ESOCIAL_TARQUIVO set BDSTATUS = ?, BDMOTIVO = ? where BDCODEMP = ? and BDCODIGO = ?",
                  {kStatusEvtExcluido, "Substituído por uma versão mais recente antes do envio", empresa, ultimo[0].AsInt32()});
    return false;
}

int TevtTabelaZorel::Gera(Transaction& t, const TEmpregadorESocial& empregador, const ItemTabela& item, int operacao,
                          Versao ide, const Versao* novaValidade, int competencia) {
    const Leiaute& d = Descritor();
    auto xml = NovoEventoTabela(t, empregador, d.evento);
    TEventoXml::No grupo = xml->Evento().Grupo(d.info).Grupo(NomeOperacao(operacao));
    TEventoXml::No identificacao = grupo.Grupo(d.ide);
    Identificacao(identificacao, item.chave);
    identificacao.Competencia("iniValid", ide.iniValid).Competencia("fimValid", ide.fimValid);
    if (operacao != kOperacaoExclusao) {
        TEventoXml::No dados = grupo.Grupo(d.dados);
        item.dados(dados);
    }
    if (novaValidade != nullptr)
        grupo.Grupo("novaValidade").Competencia("iniValid", novaValidade->iniValid).Competencia("fimValid", novaValidade->fimValid);

    Solicitacao s;
    s.empresa = empregador.empresa;
    s.tipo = d.tipo;
    s.chave = item.chave;
    s.referencia = competencia;
    s.operacao = operacao;
    s.iniValid = novaValidade != nullptr ? novaValidade->iniValid : ide.iniValid;
    s.fimValid = novaValidade != nullptr ? novaValidade->fimValid : ide.fimValid;
    s.descricao = fmt::format("{} ({}) {}", d.nome, NomeOperacao(operacao), item.descricao);
    s.motivo.clear();
    return GravaEvento(t, s, *xml) ? 1 : 0;
}

}  // namespace pm
