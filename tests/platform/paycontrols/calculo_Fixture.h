#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/CpfCnpj.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/TCalculo_FolhaNormal.h"
#include "platform/staff/contract/TParCalculo.h"
#include "platform/staff/contract/TTabelasCalculo.h"
#include "platform/staff/employees/TEmployeeWriter.h"
#include "support/TestDatabase.h"

namespace pm::test {

inline Currency M(const char* texto) { return Currency::Parse(texto); }

// Company `codigo` as its register keeps it: its own CNPJ (the employer every eSocial event names)
// and its name from 01/2020 on.
inline void EmpresaDeTeste(TestDatabase& db, int codigo, const std::string& nome) {
    db.Insert("TEMPRESAS", {{"BDCODEMP", codigo}, {"BDCNPJEMP", MakeCnpj(std::to_string(61198100 + codigo) + "0001")}});
    db.Insert("TEMPRESAS_REF", {{"BDCODEMP", codigo}, {"BDREFEMP", 202001}, {"BDNOMEMP", nome}});
}

// The company's GPS register from 01/2020 on, as the guides and accruals read it: RAT 2 % x FAP 1,0
// and the FPAS row 507/0079 of the seeded table (5,8 %). The database must be the seeded one.
inline void RegistroGPS(TestDatabase& db, int codigo) {
    db.Insert("KPXF_BASE_TEMPGPS", {{"BDCODEMP", codigo}, {"BDREFEMP", 202001}, {"BDCODFPASTERC", 5070079},
                                    {"BDFAP", M("1,0")}, {"BDALIQRAT", M("2")}});
}

// Writes the employee's contract as the register does, from 01/2020 on.
inline void GravaColaborador(TestDatabase& db, const TColaboradorContrato& c) {
    Transaction t(db.Context().Connection(), db.Context().WriteOptions());
    TEmployeeWriter(t).Write(c, TReferencia_VEK(202001));
    t.Commit();
}

// A contract of the person with the CPF given (named "Pessoa <code>" unless named, admitted on
// 03/02/2020, eSocial category 101), written from 01/2020 as the HR screens write it.
inline void ContratoDaPessoa(TestDatabase& db, int empresa, int codigo, const std::string& cpf, const char* salario = "5000,00",
                             const std::string& nome = {}) {
    TColaboradorContrato c;
    c.empresa = empresa;
    c.codigo = codigo;
    c.nome = nome.empty() ? "Pessoa " + std::to_string(codigo) : nome;
    c.cpf = cpf;
    c.admissao = TDateTime_VEK::FromYmd(2020, 2, 3);
    c.salario = Currency::Parse(salario);
    c.categoriaESocial = 101;
    GravaColaborador(db, c);
}

// A seeded database with company 1 and the helpers to give it employees and entries and to run
// the normal payroll of March 2026 (or of the month `competencia` set) over them, the way the
// screens drive the engine.
class FolhaNormalFixture {
public:
    static constexpr int kEmpresa = 1;
    static constexpr int kCompetencia = 202603;

    FolhaNormalFixture() : db(TestDatabase::Content::Seeded) { EmpresaDeTeste(db, kEmpresa, "Empresa de teste"); }

    // A valid CPF of its own for each employee code.
    static std::string Cpf(int codigo) {
        std::string d = std::to_string(100000000 + codigo * 7919);
        for (int n = 9; n <= 10; ++n) {
            int soma = 0;
            for (int i = 0; i < n; ++i) soma += (d[static_cast<size_t>(i)] - '0') * (n + 1 - i);
            const int resto = soma * 10 % 11;
            d += static_cast<char>('0' + (resto == 10 ? 0 : resto));
        }
        return d;
    }

    // A monthly employee admitted long before the month, with the salary given.
    static TColaboradorContrato Colaborador(int codigo, const char* salario) {
        TColaboradorContrato c;
        c.empresa = kEmpresa;
        c.codigo = codigo;
        c.nome = "Colaborador " + std::to_string(codigo);
        c.cpf = Cpf(codigo);
        c.admissao = TDateTime_VEK::FromYmd(2020, 2, 3);
        c.salario = M(salario);
        return c;
    }

    static void Filhos(TColaboradorContrato& c, int irrf, int salarioFamilia) {
        for (int i = 0; i < std::max(irrf, salarioFamilia); ++i) {
            TDependenteColaborador d;
            d.codigo = i + 1;
            d.nome = "Filho " + std::to_string(i + 1);
            d.nascimento = TDateTime_VEK::FromYmd(2018, 4, 10 + i);
            d.parentesco = 3;
            d.irrf = i < irrf;
            d.salarioFamilia = i < salarioFamilia;
            c.dependentes.push_back(d);
        }
    }

    void Grava(const TColaboradorContrato& c) { GravaColaborador(db, c); }

