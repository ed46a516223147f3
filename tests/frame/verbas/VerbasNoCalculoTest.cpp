// The standing verbas typed on the screens reach the month's payroll: a union's verba sim is paid
// and a verba the company says não to is left out, though the union gives it.
#include <gtest/gtest.h>

#include "VerbasTestHost.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/TCalculo_FolhaNormal.h"
#include "platform/paycontrols/calculo_Fixture.h"
#include "platform/staff/employees/TEmployeeWriter.h"

namespace pm::test {
namespace {

// Goes the whole way from typing to payment: an employee is written, two screens store the
// standing rows, and the payroll of company 3 is calculated from them.
TEST_F(VerbasTest, TheMonthsPayrollPaysTheUnionsVerbaSimAndLeavesOutTheCompanysVerbaNao) {
    TColaboradorContrato colaborador = FolhaNormalFixture::Colaborador(20, "3000,00");
    // Company 3 and union 5 are the link between the two screens: the employee receives what the
    // union gives and loses what the company refuses.
    colaborador.empresa = 3;
    colaborador.sindicato = 5;
    {
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TEmployeeWriter(t).Write(colaborador, TReferencia_VEK(202001));
        t.Commit();
    }
    constexpr int kAdicional = 20, kComissoes = 10;
    {
        FormDriver d(Abre("TfrLancaVerbasSimSind"));
        // Both pay items are given by the union, so the commissions would be paid as 150 if the
        // company's row did not stop them.
        for (const auto& [verba, valor] : {std::pair{kAdicional, "SALARIO * 0,1"}, std::pair{kComissoes, "150"}}) {
            d.Fill("edCodSinTrab", "5").Fill("edCodVer", std::to_string(verba));
            d.Fill("edDiaInicial", "1").Fill("edMesInicial", "1").Fill("edAnoInicial", "2026");
            d.Fill("edFormulaReferencia", "0").Fill("edFormulaValor", valor);
            d.Key('S', ssCtrl);
        }
        d.Close();
    }
    {
        FormDriver d(Abre("TfrLancaVerbasNaoEmp"));
        d.Fill("edCODEMP", "3").Fill("edCodVer", std::to_string(kComissoes));
        d.Fill("edDiaInicial", "1").Fill("edMesInicial", "1").Fill("edAnoInicial", "2026");
        d.Key('S', ssCtrl);
        d.Close();
    }
    // Checks that the screens really stored their rows; otherwise an unpaid commission could just
    // mean that nothing was typed in.
    ASSERT_EQ(Conta("select count(*) from KPXF_BASE_TVSSIND where BDCODSINTRAB = 5"), 2);
    ASSERT_EQ(Conta("select count(*) from KPXF_EMP_TVNEMP where BDCODEMP = 3"), 1);

    EXPECT_TRUE(CalculaFolhaNormal(db, 3, 20).empty());
    auto verba = [&](int codigo) { return VerbaCalculada(db, 3, 20, codigo); };
    // The formula SALARIO * 0,1 on a salary of 3.000,00 gives 300,00.
    EXPECT_EQ(verba(kAdicional), M("300,00")) << "the union's verba sim, 10 % of 3.000,00";
    EXPECT_EQ(verba(kComissoes), Currency()) << "the company's verba não leaves it out";
}

}  // namespace
}  // namespace pm::test
