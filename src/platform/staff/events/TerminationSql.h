#pragma once
#include <string>
#include <string_view>

namespace pm {

// SQL expressions over a termination row (KPX_EMP_TRESCISAO) under `alias`, shared by the
// managers that read terminations.

// Its month: BDREFRESCISAO, or the month of BDDATARESCISAO when the competence was not kept.
inline std::string TerminationMonthSql(std::string_view alias) {
    const std::string a(alias);
    return "coalesce(nullif(" + a + ".BDREFRESCISAO, 0), extract(year from " + a + ".BDDATARESCISAO) * 100 + " +
           "extract(month from " + a + ".BDDATARESCISAO))";
}

// The month its notice is projected to (BDREFPROJECAOAVISO or the month of BDPROJECAOAVISO); its
// own month without a projection.
inline std::string ProjectedNoticeMonthSql(std::string_view alias) {
    const std::string a(alias);
    return "coalesce(nullif(" + a + ".BDREFPROJECAOAVISO, 0), extract(year from " + a + ".BDPROJECAOAVISO) * 100 + " +
           "extract(month from " + a + ".BDPROJECAOAVISO), " + TerminationMonthSql(alias) + ")";
}

// The intermittent call it is paid with: the latest call started by the termination date.
inline std::string TerminationCallSql(std::string_view alias) {
    const std::string a(alias);
    return "(select first 1 CALL_.BDCODCONTTI from KPX_EMP_TINTERMITENTE CALL_ where CALL_.BDCODEMP = " + a +
           ".BDCODEMP and CALL_.BDCODCOL = " + a + ".BDCODCOL and CALL_.BDDATAINISERVTI <= " + a +
           ".BDDATARESCISAO order by CALL_.BDDATAINISERVTI desc, CALL_.BDCODCONTTI desc)";
}

}  // namespace pm
