/*
 * Adds up what the other contributor codes of one CPF already had based and withheld, and
 * maintains the per-service rows those sums are read from. Each sum opens its own read
 * transaction, while writes and deletes run in the transaction the caller passes and are left for
 * it to commit. The consult variants call the same sums and pair the result with the SQL text
 * behind it.
 */
#include "platform/paycontrols/autonomo/TKPXF_EMP_MV_AUT_CALCMGR.h"

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {
namespace {

// No company filter here: the INSS sum covers the CPF's contracts at every company, whereas the
// IRRF sum below stays within one.
constexpr const char* kSqlInss =
    "select coalesce(sum(BDBASEINSS), 0) from KPXF_EMP_MV_AUT_CALC where BDCPF = ? and BDREFAPUINSS = ? and BDCODTER <> ?";
constexpr const char* kSqlIrrf =
    "select coalesce(sum(BDBASEIRRF), 0), coalesce(sum(BDVALORINSS), 0), coalesce(sum(BDVALORIRRF), 0) "
    "from KPXF_EMP_MV_AUT_CALC where BDCPF = ? and BDCODEMP = ? and BDREFAPUIRRF = ? and BDCODTER <> ?";

}  // namespace

Currency TKPXF_EMP_MV_AUT_CALCMGR::Select_INSS_MC(const std::string& cpf, int refInss, int terceiro) const {
    if (cpf.empty()) return {};
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    const DbRows linhas = leitura.Query(kSqlInss, {cpf, refInss, terceiro});
    leitura.Commit();
    // An aggregate without group by returns one row even when nothing matches, so front() exists
    // and coalesce makes it zero.
    return linhas.rows.front()[0].AsCurrency();
}

TKPXF_EMP_MV_AUT_CALCMGR::IrOutrosContratos TKPXF_EMP_MV_AUT_CALCMGR::Select_IRRF_MC(const std::string& cpf, int empresa,
                                                                                   int terceiro, int refIr) const {
    if (cpf.empty()) return {};
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    // The values follow the order of the placeholders, not of the parameters: the month comes
    // before the contributor.
    const DbRows linhas = leitura.Query(kSqlIrrf, {cpf, empresa, refIr, terceiro});
    leitura.Commit();
    const DbRow& l = linhas.rows.front();
    return {l[0].AsCurrency(), l[1].AsCurrency(), l[2].AsCurrency()};
}

TKPXF_EMP_MV_AUT_CALCMGR::Selecao TKPXF_EMP_MV_AUT_CALCMGR::Select_INSS_MC_Consulta(const std::string& cpf, int refInss,
                                                                                  int terceiro) const {
    Selecao s;
    s.comando = kSqlInss;
    s.cpf = cpf;
    s.competencia = refInss;
    s.baseInss = Select_INSS_MC(cpf, refInss, terceiro);
    return s;
}

TKPXF_EMP_MV_AUT_CALCMGR::Selecao TKPXF_EMP_MV_AUT_CALCMGR::Select_IRRF_MC_Consulta(const std::string& cpf, int empresa,
                                                                                  int terceiro, int refIr) const {
    Selecao s;
    s.comando = kSqlIrrf;
    s.cpf = cpf;
    s.competencia = refIr;
    const IrOutrosContratos ir = Select_IRRF_MC(cpf, empresa, terceiro, refIr);
    s.baseBrutaIr = ir.bruto;
    s.valorInss = ir.inss;
    s.valorIr = ir.ir;
    return s;
}

// The old row is deleted before the CPF is tested, so a service stored again without a CPF loses
// its row instead of leaving stale amounts in the sums.
void TKPXF_EMP_MV_AUT_CALCMGR::Grava(Transaction& t, const TMV_AUT_CALC& l, bool substitui) {
    if (substitui) RemoveRegistroMemoria(t, l.empresa, l.terceiro, l.servico);
    if (l.cpf.empty()) return;
    t.Execute("insert into KPXF_EMP_MV_AUT_CALC (BDCPF, BDCODEMP, BDCODTER, BDCODSERV, BDREFAPUINSS, BDREFAPUIRRF, "
              "BDDATAPAGSERV, BDBASEINSS, BDVALORINSS, BDBASEIRRF, BDVALORIRRF) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              {l.cpf, l.empresa, l.terceiro, l.servico, l.refApuInss, l.refApuIrrf, l.pagamento, l.baseInss, l.valorInss,
               l.baseBrutaIr, l.valorIr});
}

// The key leaves out the CPF, so a row stored under a former CPF of the contributor is removed
// too.
void TKPXF_EMP_MV_AUT_CALCMGR::RemoveRegistroMemoria(Transaction& t, int empresa, int terceiro, int servico) {
    t.Execute("delete from KPXF_EMP_MV_AUT_CALC where BDCODEMP = ? and BDCODTER = ? and BDCODSERV = ?", {empresa, terceiro, servico});
}

}  // namespace pm