    // An entry of the month: a reference (hours, days) or a value.
    void Lanca(int colaborador, int verba, const char* referencia, const char* valor, int dia = 10) {
        db.Insert("KPXF_EMP_TPLANLANC",
                  {{"BDCODEMP", kEmpresa}, {"BDCODCOL", colaborador}, {"BDCODVER", verba},
                   {"BDDATALANC", TDateTime_VEK::FromYmd(competencia / 100, competencia % 100, dia)},
                   {"BDCOMPLANC", competencia},
                   {"BDREFLANC", referencia ? DbValue(M(referencia)) : DbValue()},
                   {"BDVALLANC", valor ? DbValue(M(valor)) : DbValue()}});
    }

    std::unique_ptr<TCalculo_FolhaNormal> Motor() {
        auto motor = TCalculo_FolhaNormal::Create(db.Context(), nullptr, "dmRHEmpresaConsulta", "tbColCon_RH",
                                                  "KPX_EMP_TCOLCON", 0, 0);
        motor->pGravaCalculo(false);
        motor->SetInconsistencia(inconsistencias);
        return motor;
    }

    // Selects as the individual screen does (the company and the employees `colaboradores`) or the
    // whole company (none given).
    static TParCalculo ParametrosIndividual() {
        TParCalculo par;
        par.wFiltraRescisoes = 1;
        par.wRecalcula = true;
        par.wIntermitentes = 1;
        return par;
    }
    void Seleciona(TCalculo& motor, const std::vector<int64_t>& colaboradores = {},
                   TParCalculo par = ParametrosIndividual()) {
        const TReferencia_VEK mes(competencia);
        TSelecaoCalculo selecao = TSelecaoCalculo::DaEmpresa(competencia, kEmpresa);
        selecao.colaboradores = TSelecaoCalculo::TodosSeVazio(colaboradores);
        motor.Select_Calc(selecao.NoPeriodo(mes.GetPriDiaToDate(), mes.GetUltDiaToDate()), tabelas, par);
    }

    // The company's whole month calculated and committed; the engine stays for the reading.
    std::unique_ptr<TCalculo_FolhaNormal> CalculaEmpresa() {
        auto motor = Motor();
        Seleciona(*motor);
        motor->ExecuteTodos();
        motor->CommitCalculo();
        return motor;
    }

    Currency Cabecalho(int colaborador, const char* coluna) {
        return db.QueryValue(std::string("select ") + coluna +
                                 " from KPXF_EMP_TFOLHANORMAL where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ?",
                             {kEmpresa, colaborador, competencia})
            .AsCurrency();
    }

    // The stored value of a pay item; zero when the calculation does not have it.
    Currency Verba(int colaborador, int verba) {
        return db.QueryValue("select coalesce(sum(BDVALVFN), 0) from KPXF_EMP_TVERBAFN where BDCODEMP = ? and BDCODCOL = ? "
                             "and BDREFFN = ? and BDCODVER = ?",
                             {kEmpresa, colaborador, competencia, verba})
            .AsCurrency();
    }

    int Conta(const char* tabela) {
        return db.QueryValue(std::string("select count(*) from ") + tabela).AsInt32();
    }

    TestDatabase db;
    int competencia = kCompetencia;
    TTabelasCalculo tabelas;
    TInconsistenciasCalc inconsistencias;
};

// One employee's normal payroll of March 2026 calculated and committed as the individual screen
// runs it, on any test database (by the engine `Motor`: the real one or its termination preview);
// the engine's inconsistencies.
template <class Motor = TCalculo_FolhaNormal>
std::vector<std::string> CalculaFolhaNormal(TestDatabase& db, int empresa, int colaborador) {
    TTabelasCalculo tabelas;
    TParCalculo par = FolhaNormalFixture::ParametrosIndividual();
    TInconsistenciasCalc inconsistencias;
    auto motor = Motor::Create(db.Context(), nullptr, "dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON", 0, 0);
    motor->pGravaCalculo(false);
    motor->SetInconsistencia(inconsistencias);
    motor->Select_Calc(TSelecaoCalculo::DoColaborador(FolhaNormalFixture::kCompetencia, empresa, colaborador)
                           .NoPeriodo(TDateTime_VEK::FromYmd(2026, 3, 1), TDateTime_VEK::FromYmd(2026, 3, 31)),
                       tabelas, par);
    motor->ExecuteTodos();
    motor->CommitCalculo();
    return inconsistencias.Textos();
}

// The stored value of a pay item in that payroll; zero when it does not have it.
inline Currency VerbaCalculada(TestDatabase& db, int empresa, int colaborador, int verba) {
    return db.QueryValue("select coalesce(sum(BDVALVFN), 0) from KPXF_EMP_TVERBAFN where BDCODEMP = ? and BDCODCOL = ? "
                         "and BDREFFN = ? and BDCODVER = ?",
                         {empresa, colaborador, FolhaNormalFixture::kCompetencia, verba})
        .AsCurrency();
}

// The seeded chart's pay items the cases use.
namespace verba {
constexpr int kSalario = 1, kSalarioHorista = 2, kSalarioEnfermidade = 3, kHorasExtras50 = 40, kFaltas = 50, kPensao = 60;
constexpr int kDsrHorasExtras = 31, kDsrFaltas = 52, kFgts = 200, kInss = 300, kIrrf = 310, kSalarioFamilia = 400;
}  // namespace verba

}  // namespace pm::test
