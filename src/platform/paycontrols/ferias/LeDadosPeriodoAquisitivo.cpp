#include "platform/paycontrols/ferias/LeDadosPeriodoAquisitivo.h"

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/model/ConsultaDaEmpresa.h"
#include "platform/staff/events/TSitColMGR.h"
#include "platform/staff/events/TPrimeirosDiasAfastamento.h"

namespace pm {
namespace {


// eSocial leave reasons (table 18) paid by the social security: work accident or illness (01)
// and any other (03). A benefit of more than six months loses the period (CLT art. 133, IV).
bool BeneficioPrevidenciario(const DbValue& motivo) {
    if (motivo.IsNull()) return false;
    const int codigo = motivo.AsInt32();
    return codigo == 1 || codigo == 3;
}

}  // namespace

std::map<int, TDadosPeriodoAquisitivo> LeDadosPeriodosAquisitivos(Transaction& t, int empresa, int colaborador) {
    using Dados = TDadosPeriodoAquisitivo;
    std::map<int, Dados> dados;
    const auto consulta = [&](const char* sql, const char* coluna) {
        return ConsultaDaEmpresa(t, sql, coluna, empresa, colaborador);
    };
    for (const DbRow& r : consulta("select BDCODCOL, BDDATAADMCOL from KPX_EMP_TCOLCON where BDCODEMP = ?{}", "BDCODCOL").rows)
        dados[r[0].AsInt32()].admissao = r[1].AsDate();
    // the first termination of each contract
    for (const DbRow& r : consulta("select BDCODCOL, min(BDDATARESCISAO) from KPX_EMP_TRESCISAO where BDCODEMP = ?{} and "
                                   "BDDATARESCISAO is not null group by BDCODCOL",
                                   "BDCODCOL")
                              .rows)
        dados[r[0].AsInt32()].rescisao = r[1].AsDate();
    // Only whole days count against the right (art. 130); hours of lateness and justified or
    // disciplinary absences do not. Those brought by a transfer are stored under this contract.
    for (const DbRow& r : consulta("select BDCODCOL, BDDATAFAL from KPX_EMP_TFALTAS_ITENS where BDCODEMP = ?{} and "
                                   "BDTIPOFAL = 1 and BDTIPODESCFAL = 0 order by BDCODCOL, BDDATAFAL",
                                   "BDCODCOL")
                              .rows)
        dados[r[0].AsInt32()].faltasNaoJustificadas.push_back(r[1].AsDate());
    // Only the benefit's days count against the right (arts. 131 III and 133 IV): the employer's
    // first days of a sick leave are salary (Lei 8.213/1991 art. 60 § 3).
    const std::string afastamentos = "select S.BDCODCOL, P.BDCODMOTESSIT, " + TSitColMGR::ColunasAfastamento("S") +
                                     " from KPX_EMP_TSITCOL S left join KPX_BASE_TPREPSIT P on P.BDCODSIT = S.BDCODSIT "
                                     "where S.BDCODEMP = ?{} order by S.BDCODCOL, S.BDDATAINISEFIP";
    for (const DbRow& r : consulta(afastamentos.c_str(), "S.BDCODCOL").rows) {
        const auto tipo = BeneficioPrevidenciario(r[1]) ? Dados::TipoAfastamento::BeneficioPrevidenciario
                                                        : Dados::TipoAfastamento::Outro;
        if (const auto sem = TPrimeirosDiasAfastamento::SemSalario(TSitColMGR::Afastamento(r, 2)))
            dados[r[0].AsInt32()].afastamentos.push_back({tipo, sem->inicio, sem->fim});
    }
    for (const DbRow& r : consulta("select BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDINIPERGOZOFE, BDFIMPERGOZOFE, BDQTDGOZOFE, "
                                   "BDQTDABONOFE, BDCOLETIVASFE from KPX_EMP_TFERIAS where BDCODEMP = ?{} order by "
                                   "BDCODCOL, BDINIPERAQUISFE, BDCODFE",
                                   "BDCODCOL")
                              .rows)
        dados[r[0].AsInt32()].ferias.push_back({r[1].AsDate(), r[2].AsInt32(), r[3].AsDate(), r[4].AsDate(), r[5].AsCurrency(),
                                                r[6].AsCurrency(), !r[7].IsNull() && r[7].AsString() == "TRUE"});
    return dados;
}

TDadosPeriodoAquisitivo LeDadosPeriodoAquisitivo(DbContext& db, int empresa, int colaborador) {
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    std::map<int, TDadosPeriodoAquisitivo> dados = LeDadosPeriodosAquisitivos(leitura, empresa, colaborador);
    leitura.Commit();
    const auto d = dados.find(colaborador);
    return d == dados.end() ? TDadosPeriodoAquisitivo() : std::move(d->second);
}

}  // namespace pm
