#pragma once
#include <string>
#include <vector>

#include "frame/verbas/TDescritorVerbas.h"
#include "frame/verbas/VerbasUnits.h"
#include "platform/db/DbContext.h"
#include "support/DbScreenTest.h"

namespace pm::test {

// The standing-verba screens registered as the package registers them, on a database with the
// shipped pay items and of each entity two: companies 1 to 3, employee 10 of companies 1 and 2,
// unions 5 and 6, cost centres 1001 and 1002 of plan 2, functions 7 and 8 of plan 3, the shipped
// termination preparations, and the self-employed contributor 200. Ana may do everything on every screen of the family.
class VerbasTest : public DbScreenTest {
protected:
    static constexpr const char* kConfirmaExclusao = "Confirma a exclusão do registro?";

    VerbasTest() : DbScreenTest(TestDatabase::Content::Seeded) {
        for (const TPackageUnit& unit : VerbasUnits()) classes.RegisterUnit(unit);
        for (const TDescritorVerbas& d : DescritoresVerbas()) Grant(d.tela, TPermissoes::Todas());
        const char* empresas[] = {"Alfa Comércio Ltda", "Beta Serviços Gerais", "Gama Indústria"};
        for (int e = 1; e <= 3; ++e) {
            db.Insert("TEMPRESAS", {{"BDCODEMP", e}});
            db.Insert("TEMPRESAS_REF", {{"BDCODEMP", e}, {"BDREFEMP", 202001}, {"BDNOMEMP", empresas[e - 1]}});
        }
        db.Insert("KPX_EMP_TCOLCON", {{"BDCODEMP", 1}, {"BDCODCOL", 10}, {"BDCONTRCOL", 0}});
        db.Insert("KPX_EMP_TCOLCON_CAD",
                  {{"BDCODEMP", 1}, {"BDCODCOL", 10}, {"BDREFCOL", 202001}, {"BDNOMCOL", "Maria da Silva"}});
        db.Insert("KPX_EMP_TCOLCON", {{"BDCODEMP", 2}, {"BDCODCOL", 10}, {"BDCONTRCOL", 0}});
        db.Insert("KPX_EMP_TCOLCON_CAD",
                  {{"BDCODEMP", 2}, {"BDCODCOL", 10}, {"BDREFCOL", 202001}, {"BDNOMCOL", "José Souza"}});
        db.Insert("KPX_BASE_TSINDTRAB", {{"BDCODSINTRAB", 5}, {"BDDESCSINTRAB", "Sindicato dos Comerciários"}});
        db.Insert("KPX_BASE_TSINDTRAB", {{"BDCODSINTRAB", 6}, {"BDDESCSINTRAB", "Sindicato dos Metalúrgicos"}});
        db.Insert("TCENTROS", {{"BDCODCENTRO", 2}, {"BDNOME", "Plano geral"}});
        db.Insert("CENTROS_TPCC", {{"BDCODCENTRO", 2}, {"BDCODTPCC", 1001}, {"BDNOMCTA", "Administração"}});
        db.Insert("CENTROS_TPCC", {{"BDCODCENTRO", 2}, {"BDCODTPCC", 1002}, {"BDNOMCTA", "Vendas"}});
        db.Insert("KPX_BASE_TFUNCOES", {{"BDCODPLAFUC", 3}, {"BDNOMPLAFUC", "Funções da loja"}});
        db.Insert("KPX_FUNCOES_TFUC", {{"BDCODPLAFUC", 3}, {"BDCODTFUC", 7}, {"BDDESCTFUC", "Vendedor"}});
        db.Insert("KPX_FUNCOES_TFUC", {{"BDCODPLAFUC", 3}, {"BDCODTFUC", 8}, {"BDDESCTFUC", "Gerente"}});
        db.Insert("TTERCEIROS", {{"BDCODTER", 200}, {"BDNOMTER", "João Pereira"}});
    }

    // A registered screen opened as the host's menu opens it.
    TForm& Abre(const std::string& classe) {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance(classe, app.get()));
        if (form == nullptr) throw Error(classe + " não abriu");
        form->Show();
        return *form;
    }

    int Conta(const std::string& sql, const DbParams& params = {}) { return db.QueryValue(sql, params).AsInt32(); }

    static std::vector<std::string> Linha(FormDriver& d, const char* grid, int row) {
        auto& g = d.Get<TStringGrid>(grid);
        std::vector<std::string> textos;
        for (int col = 0; col < g.ColCount(); ++col) textos.push_back(g.Cells(col, row));
        return textos;
    }
};

}  // namespace pm::test
