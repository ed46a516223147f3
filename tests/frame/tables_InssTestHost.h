/*
 * Gives the INSS screen tests their database, screen registrations and permissions, plus helpers
 * that read back what a screen stored. The constructor prepares the class registry and the rights,
 * so a test can open a screen straight away. The query helpers go to the tables and the audit log
 * directly, which lets a test compare stored rows with what the form shows. Rows come back as flat
 * strings, so one matcher can check a whole table in order.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "frame/tables/TableUnits.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "support/DbScreenTest.h"
#include "platform/db/DbRows.h"

namespace pm::test {

// The INSS screens registered as the package registers them, on a database with the shipped
// tables (table 1 "INSS EMPREGADOS", principal, with the competences 01/2025 and 01/2026).
class InssTablesTest : public DbScreenTest {
protected:
    static constexpr const char* kOferta = "Deseja buscar automaticamente os dados do site da ^VEK?";
    // Taken from the platform constant, so an expectation follows the message when its wording
    // changes there.
    static constexpr const char* kSemImportacao = TPackages_Padrao_VEK::kFuncaoIndisponivel;
    static constexpr const char* kFiltro =
        "Tabela AUXILIAR.TXT|AUXILIAR.TXT|Arquivos de texto (*.txt)|*.txt|Todos os arquivos (*.*)|*.*";

    // Runs before SetUp and the test body, so a derived fixture may override SetUp without losing
    // the registrations or the grants.
    InssTablesTest() : DbScreenTest(TestDatabase::Content::Seeded) {
        for (const TPackageUnit& unit : InssTableUnits()) classes.RegisterUnit(unit);
        Grant("TfrCadTabInss", TPermissoes::Todas());
        Grant("TfrCadTabInssDados", TPermissoes::Todas());
    }

    int Conta(const char* sql, const DbParams& params = {}) { return db.QueryValue(sql, params).AsInt32(); }
    int Faixas(int codigo, int competencia) {
        return Conta("select count(*) from KPXF_TABELAS_TINSSFAIXAS where BDCODINSS = ? and BDREFINSS = ?", {codigo, competencia});
    }
    int Competencias(int codigo) { return Conta("select count(*) from KPXF_TABELAS_TINSSDADOS where BDCODINSS = ?", {codigo}); }
    // "competence/order limit rate" of the bands of a table, in key order.
    std::vector<std::string> FaixasDe(int codigo) {
        // The values are copied into strings before the transaction object leaves scope, so the
        // result does not depend on it.
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        DbRows rows = t.Query("select * from KPXF_TABELAS_TINSSFAIXAS where BDCODINSS = ? order by BDREFINSS, BDORDEM", {codigo});
        std::vector<std::string> out;
        for (size_t i = 0; i < rows.rows.size(); ++i)
            out.push_back(rows.At(i, "BDREFINSS").AsString() + "/" + rows.At(i, "BDORDEM").AsString() + " " +
                          rows.At(i, "BDFAIXAINSS").AsString() + " " + rows.At(i, "BDALIQINSS").AsString());
        return out;
    }
    // "kind table main-data | text" of every audit entry, oldest first.
    std::vector<std::string> Log() {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        // Ordering by the log code makes back() the newest entry.
        DbRows rows = t.Query("select BDTIPOACAO, BDTABELA, BDDADOSPRINCIPAIS, BDTEXTO from TLOG_EVENTOS order by BDCODLOG");
        std::vector<std::string> out;
        for (size_t i = 0; i < rows.rows.size(); ++i)
            out.push_back(rows.At(i, "BDTIPOACAO").AsString() + " " + rows.At(i, "BDTABELA").AsString() + " " +
                          rows.At(i, "BDDADOSPRINCIPAIS").AsString() + " | " + rows.At(i, "BDTEXTO").AsString());
        return out;
    }
    static std::vector<std::string> Linha(FormDriver& d, const char* grid, int row) {
        auto& g = d.Get<TStringGrid>(grid);
        std::vector<std::string> textos;
        // Cells takes the column first; the row stays fixed while the columns run from left to
        // right.
        for (int col = 0; col < g.ColCount(); ++col) textos.push_back(g.Cells(col, row));
        return textos;
    }
    static std::string Fixture(const char* nome) {
        // getenv returns null when the variable is unset; the path then starts at the working
        // directory, so "a.txt" becomes "./tests/fixtures/inss/a.txt".
        const char* fonte = std::getenv("PM_SOURCE_DIR");
        return (std::filesystem::path(fonte != nullptr ? fonte : ".") / "tests/fixtures/inss" / nome).string();
    }
};

}  // namespace pm::test
