/*
 * Writes contributors, services, typed verbas and outside links straight into the tables of a test
 * database, then runs the calculation engine over one service and reads back what it stored. A
 * test registers its rows first, calls Calcula, and compares the returned result with the columns
 * Gravado reads. Services of one contributor that should count for each other have to be
 * calculated and committed in date order. The engine and its list of inconsistencies stay in the
 * object after a run, so a test can go on using both.
 */
#pragma once
#include <string>

#include "platform/paycontrols/autonomo/TCalculo_Autonomo.h"
#include "platform/paycontrols/calculo_Fixture.h"
#include "platform/staff/contract/TParCalculo.h"
#include "platform/staff/contract/TTabelasCalculo.h"

namespace pm::test {

// Company 1, a contributor class and a non-resident one on a seeded database, helpers to register
// contributors, their services and other links, and the services' engine run over one service as
// the screens run it.
class CadastroAutonomo {
public:
    static constexpr int kEmpresa = 1;
    static constexpr int kClasse = 20;
    static constexpr int kClasseNaoResidente = 30;

    // `criaEmpresa` false: company 1 is registered already.
    explicit CadastroAutonomo(TestDatabase& banco, bool criaEmpresa = true) : db(banco) {
        if (criaEmpresa) EmpresaDeTeste(db, kEmpresa, "Empresa de teste");
        db.Insert("KPX_BASE_TCLASSE", {{"BDCODCLA", kClasse}, {"BDDESCCLA", "Autônomo"}, {"BDGRUPOCLA", 2}});
        // Under this class a 3.000,00 service has 750,00 of IRRF withheld, where under kClasse it
        // has none; the INSS is 330,00 in both.
        db.Insert("KPX_BASE_TCLASSE",
                  {{"BDCODCLA", kClasseNaoResidente}, {"BDDESCCLA", "Estrangeiro não residente"}, {"BDGRUPOCLA", 11}});
    }

    // A contributor with a CPF of his own (or the one given: another contract of the same person).
    void Terceiro(int codigo, bool simplificado = true, int classe = kClasse, int dependentes = 0, std::string cpf = {}) {
        // The default CPF derives from the code, so passing Cpf(8) for contributor 9 makes 8 and 9
        // two contracts of one person.
        if (cpf.empty()) cpf = FolhaNormalFixture::Cpf(codigo);
        db.Insert("TTERCEIROS", {{"BDCODTER", codigo},
                                 {"BDNOMTER", "Autônomo " + std::to_string(codigo)},
                                 {"BDCPFCNPJTER", cpf},
                                 {"BDNRODEPIRTER", dependentes},
                                 {"BDUTILIZADESCSIMPLIFICADO", simplificado ? "TRUE" : "FALSE"},
                                 {"BDDATANASCTER", TDateTime_VEK::FromYmd(1980, 5, 20)},
                                 {"BDSEXOTER", "M"}});
        // A class of 0 stores NULL, which gives a link row without a class.
        db.Insert("KPX_BASE_TTERC_VINC", {{"BDCODTER", codigo}, {"BDCODCLA", classe == 0 ? DbValue() : DbValue(classe)}});
    }

    // `iss`: the ISS rate the taker withholds (none by default).
    void Servico(int terceiro, int servico, TDateTime_VEK data, const char* valor, TDateTime_VEK pagamento = {},
                 const char* hora = "08:00", const char* iss = "0") {
        // Without `pagamento` the service is paid on its own date, so INSS and IRRF fall in the
        // same month. Dated 28 March and paid 5 April, it has INSS reference 202603 and IR
        // reference 202604. No register of the contributor is needed to insert it.
        db.Insert("KPX_BASE_TSERVTERC", {{"BDCODEMP", empresaServicos},
                                         {"BDCODTER", terceiro},
                                         {"BDCODSERV", servico},
                                         {"BDNRDOC", std::to_string(1000 + servico)},
                                         {"BDDATASERV", data},
                                         {"BDHORASERV", hora},
                                         {"BDDATAPAGSERV", pagamento.IsEmpty() ? data : pagamento},
                                         {"BDVALORSERV", M(valor)},
                                         {"BDPERCISS", M(iss)}});
    }

    void VerbaServico(int terceiro, int servico, int verba, const char* valor) {
        db.Insert("KPX_BASE_TSERVTERC_VERBAS",
                  {{"BDCODEMP", kEmpresa}, {"BDCODTER", terceiro}, {"BDCODSERV", servico}, {"BDCODVER", verba}, {"BDVALOR", M(valor)}});
    }

