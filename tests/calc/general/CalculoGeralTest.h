#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/general/CalculoGeralUnits.h"
#include "calc/general/TfrCalculoGeralFolhaNormal.h"
#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/TCalculo_FolhaNormal.h"
#include "platform/staff/demo/DemoData.h"
#include "platform/staff/employees/TEmployeeWriter.h"
#include "platform/paycontrols/calculo_Fixture.h"
#include "support/DbScreenTest.h"

namespace pm::test {

// The general normal payroll of 03/2026 on a database with the shipped tables; Ana may run it.
class CalculoGeralTest : public DbScreenTest {
protected:
    static constexpr int kCompetencia = 202603;

    CalculoGeralTest() : DbScreenTest(TestDatabase::Content::Seeded) {
        for (const TPackageUnit& unit : CalculoGeralUnits()) classes.RegisterUnit(unit);
        Grant("TfrCalculoGeralFolhaNormal", TPermissoes::Todas());
    }

    // The demo company of 40 employees (an admission, a termination and a leave among them).
    TDemoResumo Demo(int colaboradores = 40) {
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TDemoResumo resumo = GeraDadosDemonstracao(t, {colaboradores, TReferencia_VEK(kCompetencia)});
        t.Commit();
        return resumo;
    }

    // A company of monthly employees 1 .. n admitted long before the month (or on `admissao`), each
    // paid `salario`.
    void Empresa(int empresa, int colaboradores, const char* salario = "3000,00",
                 std::optional<TDateTime_VEK> admissao = std::nullopt) {
        EmpresaDeTeste(db, empresa, "Empresa " + std::to_string(empresa));
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TEmployeeWriter escritor(t);
        for (int codigo = 1; codigo <= colaboradores; ++codigo) {
            TColaboradorContrato c;
            c.empresa = empresa;
            c.codigo = codigo;
            c.nome = "Colaborador " + std::to_string(codigo);
            c.cpf = FolhaNormalFixture::Cpf(empresa * 1000 + codigo);
            c.admissao = admissao.value_or(TDateTime_VEK::FromYmd(2020, 2, 3));
            c.salario = Currency::Parse(salario);
            escritor.Write(c, admissao ? TReferencia_VEK::OfDate(*admissao) : TReferencia_VEK(202001));
        }
        t.Commit();
    }

    // The company's GPS register as the accruals and guides read it: RAT 2 % x FAP 1,0 and FPAS
    // 515/0115 (5,8 %).
    void Taxas(int empresa) {
        if (db.QueryValue("select count(*) from KPX_BASE_TFPAS_TERCEIROS where BDCODFPASTERC = 1").AsInt32() == 0)
            db.Insert("KPX_BASE_TFPAS_TERCEIROS", {{"BDCODFPASTERC", 1}, {"BDFPAS", 515}, {"BDCODTERC", "0115"},
                                                   {"BDALIQTERC", Currency::Parse("5,8")}});
        db.Insert("KPXF_BASE_TEMPGPS", {{"BDCODEMP", empresa}, {"BDREFEMP", 202001}, {"BDCODFPASTERC", 1},
                                        {"BDFAP", Currency::Parse("1,0")}, {"BDALIQRAT", Currency::Parse("2")}});
    }

    // The screen as the host's menu opens it.
    TfrCalculoGeralFolhaNormal& Abre() {
        auto* form = dynamic_cast<TfrCalculoGeralFolhaNormal*>(classes.CreateInstance("TfrCalculoGeralFolhaNormal", app.get()));
        if (form == nullptr) throw Error("TfrCalculoGeralFolhaNormal não abriu");
        form->Show();
        return *form;
    }

    // Company (empty: all) and competence typed as a person types them.
    static void Digita(FormDriver& d, const std::string& empresa, const char* competencia = "03/2026") {
        d.Fill("edCODEMP", empresa).Fill("edReferencia", competencia);
    }

    // Employee 2 of company 1 with an entry of verba 9999, which the register lacks: the engine
    // refuses his month. The run then shows its list of problems, whose item `corrige` (when given)
    // is opened to fix it.
    void VerbaNaoCadastrada(std::optional<size_t> corrige = std::nullopt) {
        db.Insert("KPXF_EMP_TPLANLANC", {{"BDCODEMP", 1}, {"BDCODCOL", 2}, {"BDCODVER", 9999},
                                         {"BDDATALANC", TDateTime_VEK::FromYmd(2026, 3, 10)}, {"BDCOMPLANC", kCompetencia},
                                         {"BDVALLANC", Currency::Parse("10")}});
        EsperaVerbaRecusada(corrige);
    }
    // The list of a run where the engine refused employee 2's month: a failed calculation, asked
    // nothing about.
    void EsperaVerbaRecusada(std::optional<size_t> corrige = std::nullopt) {
        dialogs.ExpectList({"Erro no cálculo da folha (A verba 9999 informada para o colaborador não está cadastrada). "
                            "Empresa: 00001. Colaborador: 000002 - Colaborador 2.",
                            "Cálculos não gravados (empresa/colaborador): 1/2."},
                           corrige);
    }
    static constexpr const char* kVerbaRecusada =
        "Colaborador 2 - Colaborador 2: A verba 9999 informada para o colaborador não está cadastrada.";

