#pragma once

namespace pm {

class DbContext;

// The stored calculations a record sheet asks after: whether the employee has one of that kind in
// a competence (YYYYMM).
enum class TCalculoArmazenado {
    FolhaNormal,         // KPXF_EMP_TFOLHANORMAL
    FolhaNormalTodos,    // the normal payroll or any call of the intermittent payroll
    Adiantamento13,      // KPXF_EMP_TA13SAL
    Salario13,           // KPXF_EMP_T13SAL
    Complemento13,       // KPXF_EMP_TC13SAL, in the competence it is paid
    FolhaComplementar,   // KPXF_EMP_TFOLHACOMP, of the competence it complements
    FolhaComplementarInt,  // KPXF_EMP_TFOLHACOMPINT, of the competence it complements
};

bool ExisteCalculoNaCompetencia(DbContext& db, TCalculoArmazenado tipo, int codEmp, int codCol, int competencia,
                                int contrato = -1);

}  // namespace pm
