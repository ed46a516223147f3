/*
 * Looks up stored complementary payrolls, words the messages about them, deletes them and reads
 * their accounting entries. A complement is identified by company, employee, competence BDREFFN
 * and payment BDREFFC. The Select methods move the manager's dataset, and the header getters read
 * the row it is left on; the static methods work on the connection or transaction they are given
 * and leave that dataset alone.
 */
#include "platform/paycontrols/verbas/TFolhaComplementarMGR.h"

#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/model/TInconsistenciasCalc.h"
#include "platform/paycontrols/verbas/TFichaIRRFMGR.h"
#include "platform/paycontrols/verbas/TGravadorFichaIRRF.h"

namespace pm {
namespace {

// Without a stored payment date, the BDREFFC key is read as the date: 20260410 becomes 10/04/2026.
TDateTime_VEK Pagamento(const TDAOFactory& f) {
    return f.FN("BDDATAPAGFC").IsNull() ? TDateTime_VEK::FromInt(f.FN("BDREFFC").AsInteger()) : f.FN("BDDATAPAGFC").AsDate();
}

}  // namespace

std::string TFolhaComplementarMGR::TemFolhaComplementar(const Filter& empresas, const Filter& colaboradores,
                                                        int refFN) {
    // The competence is added to the caller's two filters, and the sort keeps each employee's
    // payments together and in date order in the text.
    Select(Filter(empresas).And(colaboradores).Where("BDREFFN", refFN), {"BDCODEMP", "BDCODCOL", "BDREFFC"});
    std::string lista;
    for (First(); !Eof(); Next()) {
        if (!lista.empty()) lista += "\n";
        lista += "Empresa " + std::to_string(FN("BDCODEMP").AsInteger()) + ", colaborador " +
                 std::to_string(FN("BDCODCOL").AsInteger()) + ": pagamento em " + Pagamento(*this).ToString();
    }
    return lista;
}

bool TFolhaComplementarMGR::TemFolha_CalculoIndividual(int codEmp, int codCol, int refFN, int refFC) {
    Select(Filter().Where("BDCODEMP", codEmp).Where("BDCODCOL", codCol).Where("BDREFFN", refFN).Where("BDREFFC", refFC));
    return !IsEmpty();
}

std::string TFolhaComplementarMGR::TemFolhaComplementar_Comp(int codEmp, int codCol, int refFN,
                                                             const TDateTime_VEK& pagamento) {
    Select(Filter().Where("BDCODEMP", codEmp).Where("BDCODCOL", codCol).Where("BDREFFN", refFN), {"BDREFFC"});
    std::string lista;
    for (First(); !Eof(); Next()) {
        // The payment is recognized by its key BDREFFC, not by the BDDATAPAGFC shown in the text:
        // for 10/04/2026 the row with 20260410 is skipped. Lines are separated here by "\r",
        // whereas TemFolhaComplementar uses "\n", which matters to whoever splits the text.
        if (FN("BDREFFC").AsInteger() == pagamento.ToInt()) continue;
        if (!lista.empty()) lista += "\r";
        lista += "Pagamento em " + Pagamento(*this).ToString();
    }
    return lista;
}

void TFolhaComplementarMGR::ConsisteRefVincFN(DbContext& db, TInconsistenciasCalc& lista, int codEmp, int codCol,
                                              int refVincFN) {
    // Zero means the complement is tied to no normal payroll; GetREFVINCFN also gives 0 for a null
    // column, so its result can be passed straight in.
    if (refVincFN <= 0) return;
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    const bool calculada = !leitura
                                .Query("select 1 from KPXF_EMP_TFOLHANORMAL where BDCODEMP = ? and BDCODCOL = ? and "
                                       "BDREFFN = ?",
                                       {codEmp, codCol, refVincFN})
                                .rows.empty();
    leitura.Commit();
    // Only adds a notice to the list; nothing is blocked or recalculated here, and the user is
    // told to calculate that month again.
    if (calculada)
        lista.Add_Atencao(codEmp, codCol,
                          "A folha complementar é paga na folha normal de " + TReferencia_VEK(refVincFN).GetParseToStr(FmtMonthYear) +
                              ", que já está calculada: calcule-a novamente depois da exclusão.");
}

// The parameters take the payment before the competence, while the key holds the competence first
// and the payment as a date.
TChaveFichaIRRF TFolhaComplementarMGR::ChaveFichaIR(int codEmp, int codCol, int refFC, int refFN) {
    return {codEmp, codCol, TGravadorFichaIRRF::TiposFolhaComplementar(), refFN, {}, 0, TDateTime_VEK::FromInt(refFC), 0};
}

bool TFolhaComplementarMGR::ExcluiCalc(Transaction& transacao, int codEmp, int codCol, int refFC, int refFN) {
    // The order here is competence, then payment, the reverse of the method's parameters. All
    // three deletes on the payroll tables share it, so their conditions must keep that order: both
    // are integers, and a swap would compile and simply match nothing.
    const DbParams chave{codEmp, codCol, refFN, refFC};
    // the detail lines and the verbas first: they belong to the header
    transacao.Execute("delete from KPXF_EMP_TVERBAFC_DET where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ? and BDREFFC = ?",
                      chave);
    transacao.Execute("delete from KPXF_EMP_TVERBAFC where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ? and BDREFFC = ?",
                      chave);
    for (const SqlCommand& c : TGravadorFichaIRRF::Exclusao(ChaveFichaIR(codEmp, codCol, refFC, refFN)))
        transacao.Execute(c.sql, c.params);
    // The result depends on the header alone: it is false when no header row existed, even if
    // earlier deletes removed something. Nothing is committed here, so the caller can still roll
    // everything back.
    return transacao.Execute(std::string("delete from ") + kTable +
                                 " where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ? and BDREFFC = ?",
                             chave) > 0;
}

std::vector<TLancamentoContabil> TFolhaComplementarMGR::ConsultaContabilizacao(int codEmp, int codCol, int refFN,
                                                                             int refFC) const {
    return ConsultaContabilizacao(codEmp, codCol, refFN, refFN, refFC);
}

std::vector<TLancamentoContabil> TFolhaComplementarMGR::ConsultaContabilizacao(int codEmp, int codCol, int refFNIni,
                                                                             int refFNFim, int refFC) const {
    // Contract 0 limits the entries to complements of normal payrolls; those of an intermittent
    // call need Contabilizacao with its contract.
    return Contabilizacao(Db(), codEmp, codCol, refFNIni, refFNFim, refFC, 0);
}

std::vector<TLancamentoContabil> TFolhaComplementarMGR::Contabilizacao(DbContext& db, int codEmp, int codCol, int refFNIni,
                                                                       int refFNFim, int refFC, int codContTi) {
    // Amounts are summed over the competences per order, verba and nature: 100.00 in 202603 and
    // 50.00 in 202604 give one entry of 150.00. The description is taken with max because it is
    // not grouped, so a verba whose description differs between months still gives one entry.
    return TContabilizacaoMGR::LancamentosGravados(
        db, "select fn.BDCODVER, max(fn.BDDESCVER), fn.BDNATUREZA, sum(fn.BDVALOR) from VW_UNION_CONS_CONTABILIZACAO_FC fn "
        "where fn.BDCODEMPSUC = ? and fn.BDCODCOL = ? and fn.BDREF >= ? and fn.BDREF <= ? and fn.BDREFFC = ? and "
        "fn.BDCODCONTTI = ? group by fn.BDORDEM, fn.BDCODVER, fn.BDNATUREZA order by fn.BDORDEM, fn.BDCODVER",
        {codEmp, codCol, refFNIni, refFNFim, refFC, codContTi});
}

}  // namespace pm
