#include "platform/paycontrols/ferias/LeDadosPeriodoAquisitivo.h"

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {
namespace {

TDateTime_VEK Data(const DbValue& v) { return v.IsNull() ? TDateTime_VEK() : v.AsDate(); }
Currency Valor(const DbValue& v) { return v.IsNull() ? Currency() : v.AsCurrency(); }

// eSocial leave reasons (table 18) paid by the social security: work accident or illness (01)
// and any other (03). A benefit of more than six months loses the period (CLT art. 133, IV).
bool BeneficioPrevidenciario(const DbValue& motivo) {
    if (motivo.IsNull()) return false;
    const int codigo = motivo.AsInt32();
    return codigo == 1 || codigo == 3;
}

}  // namespace

TDadosPeriodoAquisitivo LeDadosPeriodoAquisitivo(DbContext& db, int empresa, int colaborador) {
    using Dados = TDadosPeriodoAquisitivo;
    Dados d;
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    const DbParams chave{empresa, colaborador};
    const DbRows contrato =
        leitura.Query("select BDDATAADMCOL from KPX_EMP_TCOLCON where BDCODEMP = ? and BDCODCOL = ?", chave);
    if (!contrato.rows.empty()) d.admissao = Data(contrato.rows.front()[0]);
    const DbRows rescisao = leitura.Query(
        "select first 1 BDDATARESCISAO from KPX_EMP_TRESCISAO where BDCODEMP = ? and BDCODCOL = ? "
        "and BDDATARESCISAO is not null order by BDDATARESCISAO",
        chave);
    if (!rescisao.rows.empty()) d.rescisao = Data(rescisao.rows.front()[0]);
    // Only whole days count against the right (art. 130); hours of lateness and justified or
    // disciplinary absences do not. Those brought by a transfer are stored under this contract.
    const DbRows faltas = leitura.Query(
        "select BDDATAFAL from KPX_EMP_TFALTAS_ITENS where BDCODEMP = ? and BDCODCOL = ? and BDTIPOFAL = 1 "
        "and BDTIPODESCFAL = 0 order by BDDATAFAL",
        chave);
    for (const DbRow& f : faltas.rows) d.faltasNaoJustificadas.push_back(f[0].AsDate());
    const DbRows afastamentos = leitura.Query(
        "select S.BDDATAINISEFIP, S.BDDATAFIMSIT, P.BDCODMOTESSIT from KPX_EMP_TSITCOL S "
        "left join KPX_BASE_TPREPSIT P on P.BDCODSIT = S.BDCODSIT where S.BDCODEMP = ? and S.BDCODCOL = ? "
        "order by S.BDDATAINISEFIP",
        chave);
    for (const DbRow& a : afastamentos.rows) {
        const auto tipo = BeneficioPrevidenciario(a[2]) ? Dados::TipoAfastamento::BeneficioPrevidenciario
                                                        : Dados::TipoAfastamento::Outro;
        d.afastamentos.push_back({tipo, Data(a[0]), Data(a[1])});
    }
    const DbRows ferias = leitura.Query(
        "select BDINIPERAQUISFE, BDCODFE, BDINIPERGOZOFE, BDFIMPERGOZOFE, BDQTDGOZOFE, BDQTDABONOFE, BDCOLETIVASFE "
        "from KPX_EMP_TFERIAS where BDCODEMP = ? and BDCODCOL = ? order by BDINIPERAQUISFE, BDCODFE",
        chave);
    for (const DbRow& f : ferias.rows)
        d.ferias.push_back({Data(f[0]), f[1].AsInt32(), Data(f[2]), Data(f[3]), Valor(f[4]), Valor(f[5]),
                            !f[6].IsNull() && f[6].AsString() == "TRUE"});
    leitura.Commit();
    return d;
}

}  // namespace pm
