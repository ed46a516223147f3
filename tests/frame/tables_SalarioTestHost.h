#pragma once
#include <string>
#include <vector>

#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "frame/tables/TableUnits.h"
#include "platform/db/DbContext.h"
#include "support/DbScreenTest.h"
#include "tables_ImportacaoTeste.h"

namespace pm::test {

// The minimum-wage and salário-família screens registered as the package registers them, on a
// database with the shipped tables (2025 and 2026).
class SalarioTablesTest : public DbScreenTest {
protected:
    static constexpr const char* kOferta = "Deseja buscar automaticamente os dados do site da ^VEK?";
    // Taken from the package's own constant, so the expected text follows it.
    static constexpr const char* kSemImportacao = TPackages_Padrao_VEK::kFuncaoIndisponivel;

    SalarioTablesTest() : DbScreenTest(TestDatabase::Content::Seeded) {
        for (const TPackageUnit& unit : SalarioTableUnits()) classes.RegisterUnit(unit);
    }
    int Conta(const char* sql, const DbParams& params = {}) { return db.QueryValue(sql, params).AsInt32(); }
    static std::vector<std::string> Linha(FormDriver& d, const char* grid, int row) {
        auto& g = d.Get<TStringGrid>(grid);
        std::vector<std::string> textos;
        for (int col = 0; col < g.ColCount(); ++col) textos.push_back(g.Cells(col, row));
        return textos;
    }
    // Left out of the constructor so that a test can first see the screens without the import.
    void RegistraImportacao() {
        // The qualifier is needed: this member hides the namespace function of the same name.
        test::RegistraImportacao(classes);
        Grant("TfrProcessoImportacaoTabelas", TPermissoes::Todas());
    }
};

}  // namespace pm::test
