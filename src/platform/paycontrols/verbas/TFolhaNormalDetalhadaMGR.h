#pragma once
#include <memory>

#include "platform/dao/TDAOFactory.h"
#include "platform/db/DbRows.h"
#include "platform/staff/employees/TSituacaoFuncionario.h"

namespace pm {

// The complementary payrolls paid together with a normal payroll (KPXF_EMP_TFOLHACOMP whose
// BDREFVINCFN is that payroll's competence), for the detail report: the employees (the cursor's
// rows), each one's complements (FCDSDet) and their earnings (FCDSProv) and deductions (FCDSDesc).
class TFolhaNormalDetalhadaMGR : public TDAOFactory {
public:
    TFolhaNormalDetalhadaMGR(DbContext& db, TComponent* owner, bool cad) : TDAOFactory(db, owner, cad, "KPXF_EMP_TFOLHACOMP") {}
    static std::unique_ptr<TFolhaNormalDetalhadaMGR> CreateMgr(DbContext& db, TComponent* owner, bool cad = false) {
        return std::make_unique<TFolhaNormalDetalhadaMGR>(db, owner, cad);
    }

    // The conditions come with their bound codes over "FC.BDCODEMP", "FC.BDCODCOL",
    // "CC.BDCODTPCC", "COLVINC.BDCODSINTRAB", "COLCONVINC.BDCODCLA" and "VD.BDCODTFUC"; a competence
    // of 0 finds nothing. Order 1: by name. True when some complement was found.
    bool GetRelatorioDetalhadoFolhaComp(const SqlCommand& empresas, const SqlCommand& colaboradores, int competencia, int ordem,
                                        TSituacaoFuncionario situacao, const SqlCommand& centros, const SqlCommand& sindicatos,
                                        const SqlCommand& classes, const SqlCommand& funcoes);

    DbRows FCDSDet, FCDSProv, FCDSDesc;
};

}  // namespace pm
