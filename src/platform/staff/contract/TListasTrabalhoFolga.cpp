#include "platform/staff/contract/TListasTrabalhoFolga.h"

#include <algorithm>

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {

namespace {

// Whole weeks from the week (Sunday to Saturday) of `inicio` to the week of `dia`.
int Semanas(const TDateTime_VEK& inicio, const TDateTime_VEK& dia) {
    const TDateTime_VEK domingo = inicio.AddDays(1 - inicio.GetDiaDaSemana());
    return (dia - domingo) / 7;
}

bool Flag(const DbValue& v) { return !v.IsNull() && v.AsString() == "TRUE"; }

}  // namespace

TListasTrabalhoFolga TListasTrabalhoFolga::Carrega(DbContext& db, int empresa, int colaborador, const TDateTime_VEK& de,
                                                   const TDateTime_VEK& ate) {
    Transaction t(db.Connection(), DbContext::ReadOptions());
    const DbRows r = t.Query(
        "select first 1 coalesce(X.BDDTAINICIALFOLGA, Y.BDDTAINICIALFOLGA), Y.BDFOLGASALTERNADAS, Y.BDALTERAORDEMFOLGA, "
        "Y.BDDOMINGOFA, Y.BDSEGUNDAFA, Y.BDTERCAFA, Y.BDQUARTAFA, Y.BDQUINTAFA, Y.BDSEXTAFA, Y.BDSABADOFA, "
        "Y.BDTIPOESCALA, Y.BDESCALADIASTRAB, Y.BDESCALADIASFOLGA from KPX_EMP_TCOL_VINCDIA X "
        "left join KPX_BASE_TQH Y on Y.BDCODPQUA = X.BDCODPQUA and Y.BDCODQH = X.BDCODQH "
        "where X.BDCODEMP = ? and X.BDCODCOL = ? and X.BDDATACOL <= ? order by X.BDDATACOL desc",
        {empresa, colaborador, de});
    t.Commit();
    TQuadro q;
    if (!r.rows.empty()) {
        const DbRow& l = r.rows.front();
        if (!l[0].IsNull()) q.inicio = l[0].AsDate();
        q.folgasAlternadas = Flag(l[1]);
        q.alteraOrdem = Flag(l[2]);
        for (size_t d = 0; d < 7; ++d) q.diasAlternados[d] = Flag(l[3 + d]);
        q.tipoEscala = l[10].IsNull() ? 0 : l[10].AsInt32();
        q.diasTrabalho = l[11].IsNull() ? 0 : l[11].AsInt32();
        q.diasFolga = l[12].IsNull() ? 0 : l[12].AsInt32();
    }
    return TListasTrabalhoFolga(q, de, ate);
}

TListasTrabalhoFolga::TListasTrabalhoFolga(const TQuadro& quadro, const TDateTime_VEK& de, const TDateTime_VEK& ate)
    : quadro_(quadro), de_(de), ate_(ate) {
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
    return marcados[static_cast<size_t>(semana) % marcados.size()] == semanaDoDia;
}

bool TListasTrabalhoFolga::FolgaEscala(const TDateTime_VEK& dia) const {
    const int ciclo = quadro_.diasTrabalho + quadro_.diasFolga;
    if (quadro_.diasTrabalho <= 0 || quadro_.diasFolga <= 0 || quadro_.inicio.IsEmpty() || dia < quadro_.inicio) return false;
    return (dia - quadro_.inicio) % ciclo >= quadro_.diasTrabalho;
}

bool TListasTrabalhoFolga::EstaNaListaDeFolgaAlternada(const std::string& dia) const {
    return std::any_of(folgasAlternadas_.begin(), folgasAlternadas_.end(), [&](const TDateTime_VEK& d) { return d.ToString() == dia; });
}

bool TListasTrabalhoFolga::EstaNaListaDeFolgaEscala(const TDateTime_VEK& dia) const {
    return std::find(diasFolga_.begin(), diasFolga_.end(), dia) != diasFolga_.end();
}

}  // namespace pm
