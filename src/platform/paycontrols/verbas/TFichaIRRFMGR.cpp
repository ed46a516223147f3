/*
 * Opens the manager's dataset on the income-tax rows each bases consult needs, which the getters
 * then read from the positioned row. Some methods fetch the lines of the payroll being shown;
 * others fetch what else was taxed in the month and leave that payroll out with a "not (...)" over
 * the fields that identify it.
 */
#include "platform/paycontrols/verbas/TFichaIRRFMGR.h"

#include <string>

namespace pm {

bool TFichaIRRFMGR::Select_ConsultaBases(int codEmp, int codCol, int refPagamento, int competencia) {
    // A row with no kind counts as 0, the normal payroll. With `refPagamento` 202604 and
    // `competencia` 202603, the kind 0 row of 202603 is left out, but a kind 0 row of 202604 taxed
    // in the same month stays.
    CommandText(std::string("select F.* from ") + kTable +
                    " F where F.BDCODEMP = ? and F.BDCODCOL = ? and F.BDREFIRFIR = ?"
                    " and not (coalesce(F.BDTIPOCALCFIR, 0) = ? and F.BDREFFIR = ?) order by F.BDDATAFIR, F.BDCODFIR",
                CommandMode::Open, {codEmp, codCol, refPagamento, kFolhaNormal, competencia});
    return !IsEmpty();
}

bool TFichaIRRFMGR::Select_Calculo_Complementar(int codEmp, int codCol, const TDateTime_VEK& pagamento, int refPagamento,
                                                 int refIni, int refFim) {
    Select(Filter()
               .Where("BDCODEMP", codEmp)
               .Where("BDCODCOL", codCol)
               .Where("BDTIPOCALCFIR", kFolhaComplementar)
               .Where("BDREFFIR", FilterOp::GreaterOrEqual, refIni)
               .Where("BDREFFIR", FilterOp::LessOrEqual, refFim)
               .Where("BDREFIRFIR", refPagamento)
               .Where("BDDATAFIR", pagamento),
           {"BDCODFIR"});
    return !IsEmpty();
}

bool TFichaIRRFMGR::Select_Calculo_ComplementarFF(int codEmp, int codCol, const TDateTime_VEK& pagamento, int refPagamento) {
    // The date is compared with "is not distinct from" because a complement row may have no date:
    // "=" would give null there, "not" would keep it null and the row would vanish from the list.
    CommandText(std::string("select F.* from ") + kTable +
                    " F where F.BDCODEMP = ? and F.BDCODCOL = ? and F.BDREFIRFIR = ? and not (coalesce(F.BDTIPOCALCFIR, 0) = ? "
                    "and F.BDDATAFIR is not distinct from ?) order by F.BDDATAFIR, F.BDCODFIR",
                CommandMode::Open, {codEmp, codCol, refPagamento, kFolhaComplementar, pagamento});
    return !IsEmpty();
}

bool TFichaIRRFMGR::Select_Calculo_Ferias(int codEmp, int codCol, int refPagamentoIni, int refPagamentoFim,
                                         const TDateTime_VEK& iniPerAquis, int codFe) {
    // Kind, acquisition start and code must all match for a row to be left out, so another
    // vacation in the same months stays. Rows of other kinds stay even with the two vacation
    // columns null: the coalesced kind is already false, which settles the whole "and".
    CommandText(std::string("select F.* from ") + kTable +
                    " F where F.BDCODEMP = ? and F.BDCODCOL = ? and F.BDREFIRFIR between ? and ?"
                    " and not (coalesce(F.BDTIPOCALCFIR, 0) = ? and F.BDINIPERAQUISFIR = ? and F.BDCODFERFIR = ?)"
                    " order by F.BDDATAFIR, F.BDCODFIR",
                CommandMode::Open, {codEmp, codCol, refPagamentoIni, refPagamentoFim, kFerias, iniPerAquis, codFe});
    return !IsEmpty();
}

bool TFichaIRRFMGR::Select_Calculo_FolhaAvulsa_PLR(int codEmp, int codCol, int codTca, const TDateTime_VEK& data) {
    // There is no condition on BDTIPOCALCFIR, so lines of different kinds come together when they
    // share the type and the date.
    Select(Filter().Where("BDCODEMP", codEmp).Where("BDCODCOL", codCol).Where("BDCODTCA", codTca).Where("BDDATAFIR", data),
           {"BDCODFIR"});
    return !IsEmpty();
}

bool TFichaIRRFMGR::Select_CalculoIntermitente(int codEmp, int codCol, int /*competencia*/, int refPagamento) {
    CommandText(std::string("select F.* from ") + kTable +
                    " F where F.BDCODEMP = ? and F.BDCODCOL = ? and F.BDREFIRFIR = ? order by F.BDDATAFIR, F.BDCODFIR",
                CommandMode::Open, {codEmp, codCol, refPagamento});
    return !IsEmpty();
}

bool TFichaIRRFMGR::Select_Calculo_ComplementarInt(int codEmp, int codCol, int refPagamento, int contrato,
                                                    const TDateTime_VEK& pagamento, int competencia) {
    // A row is left out only when its kind is one of the three complement kinds (1, 110, 111) and
    // its contract, date and competence match too. A complement of another call paid on the same
    // day therefore stays. The values are bound by position, so they must follow the order of the
    // question marks.
    CommandText(std::string("select F.* from ") + kTable +
                    " F where F.BDCODEMP = ? and F.BDCODCOL = ? and F.BDREFIRFIR = ? and not (coalesce(F.BDTIPOCALCFIR, 0) in "
                    "(?, ?, ?) and coalesce(F.BDCODCONTTI, 0) = ? and F.BDDATAFIR is not distinct from ? and F.BDREFFIR = ?) "
                    "order by F.BDDATAFIR, F.BDCODFIR",
                CommandMode::Open,
                {codEmp, codCol, refPagamento, kFolhaComplementar, kFolhaComplementarRescisao, kFolhaComplementarRescisao13,
                 contrato, pagamento, competencia});
    return !IsEmpty();
}

bool TFichaIRRFMGR::Select_Calculo_AdiantamentoSalarial(int codEmp, int codCol, int competencia) {
    // The competence is matched against the tax month BDREFIRFIR, not BDREFFIR: for 202604 a row
    // of competence 202603 taxed in 202604 is listed.
    CommandText(std::string("select F.* from ") + kTable +
                    " F where F.BDCODEMP = ? and F.BDCODCOL = ? and F.BDREFIRFIR = ? order by F.BDDATAFIR, F.BDCODFIR",
                CommandMode::Open, {codEmp, codCol, competencia});
    return !IsEmpty();
}

}  // namespace pm

namespace pm {

void TFichaIRRFMGR::Select_Consulta(int codEmp, int codCol) {
    Select(Filter().Where("BDCODEMP", codEmp).Where("BDCODCOL", codCol), {"BDCODFIR"});
}

}  // namespace pm
