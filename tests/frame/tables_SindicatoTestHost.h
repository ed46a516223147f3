#pragma once
#include <string>
#include <vector>

#include "frame/tables/TableUnits.h"
#include "platform/screens/staff/StaffModuleClasses.h"
#include "support/DbScreenTest.h"

namespace pm::test {

// The patronal union screens registered as the package registers them, with the suite's consults
// of cities and banks, on a migrated database with two cities, a bank and its branch.
class SindicatoTablesTest : public DbScreenTest {
protected:
    SindicatoTablesTest() {
        for (const TPackageUnit& unit : SindicatoTableUnits()) classes.RegisterUnit(unit);
        for (const TPackageUnit& unit : StaffCompanyUnits()) classes.RegisterUnit(unit);
        db.Insert("TUF", {{"BDCODUF", 35}, {"BDSIGLAUF", "SP"}, {"BDDESCUF", "São Paulo"}});
        db.Insert("TUF", {{"BDCODUF", 33}, {"BDSIGLAUF", "RJ"}, {"BDDESCUF", "Rio de Janeiro"}});
        db.Insert("TCIDADE", {{"BDCODCID", 10}, {"BDNOMCID", "São Paulo"}, {"BDCODUF", 35}, {"BDCODIBGE", 3550308}, {"BDDDDCID", 11}});
        db.Insert("TCIDADE",
                  {{"BDCODCID", 20}, {"BDNOMCID", "Rio de Janeiro"}, {"BDCODUF", 33}, {"BDCODIBGE", 3304557}, {"BDDDDCID", 21}});
        db.Insert("TBANCOS", {{"BDCODBAN", 341}, {"BDNOMBAN", "Itaú Unibanco S.A."}});
        db.Insert("TBANCOS_AG", {{"BDCODBAN", 341}, {"BDCODAG", 1234}, {"BDNOMAG", "Centro"}});
    }
    void Empresa(int codigo, const std::string& nome) {
        db.Insert("TEMPRESAS", {{"BDCODEMP", codigo}});
        db.Insert("TEMPRESAS_REF", {{"BDCODEMP", codigo}, {"BDREFEMP", 202001}, {"BDNOMEMP", nome}});
    }
    void Grcs(int empresa, int competencia, int sindicato) {
        db.Insert("KPXF_BASE_TEMPGRCS", {{"BDCODEMP", empresa}, {"BDREFEMP", competencia}, {"BDCODSINPAT", sindicato}});
    }
    void Sindicato(int codigo, const std::string& nome, int dataBase = 4, bool inativo = false) {
        db.Insert("KPXF_BASE_TSINDPAT", {{"BDCODSINPAT", codigo},
                                         {"BDDESCSINPAT", nome},
                                         {"BDAPELIDOSINPAT", "Sind " + std::to_string(codigo)},
                                         {"BDCODCID", 10},
                                         {"BDDDDSINPAT", 11},
                                         {"BDDDDFAXSINPAT", 11},
                                         {"BDDDDCELULARSINDPAT", 99},
                                         {"BDDATABASESINPAT", dataBase},
                                         {"BDINATIVO", inativo ? "TRUE" : "FALSE"}});
    }
    std::string Texto(const char* sql, const DbParams& params = {}) {
        const DbValue v = db.QueryValue(sql, params);
        return v.IsNull() ? std::string() : v.AsString();
    }
    static std::vector<std::string> Linha(FormDriver& d, const char* grid, int row) {
        auto& g = d.Get<TStringGrid>(grid);
        std::vector<std::string> textos;
        for (int col = 0; col < g.ColCount(); ++col) textos.push_back(g.Cells(col, row));
        return textos;
    }
};

}  // namespace pm::test
