/*
 * Selects the employees of the averages report and prepares the averages builder for each of them.
 * Select_Calc fills two stores that belong together: the sorted contracts and a map of stored
 * variable pay keyed by company and employee. The caller then walks the contracts with First, Next
 * and Eof, and PreparaMedias joins the current contract to its map entry inside FMedias. The
 * static readers stand apart from that state: they fetch terminations, acquisition periods,
 * situations and 13th salary twelfths through the connection they are given.
 */
#include "platform/paycontrols/medias/TCalcRelMedias.h"

#include <algorithm>

#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/ferias/LeDadosPeriodoAquisitivo.h"
#include "platform/paycontrols/ferias/TPeriodoAquisitivo.h"

namespace pm {
void TCalcRelMedias::Select_Calc(int competencia, const std::vector<int>& empresas, const TFiltro& filtro) {
    contratos_.clear();
    lancamentos_.clear();
    atual_ = 0;
    const TReferencia_VEK mes(competencia);
    for (int empresa : empresas) {
        for (TRHCOLAB_CONTR& c : TRHCOLAB_CONTR::CarregaEmpresa(db_, empresa, mes)) {
            // A nonzero GetContribuinte leaves the contract out before the filter is asked; an
            // empty filter lets every remaining contract through.
            if (c.GetContribuinte() != 0 || (filtro && !filtro(c))) continue;
            if (!c.GetDataAdmissao().IsEmpty() && c.GetDataAdmissao() > mes.GetUltDiaToDate()) continue;
            contratos_.push_back(std::move(c));
        }
        Transaction leitura(db_.Connection(), DbContext::ReadOptions());
        // Employee 0 reads the whole company in one go. For 202405 the range is 202204 to 202505,
        // wide enough for averages whose reference day lies before or after the competence.
        for (auto& [colaborador, e] :
             TMedias::LeLancamentos(leitura, empresa, 0, mes.AddMonths(-25).GetAnoMesDB(), mes.AddMonths(12).GetAnoMesDB()))
            lancamentos_.emplace(std::pair(empresa, colaborador), std::move(e));
        leitura.Commit();
    }
    // Companies stay grouped whatever the print order, and equal names fall back to the code, so
    // the sequence is the same on every run.
    std::stable_sort(contratos_.begin(), contratos_.end(), [&](const TRHCOLAB_CONTR& a, const TRHCOLAB_CONTR& b) {
        if (a.GetCodEmp() != b.GetCodEmp()) return a.GetCodEmp() < b.GetCodEmp();
        if (FOrdemRel != 0 && a.GetNomCol() != b.GetNomCol()) return a.GetNomCol() < b.GetNomCol();
        return a.GetCodCol() < b.GetCodCol();
    });
}

// Takes the latest dated termination; rows without a date are ignored, and nullopt means none is
// stored.
std::optional<TCalcRelMedias::TRescisaoMedias> TCalcRelMedias::Rescisao(DbContext& db, int empresa, int colaborador) {
    Transaction t(db.Connection(), DbContext::ReadOptions());
    const DbRows r = t.Query(
        "select first 1 BDDATARESCISAO, BDREFRESCISAO, BDDIASINDENIZADOS from KPX_EMP_TRESCISAO where BDCODEMP = ? and "
        "BDCODCOL = ? and BDDATARESCISAO is not null order by BDDATARESCISAO desc",
        {empresa, colaborador});
    t.Commit();
    if (r.rows.empty()) return std::nullopt;
    const DbRow& l = r.rows.front();
    TRescisaoMedias m;
    m.data = l[0].AsDate();
    // Without a stored month the termination date gives it: 2024-03-15 becomes 202403.
    m.referencia = l[1].IsNull() ? m.data.GetAnoMes() : l[1].AsInt32();
    m.diasIndenizados = l[2].IsNull() ? 0 : l[2].AsInt32();
    return m;
}

std::vector<TPerAqui> TCalcRelMedias::PeriodosAquisitivos(DbContext& db, int empresa, int colaborador, const TDateTime_VEK& data,
                                                          bool rescisao) {
    TDadosPeriodoAquisitivo dados = LeDadosPeriodoAquisitivo(db, empresa, colaborador);
    if (dados.admissao.IsEmpty() || dados.admissao > data) return {};
    // Simulates a termination on `data` when none is stored or the stored one is later, so the
    // periods end there; an earlier stored termination is kept.
    if (rescisao && (dados.rescisao.IsEmpty() || dados.rescisao > data)) dados.rescisao = data;
    TPeriodoAquisitivo periodos;
    periodos.FDataPagFer = data;
    periodos.Monta(dados);
    std::vector<TPerAqui> lista = periodos.FListaPerAquis;
    if (rescisao) {
        // A complete period goes once nothing is left to give, while an incomplete one stays even
        // with no balance.
        std::erase_if(lista, [](const TPerAqui& p) { return p.Perdido() || (p.FCompleto && p.Saldo().Sign() <= 0); });
        // Overwrites the days of right with the balance, its fraction dropped: 17.5 days become
        // 17.
        for (TPerAqui& p : lista) p.FDiasDireitoFerPeriodoAteFimSemPagas_Int = static_cast<int>(p.Saldo().IntegerPart());
    }
    return lista;
}

void TCalcRelMedias::GozoProvisao(std::vector<TPerAqui>& periodos, const TDateTime_VEK& competencia) {
    const TDateTime_VEK inicio = competencia.FirstDayOfMonth();
    for (TPerAqui& p : periodos) {
        p.FDataIniGozo = inicio;
        // The first day counts as enjoyed, hence the minus one: 30 days from June 1 end on June
        // 30.
        p.FDataFimGozo = inicio.AddDays(p.FDiasDireitoFerPeriodoAteFimSemPagas_Int - 1);
    }
}

std::vector<TSituacaoMedias> TCalcRelMedias::Situacoes(DbContext& db, int empresa, int colaborador, const TDateTime_VEK& de,
                                                       const TDateTime_VEK& ate, const std::function<bool(int)>& codigo) {
    Transaction t(db.Connection(), DbContext::ReadOptions());
    const DbRows r = t.Query(
        "select S.BDCODSIT, P.BDDESCSIT, coalesce(P.BDGRUPOSIT, 11), coalesce(S.BDDATAINISIT, S.BDDATAINISEFIP) from "
        "KPX_EMP_TSITCOL S left join KPX_BASE_TPREPSIT P on P.BDCODSIT = S.BDCODSIT where S.BDCODEMP = ? and S.BDCODCOL = ? "
        "and coalesce(S.BDDATAINISIT, S.BDDATAINISEFIP) between ? and ? order by 4",
        {empresa, colaborador, de, ate});
    t.Commit();
    std::vector<TSituacaoMedias> lista;
    for (const DbRow& l : r.rows) {
        const int cod = l[0].IsNull() ? 0 : l[0].AsInt32();
        if (codigo && !codigo(cod)) continue;
        // Keeps the stored group inside the enum's range 0 to 12 before the cast; a null group
        // already arrives as 11 from the query.
        const int grupo = std::clamp(l[2].AsInt32(), 0, 12);
        lista.push_back({cod, l[1].IsNull() ? std::string() : l[1].AsString(), static_cast<TGrupoSituacao>(grupo), l[3].AsDate()});
    }
    return lista;
}

int TCalcRelMedias::Meses13(DbContext& db, int empresa, int colaborador, int ano) {
    Transaction t(db.Connection(), DbContext::ReadOptions());
    const DbRows r = t.Query(
        "select max(V.BDREFV13) from KPXF_EMP_TVERBA13 V join KPX_BASE_TVERBAS B on B.BDCODVER = V.BDCODVER where "
        "V.BDCODEMP = ? and V.BDCODCOL = ? and V.BDREF13 = ? and B.BDCLAVER starting with ?",
        {empresa, colaborador, ano * 100 + 12, std::string("5.000.0.0")});
    const DbRows a = t.Query(
        "select max(V.BDREFVA13) from KPXF_EMP_TVERBAA13 V join KPX_BASE_TVERBAS B on B.BDCODVER = V.BDCODVER where "
        "V.BDCODEMP = ? and V.BDCODCOL = ? and V.BDREFA13 between ? and ? and B.BDCLAVER starting with ?",
        {empresa, colaborador, ano * 100 + 1, ano * 100 + 12, std::string("3.")});
    t.Commit();
    // The order is the priority: the 13th salary is looked at first, and the advance answers only
    // when the salary gave null.
    for (const DbRows* q : {&r, &a})
        if (!q->rows.empty() && !q->rows.front()[0].IsNull()) return static_cast<int>(q->rows.front()[0].AsCurrency().IntegerPart());
    return 0;
}

void TCalcRelMedias::PreparaMedias() {
    const TRHCOLAB_CONTR& c = Contrato();
    FMedias.Clear();
    TEntradaMedias e;
    // The stored months are copied, so the same employee can be prepared again; one without an
    // entry starts from an empty TEntradaMedias.
    if (auto l = lancamentos_.find({c.GetCodEmp(), c.GetCodCol()}); l != lancamentos_.end()) e = l->second;
    TMedias::PreencheContrato(e, c);
    FMedias.SetEntrada(std::move(e));
    // These two must follow Clear, which sets both to zero.
    FMedias.AnoComp13 = FAnoComp13;
    FMedias.RefRescisao = FRefRescisao;
}

}  // namespace pm
