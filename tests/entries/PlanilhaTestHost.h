#pragma once
#include <string>

#include "entries/PlanilhaUnits.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo_Fixture.h"
#include "platform/staff/employees/TEmployeeWriter.h"
#include "support/DbScreenTest.h"

namespace pm::test {

// The worksheets registered as the package registers them, on a database with the shipped pay
// items and company 1 "Alfa Comércio Ltda" whose employees 11, 12 and 13 came in 2020, 14 on
// 10/03/2026 and 15 on 02/04/2026; company 2 "Beta Serviços Gerais" has employee 16, terminated
// on 02/03/2026. Ana may run every worksheet.
class PlanilhaTest : public DbScreenTest {
protected:
    static constexpr const char* kNormal = "TfrProcessoPlanilhaLancamentos";
    static constexpr const char* kFA = "TfrProcessoPlanilhaLancamentosFA";
    static constexpr const char* kAdSal = "TfrProcessoPlanilhaLancamentosAdSal";
    static constexpr const char* kSucesso = "Processo realizado com sucesso!";
    static constexpr int kHorasExtras50 = 40;

    PlanilhaTest() : DbScreenTest(TestDatabase::Content::Seeded) {
        for (const TPackageUnit& unit : PlanilhaUnits()) classes.RegisterUnit(unit);
        for (const char* tela : {kNormal, kFA, kAdSal}) Grant(tela, TPermissoes::Todas());
        const char* empresas[] = {"Alfa Comércio Ltda", "Beta Serviços Gerais"};
        for (int e = 1; e <= 2; ++e) {
            db.Insert("TEMPRESAS", {{"BDCODEMP", e}});
            db.Insert("TEMPRESAS_REF", {{"BDCODEMP", e}, {"BDREFEMP", 202001}, {"BDNOMEMP", empresas[e - 1]}});
        }
        Colaborador(1, 11, "Ana Souza", TDateTime_VEK::FromYmd(2020, 2, 3));
        Colaborador(1, 12, "Bruno Lima", TDateTime_VEK::FromYmd(2020, 2, 3));
        Colaborador(1, 13, "Carla Dias", TDateTime_VEK::FromYmd(2021, 6, 1));
        Colaborador(1, 14, "Diego Rocha", TDateTime_VEK::FromYmd(2026, 3, 10));
        Colaborador(1, 15, "Elisa Prado", TDateTime_VEK::FromYmd(2026, 4, 2));
        Colaborador(2, 16, "Fábio Nunes", TDateTime_VEK::FromYmd(2019, 1, 7));
        db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 2},
                                        {"BDCODCOL", 16},
                                        {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2026, 3, 2)},
                                        {"BDREFRESCISAO", 202603}});
    }

    TColaboradorContrato Colaborador(int empresa, int codigo, const char* nome, TDateTime_VEK admissao,
                                     const char* salario = "2200,00", int categoria = 101) {
        TColaboradorContrato c;
        c.empresa = empresa;
        c.codigo = codigo;
        c.nome = nome;
        c.cpf = FolhaNormalFixture::Cpf(empresa * 100 + codigo);
        c.admissao = admissao;
        c.salario = Currency::Parse(salario);
        c.categoriaESocial = categoria;
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TEmployeeWriter(t).Write(c, TReferencia_VEK(202001));
        t.Commit();
        return c;
    }

    // A stored row of the normal worksheet, as a run of an earlier day left it.
    void Armazena(int colaborador, const char* referencia, const char* valor = "0", int dia = 5, int origem = 7) {
        db.Insert("KPXF_EMP_TPLANLANC", {{"BDCODEMP", 1},
                                          {"BDCODCOL", colaborador},
                                          {"BDCODVER", kHorasExtras50},
                                          {"BDDATALANC", TDateTime_VEK::FromYmd(2026, 3, dia)},
                                          {"BDCOMPLANC", 202603},
                                          {"BDREFLANC", Currency::Parse(referencia)},
                                          {"BDVALLANC", Currency::Parse(valor)},
                                          {"BDORIGEMLANC", origem},
                                          {"BDCODTIPO", 1}});
    }

    TForm& Abre(const std::string& classe, TComponent* owner = nullptr) {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance(classe, owner != nullptr ? owner : app.get()));
        if (form == nullptr) throw Error(classe + " não abriu");
        form->Show();
        return *form;
    }

    // What the run leaves for an employee: "dd/mm/yyyy ref valor", "" when he has no row.
    std::string Linha(int colaborador, const char* tabela = "KPXF_EMP_TPLANLANC", const char* data = "BDDATALANC",
                      const char* ref = "BDREFLANC", const char* valor = "BDVALLANC") {
        const std::string sql = std::string("select list(lpad(extract(day from ") + data + "), 2, '0') || '/' || "
                                "lpad(extract(month from " + data + "), 2, '0') || ' ' || " + ref + " || ' ' || " +
                                valor + ", '|') from " + tabela + " where BDCODCOL = ?";
        return db.QueryValue(sql, {colaborador}).AsString();
    }

    std::string Log(int empresa) {
        return db.QueryValue("select list(BDTEXTO, '|') from TLOG_EVENTOS where BDCODEMP = ?", {empresa}).AsString();
    }

    static std::string Pergunta(int colaborador, const std::string& nome, const std::string& quantias,
                                const char* origem = "\na partir da planilha de lançamentos") {
        return "O colaborador " + std::to_string(colaborador) + " - " + nome + "\nda empresa 1 - Alfa Comércio Ltda\n" +
               "já possui a verba 40 - Horas extras 50% lançada no dia 05/03/2026 " + quantias + origem +
               "\n\nO que fazer?";
    }

    static constexpr const char* kAdmitidoDepois =
        "Empresa: 1, Colaborador: 15 - Elisa Prado. Admitido em 02/04/2026, depois da data do lançamento: nada foi "
        "lançado.";
};

}  // namespace pm::test
