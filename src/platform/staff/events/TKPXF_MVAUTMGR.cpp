/*
 * Finds the automations that apply to a person, reached by CPF, by contract, by third party or by
 * company. The lookups bring the CPF to the table's masked form before comparing, because BDCPF is
 * matched as plain text. The Select methods leave their rows open in the manager itself, where the
 * getters read them, so a later Select replaces the earlier result. Side lookups use a TSQLMGR of
 * their own and leave those rows alone.
 */
#include "platform/staff/events/TKPXF_MVAUTMGR.h"

#include "platform/core/CpfCnpj.h"
#include "platform/core/Texts.h"
#include "platform/dao/TSQLMGR.h"

namespace pm {

namespace {

// Overlap of the row's period with the range (?, ?) given as final, final, initial.
constexpr const char* kSobrepoe = " and (? = 0 or M.BDREFINI <= ?) and (coalesce(M.BDREFFIM, 0) = 0 or M.BDREFFIM >= ?)";

}  // namespace

// Only exactly 11 digits are masked: 12345678901 becomes 123.456.789-01. A value of another
// length, or with letters, comes back trimmed, so it matches only rows stored that same way.
std::string TKPXF_MVAUTMGR::CpfMascarado(std::string_view cpf) {
    const std::string digitos = StripDocumentMask(cpf);
    if (digitos.empty()) return kCpfVazio;
    if (digitos.size() == 11 && digitos.find_first_not_of("0123456789") == std::string::npos) return MaskCpf(digitos);
    return std::string(Trim(cpf));
}

// The column text is repeated several times in the result, so it must not contain a bound
// parameter. A null column falls to the else branch and stays null, which joins with nothing.
std::string TKPXF_MVAUTMGR::CpfMascaradoSql(const std::string& coluna) {
    const std::string d = "trim(replace(replace(replace(" + coluna + ", '.', ''), '-', ''), ' ', ''))";
    return "(case when char_length(" + d + ") = 11 then substring(" + d + " from 1 for 3) || '.' || substring(" + d +
           " from 4 for 3) || '.' || substring(" + d + " from 7 for 3) || '-' || substring(" + d +
           " from 10 for 2) else trim(" + coluna + ") end)";
}

bool TKPXF_MVAUTMGR::Select_CPF(const std::string& cpf, int refIni, int refFim) {
    // The final competence is bound twice, first for the zero test and then for the comparison.
    // For 202401 to 202403, a row starting in 202403 is taken and one ending in 202312 is not.
    CommandText(std::string("select M.* from ") + kTable + " M where M.BDCPF = ?" + kSobrepoe + " order by M.BDREFINI",
                CommandMode::Open, {CpfMascarado(cpf), refFim, refFim, refIni});
    return !IsEmpty();
}

void TKPXF_MVAUTMGR::Select_Consulta(const std::string& cpf) {
    if (StripDocumentMask(cpf).empty())
        CommandText(std::string("select M.* from ") + kTable + " M order by M.BDCPF, M.BDCODMVAUT", CommandMode::Open);
    else
        CommandText(std::string("select M.* from ") + kTable + " M where M.BDCPF = ? order by M.BDCODMVAUT",
                    CommandMode::Open, {CpfMascarado(cpf)});
}

void TKPXF_MVAUTMGR::Select_Ref(int referencia) {
    CommandText(std::string("select M.* from ") + kTable +
                    " M where M.BDREFINI <= ? and (coalesce(M.BDREFFIM, 0) = 0 or M.BDREFFIM >= ?)"
                    " order by M.BDCPF, M.BDCODMVAUT",
                CommandMode::Open, {referencia, referencia});
}

std::string TKPXF_MVAUTMGR::CpfDoContrato(int codEmp, int codCol) const {
    auto sql = TSQLMGR::CreateMgr(Db());
    sql->CommandText("select BDCPFCOL from KPX_EMP_TCOLCON where BDCODEMP = ? and BDCODCOL = ?", CommandMode::Open,
                     {codEmp, codCol});
    // A missing contract and a null CPF both give an empty string, which the caller treats as no
    // CPF.
    return sql->IsEmpty() || sql->FN("BDCPFCOL").IsNull() ? std::string() : sql->FN("BDCPFCOL").AsString();
}

bool TKPXF_MVAUTMGR::Select_ColCon(int codEmp, int codCol, int refIni, int refFim) {
    const std::string cpf = CpfDoContrato(codEmp, codCol);
    if (StripDocumentMask(cpf).empty()) {
        // Opens a result with the table's columns and no rows, so the getters don't see an earlier
        // selection. Searching on would look for the blank mask kCpfVazio.
        CommandText(std::string("select first 0 M.* from ") + kTable + " M", CommandMode::Open);
        return false;
    }
    CommandText(std::string("select M.* from ") + kTable + " M where M.BDCPF = ?" + kSobrepoe + " order by M.BDREFINI desc",
                CommandMode::Open, {CpfMascarado(cpf), refFim, refFim, refIni});
    return !IsEmpty();
}

bool TKPXF_MVAUTMGR::Select_Terc(int codTer, int refIni, int refFim) {
    auto sql = TSQLMGR::CreateMgr(Db());
    sql->CommandText("select BDCPFCNPJTER from TTERCEIROS where BDCODTER = ?", CommandMode::Open, {codTer});
    const std::string cpf = sql->IsEmpty() || sql->FN("BDCPFCNPJTER").IsNull() ? std::string() : sql->FN("BDCPFCNPJTER").AsString();
    // The column holds a CPF or a CNPJ; only an 11-character document can own automations here.
    if (StripDocumentMask(cpf).size() != 11) {
        CommandText(std::string("select first 0 M.* from ") + kTable + " M", CommandMode::Open);
        return false;
    }
    CommandText(std::string("select M.* from ") + kTable + " M where M.BDCPF = ?" + kSobrepoe +
                    " order by M.BDMODIFICADO desc, M.BDREFINI desc",
                CommandMode::Open, {CpfMascarado(cpf), refFim, refFim, refIni});
    return !IsEmpty();
}

void TKPXF_MVAUTMGR::Select_Empresa(int codEmp, int referencia) {
    // The mask is applied to the contract's column, so contracts sharing a CPF each get its rows.
    CommandText(std::string("select C.BDCODCOL, M.* from KPX_EMP_TCOLCON C join ") + kTable + " M on M.BDCPF = " +
                    CpfMascaradoSql("C.BDCPFCOL") +
                    " where C.BDCODEMP = ? and M.BDREFINI <= ? and (coalesce(M.BDREFFIM, 0) = 0 or M.BDREFFIM >= ?)"
                    " order by C.BDCODCOL, M.BDREFINI desc",
                CommandMode::Open, {codEmp, referencia, referencia});
}

int TKPXF_MVAUTMGR::ProximoCodigo(const std::string& cpf) const {
    auto sql = TSQLMGR::CreateMgr(Db());
    // An aggregate without grouping returns one row even when nothing matches, so no empty check
    // is needed: the first code is 1, and after 1, 2 and 5 comes 6.
    sql->CommandText(std::string("select coalesce(max(BDCODMVAUT), 0) + 1 as BDPROXIMO from ") + kTable + " where BDCPF = ?",
                     CommandMode::Open, {CpfMascarado(cpf)});
    return sql->FN("BDPROXIMO").AsInteger();
}

}  // namespace pm
