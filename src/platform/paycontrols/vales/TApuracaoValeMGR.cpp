#include "platform/paycontrols/vales/TApuracaoValeMGR.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "platform/core/Error.h"
#include "platform/core/IListaProblemas.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/vales/ApuracaoVale.h"
#include "platform/staff/events/TFeriadosMGR.h"

namespace pm {

namespace {

// "?, ?, ?" for the codes, which join the parameters.
std::string Marcadores(const std::vector<int>& codigos, DbParams& params) {
    std::string texto;
    for (int c : codigos) {
        texto += texto.empty() ? "?" : ", ?";
        params.push_back(c);
    }
    return texto;
}

std::string Texto(const char* a, const std::string& b) { return std::string(a) + b; }

void DiasEntre(TDateTime_VEK inicio, TDateTime_VEK fim, const TDateTime_VEK& primeiro, const TDateTime_VEK& ultimo,
               std::vector<TDateTime_VEK>& dias) {
    if (inicio.IsEmpty()) return;
    if (fim.IsEmpty() || fim > ultimo) fim = ultimo;
    if (inicio < primeiro) inicio = primeiro;
    for (; inicio <= fim; inicio.IncDia()) dias.push_back(inicio);
}

std::array<bool, 7> Semana(const std::string& texto) {
    std::array<bool, 7> semana{};
    for (size_t i = 0; i < 7; ++i) semana[i] = i < texto.size() && texto[i] == '1';
    return semana;
}

// The monthly base salary at the month's end: a daily salary counts 30 days, an hourly one the
// month's hours.
Currency SalarioMensal(Transaction& tx, int empresa, int colaborador, const TReferencia_VEK& mes) {
    const DbRows salario = tx.Query("select first 1 BDSALBASECOL from KPX_EMP_TCOLCON_CALCDIA where BDCODEMP = ? and "
                                    "BDCODCOL = ? and BDDATACOL <= ? order by BDDATACOL desc",
                                    {empresa, colaborador, mes.GetUltDiaToDate()});
    if (salario.rows.empty()) return Currency::Zero();
    const Currency base = salario.At(0, "BDSALBASECOL").AsCurrency();
    const DbRows tipo = tx.Query("select first 1 BDTIPOCOL, BDHORASMENSAISCOL from KPXF_EMP_TCOL_CALC where BDCODEMP = ? and "
                                 "BDCODCOL = ? and BDREFCOL <= ? order by BDREFCOL desc",
                                 {empresa, colaborador, mes.GetAnoMesDB()});
    const int64_t kind = tipo.rows.empty() ? 0 : tipo.At(0, "BDTIPOCOL").AsInt64();
    if (kind == 1) return base * 30;
    if (kind == 2 || kind == 4) return base.MultipliedBy(tipo.At(0, "BDHORASMENSAISCOL").AsCurrency(), 2, RoundingRule::HalfUp);
    return base;
}

}  // namespace

TApuracaoValeMGR::TApuracaoValeMGR(DbContext& db, TComponent* owner, bool cad, const TDescritorVale& descritor)
    : TDAOFactory(db, owner, cad, descritor.tabela), descritor_(descritor) {}

DbRows TApuracaoValeMGR::Select_Apuracao(const TParametrosApuracao& p) {
    const TReferencia_VEK mes = TReferencia_VEK(p.competencia);
    DbParams params;
    std::string sql = Texto("select distinct V.BDCODEMP, V.BDCODCOL, C.BDNOMCOL, (select first 1 E.BDNOMEMP from TEMPRESAS_REF E "
                            "where E.BDCODEMP = V.BDCODEMP and E.BDREFEMP <= ? order by E.BDREFEMP desc) as BDNOMEMP from ",
                            descritor_.contratos) +
                      " V join VW_COLABORADORES_REF_ATUAL C on C.BDCODEMP = V.BDCODEMP and C.BDCODCOL = V.BDCODCOL "
                      "where C.BDDATAADMCOL <= ? and not exists (select 1 from KPX_EMP_TRESCISAO R where R.BDCODEMP = "
                      "V.BDCODEMP and R.BDCODCOL = V.BDCODCOL and R.BDDATARESCISAO < ?)";
    // the name's competence, the month's last day, its first day
    params = {p.competencia, mes.GetUltDiaToDate(), mes.GetPriDiaToDate()};
    if (!p.empresas.empty()) sql += " and V.BDCODEMP in (" + Marcadores(p.empresas, params) + ")";
    if (p.colaborador > 0) {
        sql += " and V.BDCODCOL = ?";
        params.push_back(p.colaborador);
    }
    sql += " order by V.BDCODEMP, V.BDCODCOL";
    Transaction tx(Db().Connection(), DbContext::ReadOptions());
    DbRows linhas = tx.Query(sql, params);
    tx.Commit();
    return linhas;
}

int TApuracaoValeMGR::SetApuracao(const TParametrosApuracao& p) {
    FApurados = 0;
    const TReferencia_VEK mes = TReferencia_VEK(p.competencia);
    const TDateTime_VEK primeiro = mes.GetPriDiaToDate(), ultimo = mes.GetUltDiaToDate();
    const DbRows colaboradores = Select_Apuracao(p);
    auto feriados = TFeriadosMGR::CreateMgr(Db(), nullptr);
    const std::string tabela = descritor_.tabela, item = descritor_.colunaItem;
    for (size_t i = 0; i < colaboradores.rows.size(); ++i) {
        const int empresa = colaboradores.At(i, "BDCODEMP").AsInt32();
        const int colaborador = colaboradores.At(i, "BDCODCOL").AsInt32();
        if (p.progresso && !p.progresso(empresa, colaborador, static_cast<int>(i), static_cast<int>(colaboradores.rows.size())))
            break;
        const std::string quem = "Empresa " + std::to_string(empresa) + ", colaborador " + std::to_string(colaborador) + " - " +
                                 colaboradores.At(i, "BDNOMCOL").AsString();
        Transaction tx(Db().Connection(), Db().WriteOptions());
        if (tx.Query("select count(*) as N from " + tabela + " where BDCODEMP = ? and BDCODCOL = ? and BDCOMPETENCIA = ? and "
                     "BDTPAPURACAO = 1",
                     {empresa, colaborador, p.competencia})
                .At(0, "N")
                .AsInt64() > 0) {
            if (p.problemas != nullptr)
                p.problemas->Problema(quem + ": a quantidade desta competência foi corrigida manualmente e foi mantida.");
            continue;
        }
        TMesVale dados;
        dados.competencia = p.competencia;
        const DbRows adm = tx.Query("select BDDATAADMCOL from KPX_EMP_TCOLCON where BDCODEMP = ? and BDCODCOL = ?", {empresa, colaborador});
        if (!adm.rows.empty() && !adm.At(0, "BDDATAADMCOL").IsNull() && adm.At(0, "BDDATAADMCOL").AsDate() > primeiro)
            dados.admissao = adm.At(0, "BDDATAADMCOL").AsDate();
        const DbRows resc = tx.Query("select first 1 BDDATARESCISAO from KPX_EMP_TRESCISAO where BDCODEMP = ? and BDCODCOL = ? "
                                     "and BDDATARESCISAO between ? and ? order by BDDATARESCISAO",
                                     {empresa, colaborador, primeiro, ultimo});
        if (!resc.rows.empty()) dados.rescisao = resc.At(0, "BDDATARESCISAO").AsDate();
        const DbRows ferias = tx.Query("select BDINIPERGOZOFE, BDFIMPERGOZOFE from KPX_EMP_TFERIAS where BDCODEMP = ? and "
                                       "BDCODCOL = ? and BDINIPERGOZOFE <= ? and BDFIMPERGOZOFE >= ?",
                                       {empresa, colaborador, ultimo, primeiro});
        for (size_t f = 0; f < ferias.rows.size(); ++f)
            DiasEntre(ferias.At(f, "BDINIPERGOZOFE").AsDate(), ferias.At(f, "BDFIMPERGOZOFE").AsDate(), primeiro, ultimo,
                      dados.diasAusente);
        const DbRows afastamentos = tx.Query("select BDDATAINISIT, BDDATAFIMSIT from KPX_EMP_TSITCOL where BDCODEMP = ? and "
                                             "BDCODCOL = ? and BDDATAINISIT <= ? and (BDDATAFIMSIT is null or BDDATAFIMSIT >= ?)",
                                             {empresa, colaborador, ultimo, primeiro});
        for (size_t a = 0; a < afastamentos.rows.size(); ++a)
            DiasEntre(afastamentos.At(a, "BDDATAINISIT").AsDate(), afastamentos.At(a, "BDDATAFIMSIT").AsDate(), primeiro, ultimo,
                      dados.diasAusente);
        const DbRows faltas = tx.Query("select BDDATAFAL from KPX_EMP_TFALTAS_ITENS where BDCODEMP = ? and BDCODCOL = ? and "
                                       "BDDATAFAL between ? and ? and BDTIPODESCFAL = 0",
                                       {empresa, colaborador, primeiro, ultimo});
        for (size_t f = 0; f < faltas.rows.size(); ++f) dados.diasAusente.push_back(faltas.At(f, "BDDATAFAL").AsDate());
        for (const TDateTime_VEK& d : feriados->GetDiasDeFeriado(empresa, colaborador, primeiro, ultimo)) dados.diasAusente.push_back(d);

        const DbRows itens = tx.Query(Texto("select V.", item) + " as BDITEM, V." + descritor_.colunaPorDia + " as BDPORDIA, " +
                                          "V.BDDIASSEMANA, I." + descritor_.valor + " as BDVALOR from " + descritor_.contratos +
                                          " V join " + descritor_.itens + " I on I.BDCODEMP = V.BDCODEMP and I." + item +
                                          " = V." + item + " where V.BDCODEMP = ? and V.BDCODCOL = ? order by V." + item,
                                      {empresa, colaborador});
        tx.Execute("delete from " + tabela + " where BDCODEMP = ? and BDCODCOL = ? and BDCOMPETENCIA = ?",
                   {empresa, colaborador, p.competencia});
        for (size_t k = 0; k < itens.rows.size(); ++k) {
            dados.semana = Semana(itens.At(k, "BDDIASSEMANA").AsString());
            const int dias = DiasTrabalhadosVale(dados);
            const TQuantidadeVale q =
                QuantidadesVale(dias, {{itens.At(k, "BDITEM").AsInt32(), itens.At(k, "BDPORDIA").AsInt32(),
                                        itens.At(k, "BDVALOR").AsCurrency()}})
                    .front();
            tx.Execute("insert into " + tabela + " (BDCODEMP, BDCODCOL, " + item + ", BDCOMPETENCIA, BDQUANTIDADE, BDTPAPURACAO) " +
                           "values (?, ?, ?, ?, ?, 0)",
                       {empresa, colaborador, q.codigo, p.competencia, q.quantidade});
        }
        tx.Commit();
        ++FApurados;
    }
    return FApurados;
}

void TApuracaoValeMGR::Select_Consulta(int empresa, int colaborador, int competencia) {
    const std::string item = descritor_.colunaItem;
    std::string sql = "select A.BDCODEMP, A.BDCODCOL, C.BDNOMCOL, A." + item + ", I." + descritor_.descricao +
                      " as BDDESCITEM, A.BDCOMPETENCIA, A.BDQUANTIDADE, A.BDTPAPURACAO from " + descritor_.tabela +
                      " A left join VW_COLABORADORES_REF_ATUAL C on C.BDCODEMP = A.BDCODEMP and C.BDCODCOL = A.BDCODCOL " +
                      "left join " + descritor_.itens + " I on I.BDCODEMP = A.BDCODEMP and I." + item + " = A." + item +
                      " where (? = 0 or A.BDCODEMP = ?) and (? = 0 or A.BDCODCOL = ?) and (? = 0 or A.BDCOMPETENCIA = ?) " +
                      "order by A.BDCODEMP, A.BDCODCOL, A.BDCOMPETENCIA, A." + item;
    CommandText(sql, CommandMode::Open, {empresa, empresa, colaborador, colaborador, competencia, competencia});
}

void TApuracaoValeMGR::CorrigeQuantidade(int empresa, int colaborador, int item, int competencia, int quantidade) {
    if (quantidade < 0) throw Error("A quantidade não pode ser negativa!");
    const std::string tabela = descritor_.tabela;
    Transaction tx(Db().Connection(), Db().WriteOptions());
    const uint64_t linhas = tx.Execute("update " + tabela + " set BDQUANTIDADE = ?, BDTPAPURACAO = 1 where BDCODEMP = ? and " +
                                           "BDCODCOL = ? and " + descritor_.colunaItem + " = ? and BDCOMPETENCIA = ?",
                                       {quantidade, empresa, colaborador, item, competencia});
    if (linhas != 1) throw Error("o lançamento corrigido não existe mais: consulte de novo");
    tx.Execute("update " + tabela + " set BDTPAPURACAO = 1 where BDCODEMP = ? and BDCODCOL = ? and BDCOMPETENCIA = ?",
               {empresa, colaborador, competencia});
    tx.Commit();
}

DbRows TApuracaoValeMGR::GetRelatorio(const std::vector<int>& empresas, int colaborador, int competencia, int vias, int ordem) {
    if (vias < 1 || vias > 999) throw Error("o número de vias vai de 1 a 999");
    const TReferencia_VEK mes = TReferencia_VEK(competencia);
    const std::string item = descritor_.colunaItem;
    DbParams params{competencia, competencia, competencia};
    std::string sql =
        "select A.BDCODEMP, (select first 1 E.BDNOMEMP from TEMPRESAS_REF E where E.BDCODEMP = A.BDCODEMP and E.BDREFEMP <= ? "
        "order by E.BDREFEMP desc) as BDNOMEMP, A.BDCODCOL, C.BDNOMCOL, A.BDCOMPETENCIA, A." + item + " as BDCODITEM, I." +
        descritor_.descricao + " as BDDESCITEM, A.BDQUANTIDADE, I." + descritor_.valor + " as BDVALORUNIT, " +
        "(select first 1 P.BDFECHAMENTO from KPXF_BASE_TEMPPAR P where P.BDCODEMP = A.BDCODEMP and P.BDREFEMP <= ? "
        "order by P.BDREFEMP desc) as BDFECHAMENTO, (select first 1 P.BDFECHAMENTOVT from KPXF_BASE_TEMPPAR P where "
        "P.BDCODEMP = A.BDCODEMP and P.BDREFEMP <= ? order by P.BDREFEMP desc) as BDFECHAMENTOVT from " + descritor_.tabela +
        " A left join VW_COLABORADORES_REF_ATUAL C on C.BDCODEMP = A.BDCODEMP and C.BDCODCOL = A.BDCODCOL left join " +
        descritor_.itens + " I on I.BDCODEMP = A.BDCODEMP and I." + item + " = A." + item + " where A.BDCOMPETENCIA = ?";
    params.push_back(competencia);
    if (!empresas.empty()) sql += " and A.BDCODEMP in (" + Marcadores(empresas, params) + ")";
    if (colaborador > 0) {
        sql += " and A.BDCODCOL = ?";
        params.push_back(colaborador);
    }
    sql += ordem == 1 ? " order by A.BDCODEMP, C.BDNOMCOL, A.BDCODCOL, A." + item : " order by A.BDCODEMP, A.BDCODCOL, A." + item;
    Transaction tx(Db().Connection(), DbContext::ReadOptions());
    const DbRows base = tx.Query(sql, params);

    const std::string mes2 = std::to_string(100 + competencia % 100).substr(1);
    const std::string mesAno = mes2 + std::to_string(competencia / 100);
    DbRows saida;
    for (const DbColumn& c : base.columns) saida.columns.push_back(c);
    const size_t colunasBase = base.columns.size();
    const DbColumn& dinheiro = base.columns.at(static_cast<size_t>(base.IndexOf("BDVALORUNIT")));
    const DbColumn& texto = base.columns.at(static_cast<size_t>(base.IndexOf("BDNOMCOL")));
    for (const char* nome : {"BDVALOR", "BDTOTALCOL", "BDDESCONTO", "BDNRVIA", "BDMESANO"}) {
        const std::string_view n(nome);
        DbColumn c = n == "BDNRVIA" ? base.columns.front() : n == "BDMESANO" ? texto : dinheiro;
        c.name = nome;
        c.field.clear();
        c.relation.clear();
        saida.columns.push_back(c);
    }
    // Per employee: his rows, his total and share, then as many copies as asked.
    for (size_t inicio = 0; inicio < base.rows.size();) {
        size_t fim = inicio;
        const int empresa = base.At(inicio, "BDCODEMP").AsInt32(), col = base.At(inicio, "BDCODCOL").AsInt32();
        Currency total;
        std::vector<Currency> valores;
        while (fim < base.rows.size() && base.At(fim, "BDCODEMP").AsInt32() == empresa && base.At(fim, "BDCODCOL").AsInt32() == col) {
            const Currency valor = (base.At(fim, "BDVALORUNIT").AsCurrency() * base.At(fim, "BDQUANTIDADE").AsInt64()).Round2();
            valores.push_back(valor);
            total += valor;
            ++fim;
        }
        const Currency desconto =
            descritor_.descontoSalario ? DescontoValeTransporte(total, SalarioMensal(tx, empresa, col, mes)) : Currency::Zero();
        for (int via = 1; via <= vias; ++via) {
            for (size_t r = inicio; r < fim; ++r) {
                DbRow linha = base.rows[r];
                linha.resize(colunasBase);
                linha.push_back(DbValue(valores[r - inicio]));
                linha.push_back(DbValue(total));
                linha.push_back(DbValue(desconto));
                linha.push_back(DbValue(via));
                linha.push_back(DbValue(mesAno));
                saida.rows.push_back(std::move(linha));
            }
        }
        inicio = fim;
    }
    tx.Commit();
    return saida;
}

}  // namespace pm