    // A posting lock of `recurso` for the company over March 2026; for `usuario` alone when given.
    void Bloqueia(int empresa, const char* recurso, int usuario = 0) {
        const int codigo = db.QueryValue("select coalesce(max(BDCODBLQ), 0) + 1 from TBLOQLAN").AsInt32();
        db.Insert("TBLOQLAN", {{"BDCODBLQ", codigo}, {"BDRECURSO", recurso}});
        db.Insert("TBLOQLAN_EMPRESA", {{"BDCODEMP", empresa}, {"BDCODBLQ", codigo}, {"BDCODBLE", 1},
                                       {"BDDATAINICIAL", TDateTime_VEK::FromYmd(2026, 3, 1)},
                                       {"BDDATAFINAL", TDateTime_VEK::FromYmd(2026, 3, 31)}});
        if (usuario != 0)
            db.Insert("TBLOQLAN_USUARIO", {{"BDCODEMP", empresa}, {"BDCODBLQ", codigo}, {"BDCODBLE", 1}, {"BDCODUSU", usuario}});
    }

    // The month calculated for the companies typed (empty: all), as a person runs it.
    void Calcula(const std::string& empresas) {
        TfrCalculoGeralFolhaNormal& tela = Abre();
        FormDriver d(tela);
        Digita(d, empresas);
        dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
        d.Click("spOK");
        dialogs.VerifyAllShown();
        app->DestroyComponent(&tela);
    }

    int Armazenados(int empresa) {
        return db.QueryValue("select count(*) from KPXF_EMP_TFOLHANORMAL where BDCODEMP = ? and BDREFFN = ?",
                             {empresa, kCompetencia})
            .AsInt32();
    }
    bool Armazenado(int empresa, int colaborador) {
        return db.QueryValue("select count(*) from KPXF_EMP_TFOLHANORMAL where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ?",
                             {empresa, colaborador, kCompetencia})
                   .AsInt32() == 1;
    }
    Currency SomaLiquido(int empresa) {
        return db.QueryValue("select coalesce(sum(BDLIQUIDO), 0) from KPXF_EMP_TFOLHANORMAL where BDCODEMP = ? and BDREFFN = ?",
                             {empresa, kCompetencia})
            .AsCurrency();
    }
    // The audit entries of a screen (the normal payroll's) for the company, of one action kind (0:
    // all), lines joined by "\n".
    std::vector<std::string> Log(int empresa, const std::string& tela = "TfrCalculoGeralFolhaNormal", int tipoAcao = 0) {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        std::vector<std::string> entradas;
        for (const DbRow& linha : t.Query("select BDTEXTO from TLOG_EVENTOS where BDFORM = ? and BDCODEMP = ? and "
                                          "(? = 0 or BDTIPOACAO = ?) order by BDCODLOG",
                                          {tela, empresa, tipoAcao, tipoAcao})
                                      .rows)
            entradas.push_back(linha[0].AsString());
        t.Commit();
        return entradas;
    }

    // The batches a run commits into the header table `tabela`, read back from the database: the
    // employees (company * 1000 + employee) each transaction stored.
    void RegistraLotes(const std::string& tabela = "KPXF_EMP_TFOLHANORMAL") {
        db.Execute("recreate table T_LOTES (TX bigint, EMP integer, COL integer)");
        db.Execute("create or alter trigger TR_LOTES for " + tabela + " after insert as begin "
                   "insert into T_LOTES values (current_transaction, new.BDCODEMP, new.BDCODCOL); end");
    }
    std::vector<std::vector<int>> Lotes() {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        std::vector<std::vector<int>> lotes;
        int64_t anterior = -1;
        for (const DbRow& l : t.Query("select TX, EMP * 1000 + COL from T_LOTES order by TX, EMP, COL").rows) {
            if (l[0].AsInt64() != anterior) lotes.emplace_back();
            anterior = l[0].AsInt64();
            lotes.back().push_back(l[1].AsInt32());
        }
        t.Commit();
        return lotes;
    }
    static std::vector<int> Faixa(int empresa, int de, int ate) {
        std::vector<int> codigos;
        for (int c = de; c <= ate; ++c) codigos.push_back(empresa * 1000 + c);
        return codigos;
    }
};

}  // namespace pm::test
