/*
 * Finds the link entries that match an automation's CPF and period, and deletes them one at a
 * time. Entradas reads registrations and contracts in one query and marks each row's source;
 * Exclui uses that mark to choose the table and the key.
 */
#include "entries/TExclusaoMVAut.h"

#include "platform/db/ReadRows.h"
#include "platform/staff/events/TKPXF_MVAUTMGR.h"

namespace pm {

std::vector<TExclusaoMVAut::Entrada> TExclusaoMVAut::Entradas(const TKPXF_MVAUTMGR& automacoes, const std::string& cpf, int inicial,
                                                              int final) {
    const std::string masc = TKPXF_MVAUTMGR::CpfMascarado(cpf);
    // Both halves must keep the same column order, and the three parameters are given once for
    // each half. The coalesce lets an end of 0 match a stored null as well as a stored 0.
    const DbRows r = ReadRows(
        automacoes.Db(),
        "select cast(null as integer) as BDCODEMP, MVINC.BDIDEMP, TER.BDCODTER as BDCODCOL, MVINC.BDCODMV, MVINC.BDCNPJRESP "
        "from TTERCEIROS TER join KPXF_BASE_TTERC_MVINC MVINC on (MVINC.BDCODTER = TER.BDCODTER) where " +
            TKPXF_MVAUTMGR::CpfMascaradoSql("TER.BDCPFCNPJTER") +
            " = ? and MVINC.BDREFTERC = ? and coalesce(MVINC.BDREFTERCFIM, 0) = ? "
            "union all "
            "select COL.BDCODEMP, cast(null as integer), COL.BDCODCOL, MVINC.BDCODMV, MVINC.BDCNPJRESP from KPX_EMP_TCOLCON COL "
            "join KPXF_EMP_TCOLCON_MVINC MVINC on (MVINC.BDCODEMP = COL.BDCODEMP and MVINC.BDCODCOL = COL.BDCODCOL) "
            "where " + TKPXF_MVAUTMGR::CpfMascaradoSql("COL.BDCPFCOL") +
            " = ? and MVINC.BDREFCOL = ? and coalesce(MVINC.BDREFFIM, 0) = ? and coalesce(MVINC.BDTIPOCALC, 0) = 0",
        {masc, inicial, final, masc, inicial, final});
    std::vector<Entrada> entradas;
    for (const DbRow& e : r.rows) {
        Entrada entrada;
        // The registrations' half selects a null company, while the contracts' half joins on it
        // and so cannot return null; that tells the two apart.
        entrada.terceiro = e[0].IsNull();
        if (entrada.terceiro) entrada.idEmpresa = e[1].AsInt32();
        else entrada.empresa = e[0].AsInt32();
        entrada.cadastro = e[2].AsInt32();
        entrada.codigo = e[3].AsInt32();
        entrada.cnpj = e[4].IsNull() ? std::string() : e[4].AsString();
        entradas.push_back(std::move(entrada));
    }
    return entradas;
}

// The key has no period in it, so the entry should come from Entradas, which has already matched
// the period. Only the company field that belongs to the entry's source is read.
void TExclusaoMVAut::Exclui(TKPXF_MVAUTMGR& automacoes, const Entrada& e) {
    if (e.terceiro)
        automacoes.CommandText("delete from KPXF_BASE_TTERC_MVINC where BDCODMV = ? and BDCODTER = ? and BDIDEMP = ?",
                               CommandMode::Execute, {e.codigo, e.cadastro, e.idEmpresa});
    else
        automacoes.CommandText("delete from KPXF_EMP_TCOLCON_MVINC where BDCODMV = ? and BDCODEMP = ? and BDCODCOL = ?",
                               CommandMode::Execute, {e.codigo, e.empresa, e.cadastro});
}

}  // namespace pm
