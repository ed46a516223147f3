#pragma once
#include <string>
#include <vector>

#include "frame/tables/TableUnits.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"
#include "support/DbScreenTest.h"
#include "platform/db/DbRows.h"

namespace pm::test {

// The IR screens on a database with the shipped tables (IR table 1, its 2025 competences and the
// 2026 reduction), their classes registered as the package registers them, and Ana with every
// right on the IR screens.
class IrTablesTest : public DbScreenTest {
protected:
    IrTablesTest() : DbScreenTest(TestDatabase::Content::Seeded) {
        for (const TPackageUnit& unit : IrTableUnits()) classes.RegisterUnit(unit);
        for (const char* tela : {"TfrCadTabIr", "TfrCadTabIrrfDados", "TfrCadTabIrFaixas", "TfrCadTabIrrfReducao",
                                 "TfrCadTabIrReducaoFaixas"})
            Grant(tela, kTodas);
    }

    static constexpr TPermissoes kTodas{TPrivilegio::Inclusao, TPrivilegio::Alteracao, TPrivilegio::Exclusao,
                                        TPrivilegio::Consulta};

    int Conta(const std::string& sql, const DbParams& params = {}) { return db.QueryValue(sql, params).AsInt32(); }
    // The code of a competence row of IR table 1 (kind 0 unless given).
    int Coddir(int referencia, int tipo = 0) {
        return Conta("select BDCODDIR from KPXF_TABELAS_TIRDADOS where BDCODIR = 1 and BDREFIR = ? and BDTIPOCALCFIR = ?",
                     {referencia, tipo});
    }
    int Codirred(int referencia) {
        return Conta("select BDCODIRRED from KPXF_TABELAS_TIRREDUCAO where BDCODIR = 1 and BDREFIR = ?", {referencia});
    }
    // The texts of the rows shown in a grid, cells joined by " | ".
    static std::vector<std::string> Linhas(FormDriver& d, const char* grid) {
        auto& g = d.Get<TGrid_Padrao_VEK>(grid);
        std::vector<std::string> linhas;
        for (int row = 1; row <= g.LinhasExibidas(); ++row) {
            std::string linha;
            for (int col = 0; col < g.ColCount(); ++col) linha += (col ? " | " : "") + g.Cells(col, row);
            linhas.push_back(linha);
        }
        return linhas;
    }
    static std::vector<std::string> Titulos(FormDriver& d, const char* grid) {
        auto& g = d.Get<TGrid_Padrao_VEK>(grid);
        std::vector<std::string> titulos;
        for (int col = 0; col < g.ColCount(); ++col) titulos.push_back(g.Cells(col, 0));
        return titulos;
    }
    // Audit entries: kind, table, main data and text.
    std::vector<std::string> Log() {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        DbRows rows = t.Query("select BDTIPOACAO, BDTABELA, BDDADOSPRINCIPAIS, BDTEXTO from TLOG_EVENTOS order by BDCODLOG");
        std::vector<std::string> out;
        for (size_t i = 0; i < rows.rows.size(); ++i)
            out.push_back(rows.At(i, "BDTIPOACAO").AsString() + " " + rows.At(i, "BDTABELA").AsString() + " " +
                          rows.At(i, "BDDADOSPRINCIPAIS").AsString() + " | " + rows.At(i, "BDTEXTO").AsString());
        return out;
    }
};

}  // namespace pm::test
