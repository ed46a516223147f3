/*
 * Works out which days of a range an employee has off by alternate weeks or by a rotating cycle,
 * from the chart tied to his contract day row. The chart comes from a query for one employee or
 * from a map read once for the whole company, and both ways take the latest row not after the
 * range's first day. The constructor then walks the range once and fills the lists, which the
 * lookups only search. A chart that changes inside the range is not taken up.
 */
#include "platform/staff/contract/TListasTrabalhoFolga.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {

namespace {

// Whole weeks from the week (Sunday to Saturday) of `inicio` to the week of `dia`.
int Semanas(const TDateTime_VEK& inicio, const TDateTime_VEK& dia) {
    // GetDiaDaSemana gives 1 on Sunday, so a Wednesday (4) steps back 3 days to the Sunday of its
    // week.
    const TDateTime_VEK domingo = inicio.AddDays(1 - inicio.GetDiaDaSemana());
    // From a Wednesday start, that Saturday is 6 / 7 = 0 weeks away and the next Sunday 7 / 7 = 1.
    return (dia - domingo) / 7;
}

bool Flag(const DbValue& v) { return !v.IsNull() && v.AsString() == "TRUE"; }

}  // namespace

namespace {

// Quadro reads these thirteen columns by position, so a change of order or count must be made
// there too. A start on the contract day row wins over the chart's own.
constexpr const char* kColunasQuadro =
    "coalesce(X.BDDTAINICIALFOLGA, Y.BDDTAINICIALFOLGA), Y.BDFOLGASALTERNADAS, Y.BDALTERAORDEMFOLGA, "
    "Y.BDDOMINGOFA, Y.BDSEGUNDAFA, Y.BDTERCAFA, Y.BDQUARTAFA, Y.BDQUINTAFA, Y.BDSEXTAFA, Y.BDSABADOFA, "
    "Y.BDTIPOESCALA, Y.BDESCALADIASTRAB, Y.BDESCALADIASFOLGA";

// The chart of a contract day row read with kColunasQuadro from column `c` on.
TListasTrabalhoFolga::TQuadro Quadro(const DbRow& l, size_t c) {
    TListasTrabalhoFolga::TQuadro q;
    // The left join gives nulls when the row has no chart: the flags stay false and the numbers 0,
    // which yields no days off.
    if (!l[c].IsNull()) q.inicio = l[c].AsDate();
    q.folgasAlternadas = Flag(l[c + 1]);
    q.alteraOrdem = Flag(l[c + 2]);
    for (size_t d = 0; d < 7; ++d) q.diasAlternados[d] = Flag(l[c + 3 + d]);
    q.tipoEscala = l[c + 10].IsNull() ? 0 : l[c + 10].AsInt32();
    q.diasTrabalho = l[c + 11].IsNull() ? 0 : l[c + 11].AsInt32();
    q.diasFolga = l[c + 12].IsNull() ? 0 : l[c + 12].AsInt32();
    return q;
}

}  // namespace

TListasTrabalhoFolga TListasTrabalhoFolga::Carrega(DbContext& db, int empresa, int colaborador, const TDateTime_VEK& de,
                                                   const TDateTime_VEK& ate) {
    Transaction t(db.Connection(), DbContext::ReadOptions());
    const DbRows r = t.Query(std::string("select first 1 ") + kColunasQuadro +
                                 " from KPX_EMP_TCOL_VINCDIA X "
                                 "left join KPX_BASE_TQH Y on Y.BDCODPQUA = X.BDCODPQUA and Y.BDCODQH = X.BDCODQH "
                                 "where X.BDCODEMP = ? and X.BDCODCOL = ? and X.BDDATACOL <= ? order by X.BDDATACOL desc",
                             {empresa, colaborador, de});
    t.Commit();
    // Without a contract day by `de` the default chart applies, and all three lists come out
    // empty.
    return TListasTrabalhoFolga(r.rows.empty() ? TQuadro() : Quadro(r.rows.front(), 0), de, ate);
}

