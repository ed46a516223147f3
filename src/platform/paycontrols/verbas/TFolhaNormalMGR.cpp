#include "platform/paycontrols/verbas/TFolhaNormalMGR.h"

#include <string>
#include <vector>

#include "platform/db/Transaction.h"

namespace pm {

Filter TFolhaNormalMGR::Chave(int codEmp, int codCol, int refFN) const {
    return Filter().Where("BDCODEMP", codEmp).Where("BDCODCOL", codCol).Where("BDREFFN", refFN);
}

bool TFolhaNormalMGR::TemFolhaNoMes(int codEmp, int codCol, int refFN) { return Select_Calc(codEmp, codCol, refFN); }

bool TFolhaNormalMGR::IsFolhaAutomaticaNoMes(int codEmp, int codCol, int refFN) {
    return Select_Calc(codEmp, codCol, refFN) && GetFOLHAAUTOMATICA_Bool();
}

bool TFolhaNormalMGR::Select_Calc(int codEmp, int codCol, int refFN) {
    Select(Chave(codEmp, codCol, refFN));
    return !IsEmpty();
}

void TFolhaNormalMGR::Select_Empresa(int codEmp, int refFN) {
    Select(Filter().Where("BDCODEMP", codEmp).Where("BDREFFN", refFN), {"BDCODCOL"});
}

void TFolhaNormalMGR::Select_Colaborador(int codEmp, int codCol) {
    CommandText(std::string("select A.* from ") + kTable + " A where A.BDCODEMP = ? and A.BDCODCOL = ? order by A.BDREFFN desc",
                CommandMode::Open, {codEmp, codCol});
}

namespace {

// Detail lines, verbas, header: the order the foreign keys allow.
std::vector<SqlCommand> Exclusao(int codEmp, int codCol, int refFN) {
    const DbParams key{codEmp, codCol, refFN};
    const std::string where = " where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ?";
    return {
        {"delete from KPXF_EMP_TVERBAFN_DET" + where, key},
        {"delete from KPXF_EMP_TVERBAFN" + where, key},
        {std::string("delete from ") + TFolhaNormalMGR::kTable + where, key},
    };
}

}  // namespace

bool TFolhaNormalMGR::ExcluiCalc(int codEmp, int codCol, int refFN) {
    if (!Select_Calc(codEmp, codCol, refFN)) return false;
    Executa_Script(Exclusao(codEmp, codCol, refFN));
    Close();
    return true;
}

bool TFolhaNormalMGR::ExcluiCalc(Transaction& transacao, int codEmp, int codCol, int refFN) {
    uint64_t cabecalhos = 0;
    for (const SqlCommand& comando : Exclusao(codEmp, codCol, refFN)) cabecalhos = transacao.Execute(comando.sql, comando.params);
    return cabecalhos > 0;
}

}  // namespace pm