    // The percentages are the shares of the freight that bear each tax: with "20", a 10.000,00
    // freight has an INSS base of 2.000,00, and 11 % of it is 220,00. The row holds from month
    // `desde` until one with a later BDREFTER takes over.
    void Transporte(int terceiro, int categoria, const char* percInss, const char* percIr, int desde = 202001) {
        db.Insert("KPXF_BASE_TTERC_FGTSGPS", {{"BDCODTER", terceiro},
                                              {"BDREFTER", desde},
                                              {"BDCATEGORIATER", categoria},
                                              {"BDPERTRANSPINSSTER", M(percInss)},
                                              {"BDPERTRANSPIRTER", M(percIr)}});
    }

    // Another employment link of the contributor in the competence, at an outside payer.
    void OutroVinculo(int terceiro, int competencia, const char* baseInss, const char* valorInss = "0") {
        // Start and end are the same month, so the link counts in that month alone. The running
        // BDCODMV keeps several links of one contributor apart.
        db.Insert("KPXF_BASE_TTERC_MVINC", {{"BDIDEMP", kEmpresa},
                                            {"BDCODEMP", kEmpresa},
                                            {"BDCODTER", terceiro},
                                            {"BDCODMV", ++vinculos_},
                                            {"BDREFTERC", competencia},
                                            {"BDREFTERCFIM", competencia},
                                            {"BDCNPJRESP", "11222333000181"},
                                            {"BDCATEGORIAESOCIAL", 101},
                                            {"BDBASEINSSNTER", M(baseInss)},
                                            {"BDVALORINSSNTER", M(valorInss)}});
    }

    Currency Gravado(const char* coluna, int terceiro, int servico) {
        const DbValue v = db.QueryValue(std::string("select ") + coluna +
                                            " from KPXF_BASE_CALC_TERC where BDCODEMP = ? and BDCODTER = ? and BDCODSERV = ?",
                                        {kEmpresa, terceiro, servico});
        // NULL reads as zero, so an expected zero does not tell an empty column from a stored 0.
        return v.IsNull() ? Currency() : v.AsCurrency();
    }

    // Runs the engine on one service as the individual screen does; `grava` commits it.
    TResultadoAutonomo Calcula(int terceiro, int servico, bool grava = true) {
        // A new engine for each call drops whatever the previous one had pending; earlier services
        // count only if they were committed.
        motor = TCalculo_Autonomo::Create(db.Context(), nullptr, "dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON", 0, 0);
        motor->pGravaCalculo(false);
        motor->SetInconsistencia(inconsistencias);
        TTabelasCalculo tabelas;
        TParCalculo par;
        par.wRecalcula = true;
        TSelecaoCalculo selecao = TSelecaoCalculo::DoColaborador(0, empresaServicos, terceiro);
        selecao.servicos = std::vector<int64_t>{servico};
        // The range is wide enough for any service date the tests use, 2001 included, so the
        // service code alone picks the service.
        motor->Select_Calc(selecao.NoPeriodo(TDateTime_VEK::FromYmd(2000, 1, 1), TDateTime_VEK::FromYmd(2100, 12, 31)),
                           tabelas, par);
        if (!motor->TemServico()) return {};
        motor->Execute();
        const TResultadoAutonomo* r = motor->GetResultado();
        if (r == nullptr) return {};
        // Copied before the commit, so the returned values do not depend on what the engine later
        // does with its own result.
        TResultadoAutonomo copia = *r;
        if (grava) motor->CommitCalculo();
        return copia;
    }

    TestDatabase& db;
    // The company Servico enters services for and Calcula calculates them at.
    int empresaServicos = kEmpresa;
    // Calcula adds to this list without emptying it; a test with several runs clears it between
    // them.
    TInconsistenciasCalc inconsistencias;
    std::unique_ptr<TCalculo_Autonomo> motor;

private:
    int vinculos_ = 0;
};

// A base class rather than a member of AutonomoFixture, because bases are built before members and
// CadastroAutonomo already inserts rows in its constructor. It must stay first in the list of
// bases.
struct BancoAutonomo {
    TestDatabase banco{TestDatabase::Content::Seeded};
};

// The registers above on a database of their own.
class AutonomoFixture : public BancoAutonomo, public CadastroAutonomo {
public:
    AutonomoFixture() : CadastroAutonomo(banco) {}
};

}  // namespace pm::test