TListasTrabalhoFolga::TQuadrosEmpresa TListasTrabalhoFolga::CarregaQuadros(DbContext& db, int empresa) {
    Transaction t(db.Connection(), DbContext::ReadOptions());
    const DbRows r = t.Query(std::string("select X.BDCODCOL, X.BDDATACOL, ") + kColunasQuadro +
                                 " from KPX_EMP_TCOL_VINCDIA X "
                                 "left join KPX_BASE_TQH Y on Y.BDCODPQUA = X.BDCODPQUA and Y.BDCODQH = X.BDCODQH "
                                 "where X.BDCODEMP = ? order by X.BDCODCOL, X.BDDATACOL",
                             {empresa});
    t.Commit();
    TQuadrosEmpresa quadros;
    // The query's order leaves each employee's rows ascending by date, which the binary search in
    // DoQuadro relies on.
    for (const DbRow& l : r.rows) quadros[l[0].AsInt32()].emplace_back(l[1].AsDate(), Quadro(l, 2));
    return quadros;
}

TListasTrabalhoFolga TListasTrabalhoFolga::DoQuadro(const TQuadrosEmpresa& quadros, int colaborador, const TDateTime_VEK& de,
                                                    const TDateTime_VEK& ate) {
    TQuadro q;
    if (const auto dele = quadros.find(colaborador); dele != quadros.end()) {
        // The latest contract day not after `de`, as Carrega reads it.
        const auto& dias = dele->second;
        // With rows of 1 and 15 March and `de` on the 10th, this finds the 15th and the row before
        // it is taken. When it finds the first row, none is in force yet and the default chart
        // stays.
        auto depois = std::upper_bound(dias.begin(), dias.end(), de, [](const TDateTime_VEK& d, const auto& x) { return d < x.first; });
        if (depois != dias.begin()) q = std::prev(depois)->second;
    }
    return TListasTrabalhoFolga(q, de, ate);
}

TListasTrabalhoFolga::TListasTrabalhoFolga(const TQuadro& quadro, const TDateTime_VEK& de, const TDateTime_VEK& ate)
    : quadro_(quadro), de_(de), ate_(ate) {
    // Both ends are included. In a rotating schedule each day lands in exactly one of the two
    // lists, days before the start among the worked ones.
    for (TDateTime_VEK dia = de; !(ate < dia); dia.IncDia()) {
        if (FolgaAlternada(dia)) folgasAlternadas_.push_back(dia);
        if (EscalaRevezamento()) (FolgaEscala(dia) ? diasFolga_ : diasTrabalhados_).push_back(dia);
    }
}

bool TListasTrabalhoFolga::FolgaAlternada(const TDateTime_VEK& dia) const {
    if (!quadro_.folgasAlternadas || quadro_.inicio.IsEmpty() || dia < quadro_.inicio) return false;
    const int semanaDoDia = dia.GetDiaDaSemana() - 1;
    if (!quadro_.diasAlternados[static_cast<size_t>(semanaDoDia)]) return false;
    const int semana = Semanas(quadro_.inicio, dia);
    if (!quadro_.alteraOrdem) return semana % 2 == 0;
    std::vector<int> marcados;
    for (int d = 0; d < 7; ++d)
        if (quadro_.diasAlternados[static_cast<size_t>(d)]) marcados.push_back(d);
    // With Monday and Friday marked, week 0 gives Monday off, week 1 Friday and week 2 Monday
    // again. The list cannot be empty here, since the day itself was found marked above.
    return marcados[static_cast<size_t>(semana) % marcados.size()] == semanaDoDia;
}

bool TListasTrabalhoFolga::FolgaEscala(const TDateTime_VEK& dia) const {
    const int ciclo = quadro_.diasTrabalho + quadro_.diasFolga;
    // Both counts must be positive, which also keeps the remainder below from dividing by zero.
    if (quadro_.diasTrabalho <= 0 || quadro_.diasFolga <= 0 || quadro_.inicio.IsEmpty() || dia < quadro_.inicio) return false;
    // With 5 days worked and 1 off, offsets 0 to 4 are worked, 5 is off and 6 starts the next
    // cycle.
    return (dia - quadro_.inicio) % ciclo >= quadro_.diasTrabalho;
}

bool TListasTrabalhoFolga::EstaNaListaDeFolgaAlternada(const std::string& dia) const {
    return std::any_of(folgasAlternadas_.begin(), folgasAlternadas_.end(), [&](const TDateTime_VEK& d) { return d.ToString() == dia; });
}

bool TListasTrabalhoFolga::EstaNaListaDeFolgaEscala(const TDateTime_VEK& dia) const {
    return std::find(diasFolga_.begin(), diasFolga_.end(), dia) != diasFolga_.end();
}

}  // namespace pm
