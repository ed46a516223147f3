#include "platform/paycontrols/guias/TGPSEmitidosFolhaVEKMGR.h"

#include <algorithm>

#include "platform/core/Error.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/guias/TCalculoGPS.h"

namespace pm {
namespace {

struct TipoGPS {
    int tipoCalculo;
    TTipoGuiaEmitida guia;
};
constexpr TipoGPS kTipos[] = {
    {1, TTipoGuiaEmitida::GPSFolha},
    {7, TTipoGuiaEmitida::GPSFolhaComplementar},
    {4, TTipoGuiaEmitida::GPS13Salario},
    {5, TTipoGuiaEmitida::GPS13Complemento},
};

}  // namespace

const std::vector<TGPSEmitidosFolhaVEKMGR::TTipoFolhaGPS>& TGPSEmitidosFolhaVEKMGR::TiposFolhaGPS() {
    static const std::vector<TTipoFolhaGPS> tipos = {
        {"Folha normal", 1}, {"Folha complementar", 7}, {"13º salário", 4}, {"Complemento 13º salário", 5}};
    return tipos;
}

std::vector<std::pair<int, std::string>> TGPSEmitidosFolhaVEKMGR::TiposFolhaComplementar() {
    Transaction t(Db().Connection(), Db().ReadOptions());
    std::vector<std::pair<int, std::string>> tipos;
    for (const DbRow& r : t.Query("select BDCODTIPOFC, coalesce(BDDESCRICAO, '') from KPX_BASE_TTIPOFOLHACOMP order by BDCODTIPOFC").rows)
        tipos.emplace_back(r[0].AsInt32(), r[1].AsString());
    return tipos;
}

int TGPSEmitidosFolhaVEKMGR::ReferenciaDaGuia(TTipoGuiaEmitida tipo, int referencia) {
    const int ano = referencia / 100;
    if (tipo == TTipoGuiaEmitida::GPS13Salario) return ano * 100 + 13;
    if (tipo == TTipoGuiaEmitida::GPS13Complemento) return ano * 100 + 12;
    return referencia;
}

int TGPSEmitidosFolhaVEKMGR::CodigoPagamentoRegistrado(Transaction& t, int empresa, int referencia) {
    const DbRows r = t.Query(
        "select first 1 BDCODPAGGPS from KPXF_BASE_TEMPGPS where BDCODEMP = ? and BDREFEMP <= ? order by BDREFEMP desc",
        {empresa, referencia});
    return r.rows.empty() || r.rows[0][0].IsNull() ? 0 : r.rows[0][0].AsInt32();
}

int TGPSEmitidosFolhaVEKMGR::CodigoPagamentoEmpresa(int empresa, int referencia) {
    Transaction t(Db().Connection(), Db().ReadOptions());
    const int registrado = CodigoPagamentoRegistrado(t, empresa, referencia);
    if (registrado > 0) return registrado;
    // Else the code of the company's regime, as the guide's computation gives it.
    return CodigoPagamentoGPS(TCalculoGPS::Regime(t, empresa, referencia));
}

TTipoGuiaEmitida TGPSEmitidosFolhaVEKMGR::TipoGuia(int tipoCalculo) {
    for (const TipoGPS& t : kTipos)
        if (t.tipoCalculo == tipoCalculo) return t.guia;
    throw Error("tipo de cálculo sem GPS: " + std::to_string(tipoCalculo));
}

std::vector<TGuiaEmitida> TGPSEmitidosFolhaVEKMGR::CalculaGuias(Transaction& t, const TFiltroGuia& filtro) {
    FCompensacoes.clear();
    TCalculoGPS calculo;
    calculo.FTipoCalculo = filtro.tipoCalculo;
    calculo.FEmpresas = filtro.empresas;
    calculo.FColaboradores = filtro.colaboradores;
    const TTipoGuiaEmitida tipo = TipoGuia(filtro.tipoCalculo);
    const bool decimo = tipo == TTipoGuiaEmitida::GPS13Salario || tipo == TTipoGuiaEmitida::GPS13Complemento;
    calculo.FAnoMes = decimo ? TReferencia_VEK(filtro.referencia).GetChave13Salario() : filtro.referencia;
    calculo.FAnoMesPag = filtro.referenciaPagamento;
    std::vector<TGuiaEmitida> guias = GuiasDoCalculo(t, calculo, filtro);
    for (const std::string& texto : calculo.FInconsistencias) Inconsistencia(texto);
    return guias;
}

std::vector<TGuiaEmitida> TGPSEmitidosFolhaVEKMGR::GuiasDoCalculo(Transaction& t, TCalculoGPS& calculo, const TFiltroGuia& filtro) {
    const DbRows linhas = calculo.ExecutaCalcGps(t);
    std::vector<TGuiaEmitida> guias;
    for (size_t i = 0; i < linhas.rows.size(); ++i) guias.push_back(GuiaDaLinha(t, linhas, i, filtro));
    return guias;
}

TGuiaEmitida TGPSEmitidosFolhaVEKMGR::GuiaDaLinha(Transaction& t, const DbRows& linhas, size_t i, const TFiltroGuia& filtro) {
    TGuiaEmitida g;
    g.empresa = linhas.At(i, "Codigo_Empresa").AsInt32();
    g.tipo = TipoGuia(filtro.tipoCalculo);
    const int ano = filtro.referencia / 100;
    g.referencia = ReferenciaDaGuia(g.tipo, filtro.referencia);
    // A code the company's GPS register names (a CEI, a public body) is the one it pays under.
    const int registrado = CodigoPagamentoRegistrado(t, g.empresa, std::min(g.referencia, ano * 100 + 12));
    g.codigoReceita = std::to_string(registrado > 0 ? registrado : linhas.At(i, "Codigo_Pagamento").AsInt32());
    g.periodo = TReferencia_VEK(std::min(g.referencia, ano * 100 + 12)).GetPriDiaToDate();
    g.vencimento = VencimentoLegalGuia(g.tipo, g.referencia);
    g.identificador = CNPJEmpresa(t, g.empresa);
    g.base = linhas.At(i, "Base_Empregados").AsCurrency() + linhas.At(i, "Base_Contribuintes").AsCurrency();
    // The other entities are never compensated: the deductions fall on the social-security field.
    const Currency total = linhas.At(i, "Valor_Total").AsCurrency();
    g.outrasEntidades = std::min(linhas.At(i, "Valor_Terceiros").AsCurrency(), total);
    g.valor = total - g.outrasEntidades;
    if (g.tipo == TTipoGuiaEmitida::GPSFolha && filtro.colaboradores.empty()) DeduzRetencoesECompensacoes(t, g);
    const Currency compensar = linhas.At(i, "Valor_Compensar").AsCurrency();
    if (compensar > Currency())
        Inconsistencia("Empresa " + std::to_string(g.empresa) + ": as deduções superam a contribuição devida em " +
                       compensar.ToString() + "; o excedente fica para compensação.");
    return g;
}

void TGPSEmitidosFolhaVEKMGR::DeduzRetencoesECompensacoes(Transaction& t, TGuiaEmitida& g) {
    const DbRows retido = t.Query(
        "select coalesce(sum(BDVALDESCNF), 0) from KPXF_EMP_TNOTASFISCAIS where BDCODEMP = ? and BDREFNF = ?",
        {g.empresa, g.referencia});
    const TDeducaoGPS d = DeduzRetencao(g.valor, retido.rows.at(0).at(0).AsCurrency());
    g.retencao = d.retencao;
    if (d.retencaoExcedente > Currency())
        Inconsistencia("Empresa " + std::to_string(g.empresa) + ": a retenção das notas fiscais excede a contribuição em " +
                       d.retencaoExcedente.ToString() + "; o excedente pode ser restituído ou compensado.");
    const Currency valorINSS = g.valor;
    Currency saldo = d.saldo;
    // The entries in force, oldest first, each with what the other guides already took of it.
    const DbRows entradas = t.Query(
        "select C.BDCHAVE, C.BDPERCGPS, C.BDVALDESCCGPS - coalesce((select sum(H.BDVALCOMPENSACAO) from "
        "KPXF_EMP_TCOMPENSACAO_GPS H where H.BDCODEMP = C.BDCODEMP and H.BDSEQUENCIA = C.BDCHAVE and H.BDREFGPS <> ?), 0) "
        "from KPXF_EMP_TLANCCOMPGPS C where C.BDCODEMP = ? and C.BDREFINICGPS <= ? and C.BDREFFIMCGPS >= ? order by C.BDREFCGPS, C.BDCHAVE",
        {g.referencia, g.empresa, g.referencia, g.referencia});
    auto& tomadas = FCompensacoes[g.empresa];
    for (const DbRow& e : entradas.rows) {
        const Currency parcela = ParcelaCompensacao(saldo, valorINSS, e[2].AsCurrency(), e[1].AsCurrency());
        tomadas.emplace_back(e[0].AsInt32(), parcela);
        saldo -= parcela;
        g.compensacao += parcela;
    }
    g.valor = saldo;
}

void TGPSEmitidosFolhaVEKMGR::GravaComplemento(Transaction& t, const TGuiaEmitida& g) {
    const auto tomadas = FCompensacoes.find(g.empresa);
    if (tomadas == FCompensacoes.end()) return;
    for (const auto& [chave, valor] : tomadas->second)
        t.Execute(
            "update or insert into KPXF_EMP_TCOMPENSACAO_GPS (BDCODEMP, BDREFGPS, BDSEQUENCIA, BDVALCOMPENSACAO, BDDESCRICAO) "
            "values (?, ?, ?, ?, ?) matching (BDCODEMP, BDREFGPS, BDSEQUENCIA)",
            {g.empresa, g.referencia, chave, valor, "Compensação do lançamento " + std::to_string(chave)});
}

Currency TGPSEmitidosFolhaVEKMGR::ValorMinimo(Transaction& t, int referencia) {
    const DbRows r = t.Query("select first 1 BDMINIMOGPS from KPXF_TABELAS_TINSSDADOS where BDREFINSS <= ? order by BDREFINSS desc",
                             {std::min(referencia, referencia / 100 * 100 + 12)});
    return r.rows.empty() || r.rows[0][0].IsNull() ? ValorMinimoGuia() : r.rows[0][0].AsCurrency();
}

bool TGPSEmitidosFolhaVEKMGR::GetGuiaGerada(int empresa, int referencia, int tipo) {
    Transaction t(Db().Connection(), Db().ReadOptions());
    const int chave13 = referencia / 100 * 100 + 12;
    const int guia13Complemento = static_cast<int>(TTipoGuiaEmitida::GPS13Complemento);
    if (tipo == 1)
        return !t.Query("select first 1 1 from KPXF_EMP_TC13SAL C where C.BDCODEMP = ? and C.BDREF13 = ? and not exists ("
                        "select 1 from TDARFPADRAO G where G.BDCODEMP = C.BDCODEMP and G.BDTIPOGUIA = ? and G.BDREFERENCIA = ?)",
                        {empresa, chave13, guia13Complemento, chave13})
                    .rows.empty();
    if (tipo == 2)
        return !t.Query("select first 1 1 from TDARFPADRAO where BDCODEMP = ? and BDTIPOGUIA = ? and BDREFERENCIA = ? and "
                        "BDABAIXOMINIMO = 'TRUE'",
                        {empresa, guia13Complemento, chave13})
                    .rows.empty();
    throw Error("GetGuiaGerada: tipo " + std::to_string(tipo) + " desconhecido");
}

}  // namespace pm
