// The collective vacation of 25 days from Wednesday 01/07/2026 as a clerk runs it: worked cases by
// hand, the notes of the labour law, the leaves of the run declared, and the deletion.
#include <map>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CalculoGeralTest.h"
#include "calc/general/TfrCalculoGeralFerias.h"
#include "platform/paycontrols/calculo/TCalculo_Ferias.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols/UserPasswords.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm::test {
namespace local_calc_general_FeriasColetivasGeralTest {
namespace {

using ::testing::HasSubstr;
constexpr const char* kTela = "TfrCalculoGeralFerias";

class FeriasColetivasGeralTest : public CalculoGeralTest {
protected:
    FeriasColetivasGeralTest() { Grant(kTela, TPermissoes::Todas()); }

    void Colaborador(int empresa, int codigo, const char* admissao, const char* salario) {
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TEmployeeWriter escritor(t);
        TColaboradorContrato c;
        c.empresa = empresa;
        c.codigo = codigo;
        c.nome = "Colaborador " + std::to_string(codigo);
        c.cpf = FolhaNormalFixture::Cpf(empresa * 1000 + codigo);
        c.admissao = TDateTime_VEK::Parse(admissao);
        c.salario = Currency::Parse(salario);
        escritor.Write(c, TReferencia_VEK::OfDate(c.admissao));
        t.Commit();
    }

    // Employee 3 of company 1, 9.000,00 since 01/08/2024, who took 20 days of his first period in
    // September 2025: 10 days are left of it.
    void ColaboradorComDezDiasDoPrimeiroPeriodo() {
    Colaborador(1, 3, "01/08/2024", "9000,00");
    db.Insert("KPX_EMP_TFERIAS", {{"BDCODEMP", 1}, {"BDCODCOL", 3}, {"BDINIPERAQUISFE", TDateTime_VEK::FromYmd(2024, 8, 1)},
                                  {"BDCODFE", 1}, {"BDFIMPERAQUISFE", TDateTime_VEK::FromYmd(2025, 7, 31)},
                                  {"BDINIPERGOZOFE", TDateTime_VEK::FromYmd(2025, 9, 1)},
                                  {"BDFIMPERGOZOFE", TDateTime_VEK::FromYmd(2025, 9, 20)}, {"BDQTDGOZOFE", M("20")}});
    }

    TfrCalculoGeralFerias& AbreFerias() {
        auto* form = dynamic_cast<TfrCalculoGeralFerias*>(classes.CreateInstance(kTela, app.get()));
        if (form == nullptr) throw Error("a tela de férias coletivas não abriu");
        form->Show();
        return *form;
    }
    void Digita(FormDriver& d, const char* empresa, const char* inicio, const char* dias) {
        d.Fill("edCODEMP", empresa).Fill("edINIPERGOZOFE", inicio).Fill("edQTDGOZOFE", dias);
    }
    void Autoriza() {
        CadastraUsuario(db.Context(), 9, "Carlos", true, "segredo-do-carlos", 1000);
        modals.On("TfrSeguranca", [](FormDriver& s) { s.Fill("edUsuario", "carlos").Fill("edSenha", "segredo-do-carlos").Click("btOK"); });
    }

    struct Ferias {
        std::string iniPerAquis, iniGozo, fimGozo;
        Currency dias;
        std::string pagamento;
        Currency inss, ir, liquido;
        bool operator==(const Ferias&) const = default;
        friend std::ostream& operator<<(std::ostream& os, const Ferias& f) {
            return os << f.iniPerAquis << " " << f.iniGozo << "-" << f.fimGozo << " " << f.dias.Raw() << " " << f.pagamento
                      << " " << f.inss.Raw() << " " << f.ir.Raw() << " " << f.liquido.Raw();
        }
    };
    std::vector<Ferias> Armazenadas(int empresa, int colaborador) {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        std::vector<Ferias> lidas;
        for (const DbRow& r :
             t.Query("select F.BDINIPERAQUISFE, F.BDINIPERGOZOFE, F.BDFIMPERGOZOFE, F.BDQTDGOZOFE, F.BDDATAPAGFE, F.BDINSSFE, "
                     "F.BDIRRFFE, F.BDLIQUIDO from KPX_EMP_TFERIAS F join KPX_EMP_TFERIAS_COLETIVAS C on C.BDCODEMP = "
                     "F.BDCODEMP and C.BDCODCOL = F.BDCODCOL and C.BDINIPERAQUISFE = F.BDINIPERAQUISFE and C.BDCODFE = "
                     "F.BDCODFE where F.BDCODEMP = ? and F.BDCODCOL = ? order by F.BDINIPERAQUISFE",
                     {empresa, colaborador})
                 .rows)
            lidas.push_back({r[0].AsDate().ToString(), r[1].AsDate().ToString(), r[2].AsDate().ToString(),
                             r[3].AsCurrency(), r[4].AsDate().ToString(), r[5].AsCurrency(), r[6].AsCurrency(),
                             r[7].AsCurrency()});
        t.Commit();
        return lidas;
    }
    // The note of an employee of the test companies, who have no timetable.
    static std::string SemHorario(int colaborador) {
        std::string codigo = std::to_string(colaborador);
        codigo.insert(0, 6 - codigo.size(), '0');
        return "Empresa: 00001. Colaborador: " + codigo + " - Colaborador " + std::to_string(colaborador) +
               ". Colaborador não possui quadro de horário. Conforme a Reforma Trabalhista, Lei 13.467/2017, Artigo 134, "
               "§ 3º É vedado o início das férias no período de 2 dias que antecede feriado ou dia de repouso semanal "
               "remunerado";
    }
    // The note of the collective days beyond an employee's right, from `de` to the collective end.
    static std::string LicencaRemunerada(int colaborador, const char* de, const char* ate = "25/07/2026") {
        return "Empresa: 00001. Colaborador: 00000" + std::to_string(colaborador) + " - Colaborador " +
               std::to_string(colaborador) + ". Os dias das férias coletivas além do seu direito a férias, de " + de +
               " a " + ate + ", são licença remunerada (CLT, art. 140): pagos como salário na folha do mês, sem "
               "desconto do período aquisitivo.";
    }
    int Coletivas(int empresa) {
        return db.QueryValue("select count(*) from KPX_EMP_TFERIAS_COLETIVAS where BDCODEMP = ?", {empresa}).AsInt32();
    }
};

TEST_F(FeriasColetivasGeralTest, WorkedCasesOfACollectiveVacationOf2026) {
    EmpresaDeTeste(db, 1, "Empresa 1");
    // 1: a complete period (01/07/2025 to 30/06/2026), no absences
    Colaborador(1, 1, "01/07/2025", "3000,00");
    // 2: admitted seven months before: 7/12 of 30 days
    Colaborador(1, 2, "01/12/2025", "3000,00");
    // 3: 10 days left of his first period (20 taken in 2025, granted until 31/07/2026), 15 in
    // advance from the second
    ColaboradorComDezDiasDoPrimeiroPeriodo();
    // 4: 10 unjustified absences in his period: a right of 24 days (art. 130)
    Colaborador(1, 4, "01/07/2025", "3000,00");
    db.Insert("KPX_EMP_TFALTAS", {{"BDCODEMP", 1}, {"BDCODCOL", 4}, {"BDREFFAL", 202509}});
    for (int dia = 1; dia <= 10; ++dia)
        db.Insert("KPX_EMP_TFALTAS_ITENS", {{"BDCODEMP", 1}, {"BDCODCOL", 4}, {"BDREFFAL", 202509},
                                            {"BDDATAFAL", TDateTime_VEK::FromYmd(2025, 9, dia)}});

    FormDriver d(AbreFerias());
    Digita(d, "1", "01/07/2026", "25");
    EXPECT_EQ(d.Text("edFIMPERGOZOFE"), "25/07/2026");
    EXPECT_EQ(d.Text("edDATAPAGFE"), "29/06/2026") << "the Monday before a Wednesday";
    dialogs.ExpectList({SemHorario(1), SemHorario(2), LicencaRemunerada(2, "19/07/2026"),
                        "Empresa: 00001. Colaborador: 000003 - Colaborador 3. Atenção! O colaborador ainda não completou "
                        "seu período aquisitivo de direito às férias. Conforme a CLT, artigo 130, após cada período de 12 "
                        "(doze) meses de vigência do contrato de trabalho, o empregado terá direito a férias.",
                        SemHorario(3), SemHorario(4), LicencaRemunerada(4, "25/07/2026")});
    dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
    d.Click("spOK");
    dialogs.VerifyAllShown();

    // 25 days of 3.000,00: 2.500,00 + 833,33 = 3.333,33; INSS 121,575 + 115,3656 + 430,49 x 12 %
    // = 51,6588 -> 288,60; IRRF simplified 2.726,13 x 15 % - 394,16 = 14,76, reduced to nothing.
    EXPECT_EQ(Armazenadas(1, 1), (std::vector<Ferias>{{"01/07/2025", "01/07/2026", "25/07/2026", M("25,0000"), "29/06/2026", M("288,6000"), M("0,0000"), M("3044,7300")}}));
    // 17,5 days: 1.750,00 + 583,33 = 2.333,33; INSS 121,575 + 712,33 x 9 % = 185,68; a new period
    // starts with the vacation. The collective days after it (19/07 to 25/07) are paid leave.
    EXPECT_EQ(Armazenadas(1, 2), (std::vector<Ferias>{{"01/12/2025", "01/07/2026", "18/07/2026", M("17,5000"), "29/06/2026", M("185,6800"), M("0,0000"), M("2147,6500")}}));
    // 10 days of 9.000,00 = 4.000,00 with the third: INSS 368,60, IRRF 87,89 reduced to nothing
    // (up to 5.000,00). Then 15 days = 6.000,00 in the same July: one INSS for the month over
    // 10.000,00, the ceiling's 8.475,55 x 14 % - 198,4856 = 988,09, less the 368,60 withheld = 619,49
    // (641,51 alone); the IRRF of both: 10.000,00 - 988,09 = 9.011,91 x 27,5 % - 908,73 = 1.569,55, no
    // reduction above 7.350,00, less the 0 withheld.
    EXPECT_EQ(Armazenadas(1, 3), (std::vector<Ferias>{{"01/08/2024", "01/07/2026", "10/07/2026", M("10,0000"), "29/06/2026", M("368,6000"), M("0,0000"), M("3631,4000")},
                                                       {"01/08/2025", "11/07/2026", "25/07/2026", M("15,0000"), "29/06/2026", M("619,4900"), M("1569,5500"), M("3810,9600")}}));
    // 24 days: 2.400,00 + 800,00; INSS 272,60; IRRF 12,30 reduced to nothing. 25/07, the collective
    // day his right lacks, is paid leave.
    EXPECT_EQ(Armazenadas(1, 4), (std::vector<Ferias>{{"01/07/2025", "01/07/2026", "24/07/2026", M("24,0000"), "29/06/2026", M("272,6000"), M("0,0000"), M("2927,4000")}}));
}

// The demo company: batches of more than 10 periods, each vacation's leave declared (S-2230,
// reason 15) and valid against the official schema, the portal rows beside them, and the
// deletion of the start taking it all (portal rows under the same selection).
TEST_F(FeriasColetivasGeralTest, TheDemoCompanysRunAndItsDeletion) {
    const TDemoResumo demo = Demo();
    const std::string empresa = std::to_string(demo.empresa);
    TfrCalculoGeralFerias& tela = AbreFerias();
    FormDriver d(tela);
    Digita(d, empresa.c_str(), "06/07/2026", "20");
    EXPECT_EQ(d.Text("edDATAPAGFE"), "03/07/2026") << "a Monday start is paid on the Friday before";
    // As the automated task runs it: the notes (and the demo's old periods paid in double) listed.
    tela.SetAutomatico(true);
    tela.ExecutaProcesso();
    tela.SetAutomatico(false);
    EXPECT_THAT(tela.Inconsistencias->Textos(),
                ::testing::Contains("Empresa: 1, Colaborador: " + std::to_string(demo.afastado) +
                                    " possui afastamento durante o período de gozo!"));
    const int coletivas = Coletivas(demo.empresa);
    EXPECT_GT(coletivas, 11) << "more than one batch";
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_NORDA_FERIAS where BDCODEMP = ?", {demo.empresa}).AsInt32(),
              coletivas);
    Transaction t(db.Context().Connection(), DbContext::ReadOptions());
    const DbRows eventos = t.Query(
        "select A.BDSTATUS, coalesce(A.BDMOTIVO, ''), coalesce(X.BDXML, '') from KPX_ESOCIAL_TARQUIVO A left join "
        "KPX_ESOCIAL_TARQUIVO_XML X on X.BDCODEMP = A.BDCODEMP and X.BDCODIGO = A.BDCODIGO where A.BDCODEMP = ? and "
        "A.BDCODTIPO = 29",
        {demo.empresa});
    t.Commit();
    // Each vacation's leave, and the paid leave of the days beyond a new employee's right.
    int ferias = 0, licencas = 0;
    for (const DbRow& e : eventos.rows) {
        EXPECT_EQ(e[0].AsInt32(), kStatusEvtGerado) << e[1].AsString();
        const std::string xml = e[2].AsString();
        ferias += xml.find("<codMotAfast>15</codMotAfast>") != std::string::npos;
        licencas += xml.find("<codMotAfast>16</codMotAfast>") != std::string::npos;
    }
    EXPECT_EQ(ferias, coletivas) << "the batches committed mid-run declared theirs too";
    EXPECT_GE(licencas, 1);
    EXPECT_EQ(ferias + licencas, static_cast<int>(eventos.rows.size()));
    const auto log = Log(demo.empresa, kTela);
    ASSERT_FALSE(log.empty());
    EXPECT_THAT(log.front(), HasSubstr("Cálculo férias coletivas (Tolve)\nColaborador(es): 1, 2, 5, "));
    EXPECT_THAT(log.front(), HasSubstr("Período de gozo: 06/07/2026 até: 20 25/07/2026"));

    // Another run leaves them as they are.
    tela.SetAutomatico(true);
    tela.ExecutaProcesso();
    tela.SetAutomatico(false);
    EXPECT_EQ(Coletivas(demo.empresa), coletivas);

    Autoriza();
    dialogs.Expect("Todos os dados serão excluídos!\r^Deseja continuar o processo de exclusão?", mrYes);
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo de exclusão realizado com sucesso!");
    d.Click("spExcluir");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Coletivas(demo.empresa), 0);
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_EMP_TFERIAS where BDCODEMP = ? and BDCOLETIVASFE = 'TRUE'",
                            {demo.empresa})
                  .AsInt32(),
              0);
    EXPECT_EQ(db.QueryValue("select count(*) from KPXF_EMP_NORDA_FERIAS where BDCODEMP = ?", {demo.empresa}).AsInt32(), 0);
    EXPECT_THAT(Log(demo.empresa, kTela).back(), HasSubstr("Exclusão férias coletivas"));
    // The leaves never sent are withdrawn with what they declared: none is left to go out.
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_ESOCIAL_TARQUIVO where BDCODEMP = ? and BDCODTIPO = 29 and "
                            "BDSTATUS <> ?",
                            {demo.empresa, kStatusEvtExcluido})
                  .AsInt32(),
              0);
}

// The dates as a person types them: a start on a holiday of the company offers the working days
// around it, the payment follows the start two working days back; a start two days before the
// holiday is told.
TEST_F(FeriasColetivasGeralTest, TheStartOnTheScreenFollowsTheHolidaysOfTheCompany) {
    EmpresaDeTeste(db, 1, "Empresa 1");
    db.Insert("TFERIADOSNOVO", {{"BDCODFERI", 900}, {"BDDESCFERI", "Feriado municipal"},
                                {"BDDATAFERI", TDateTime_VEK::FromYmd(2026, 7, 15)}});
    FormDriver d(AbreFerias());
    d.Fill("edCODEMP", "1").Fill("edQTDGOZOFE", "20");
    const std::string pergunta = "O dia informado é um feriado.\rO que fazer?";
    dialogs.Expect(pergunta, mrYes);
    d.Fill("edINIPERGOZOFE", "15/07/2026");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.Text("edINIPERGOZOFE"), "14/07/2026") << "the working day before";
    EXPECT_EQ(d.Text("edFIMPERGOZOFE"), "02/08/2026");
    EXPECT_EQ(d.Text("edDATAPAGFE"), "10/07/2026") << "Monday 13/07, then Friday 10/07";
    EXPECT_EQ(dialogs.History().back().buttons,
              (std::vector<std::string>{"Alterar data para: 14/07/2026", "Alterar data para: 16/07/2026", "Continuar",
                                        "Cancelar"}));

    dialogs.Expect(pergunta, mrIgnore);
    d.Fill("edINIPERGOZOFE", "15/07/2026");
    EXPECT_EQ(d.Text("edINIPERGOZOFE"), "16/07/2026") << "the working day after";
    EXPECT_EQ(d.Text("edDATAPAGFE"), "13/07/2026") << "14/07 and 13/07: the holiday is not counted";

    dialogs.Expect(pergunta, mrNo);
    d.Fill("edINIPERGOZOFE", "15/07/2026");
    EXPECT_EQ(d.Text("edINIPERGOZOFE"), "15/07/2026") << "Continuar keeps the holiday";

    // Monday 13/07: the holiday two days after is told once; paid on the Friday before.
    dialogs.Expect(TMsgDlgType::mtInformation,
                   "Atenção!\r^Conforme a Reforma Trabalhista, Lei 13.467/2017, Artigo 134, § 3º ^É vedado o início das "
                   "férias no período de dois dias que antecede feriado ou dia de repouso semanal remunerado.");
    d.Fill("edINIPERGOZOFE", "13/07/2026");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.Text("edINIPERGOZOFE"), "13/07/2026");
    EXPECT_EQ(d.Text("edDATAPAGFE"), "10/07/2026");

    // The start and the payment fall on Monday to Friday.
    dialogs.Expect(TMsgDlgType::mtWarning, "Data inválida! Informe um dia de segunda a sexta-feira.");
    d.Fill("edINIPERGOZOFE", "18/07/2026");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.FocusedName(), "edINIPERGOZOFE");
    d.Fill("edINIPERGOZOFE", "08/07/2026");
    dialogs.Expect(TMsgDlgType::mtWarning, "Data inválida! Informe um dia de segunda a sexta-feira.");
    d.Fill("edDATAPAGFE", "12/07/2026");
    dialogs.VerifyAllShown();

    // The vacation-management guide of the manuals, as on the individual screen.
    EXPECT_EQ(d.Get<TSpeedButton>("speBook").Hint(), "eBook");
    dialogs.Expect("O guia de férias não pode ser aberto: informe o endereço dos manuais do sistema (\"manuais.url\") nas "
                   "configurações.");
    d.Click("speBook");
    dialogs.VerifyAllShown();
}

// The one company chosen, inactive at the working competence, is told as soon as it is left.
TEST_F(FeriasColetivasGeralTest, AnInactiveCompanyIsToldOnLeavingIt) {
    EmpresaDeTeste(db, 1, "Empresa 1");
    host.SetWP_REFERENCIA(202607);
    db.Execute("update TEMPRESAS_REF set BDSITEMP = 'TRUE' where BDCODEMP = 1");
    FormDriver d(AbreFerias());
    dialogs.ExpectList({"Empresa: 1 está inativa para cálculo de férias nesta competência: 07/2026"});
    d.Fill("edCODEMP", "1");
    dialogs.VerifyAllShown();
}

// A leave touching the enjoyment and a stored vacation in it pass the employee over, told.
TEST_F(FeriasColetivasGeralTest, LeavesAndVacationsInTheEnjoymentPassTheEmployeeOver) {
    EmpresaDeTeste(db, 1, "Empresa 1");
    Colaborador(1, 1, "01/07/2025", "3000,00");
    Colaborador(1, 2, "01/07/2025", "3000,00");
    Colaborador(1, 3, "01/07/2025", "3000,00");
    Colaborador(1, 4, "01/07/2025", "3000,00");
    db.Execute("insert into KPX_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISEFIP, BDDATAINISIT) "
               "select 1, 2, min(BDCODSIT), '2026-06-10', '2026-06-10' from KPX_BASE_TPREPSIT");
    // away since June, declared from after the enjoyment: the leave test misses him, the month's does not
    db.Execute("insert into KPX_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISEFIP, BDDATAINISIT) "
               "select 1, 4, min(BDCODSIT), '2026-07-25', '2026-06-20' from KPX_BASE_TPREPSIT");
    db.Insert("KPX_EMP_TFERIAS", {{"BDCODEMP", 1}, {"BDCODCOL", 3}, {"BDINIPERAQUISFE", TDateTime_VEK::FromYmd(2025, 7, 1)},
                                  {"BDCODFE", 1}, {"BDFIMPERAQUISFE", TDateTime_VEK::FromYmd(2026, 6, 30)},
                                  {"BDINIPERGOZOFE", TDateTime_VEK::FromYmd(2026, 7, 13)},
                                  {"BDFIMPERGOZOFE", TDateTime_VEK::FromYmd(2026, 7, 17)}, {"BDQTDGOZOFE", M("5")}});
    FormDriver d(AbreFerias());
    Digita(d, "1", "01/07/2026", "20");
    dialogs.ExpectList({SemHorario(1), "Empresa: 1, Colaborador: 2 possui afastamento durante o período de gozo!",
                        "Empresa: 00001. Colaborador: 000003 - Colaborador 3. Colaborador possui férias para este "
                        "período de gozo.",
                        "Empresa: 00001. Colaborador: 000004 - Colaborador 4. Colaborador em situação o mês inteiro."});
    dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Armazenadas(1, 1).size(), 1u);
    EXPECT_TRUE(Armazenadas(1, 2).empty());
    EXPECT_TRUE(Armazenadas(1, 3).empty());
    EXPECT_TRUE(Armazenadas(1, 4).empty());
}

// Up to three enjoyments of an acquisition period (CLT art. 134, § 1): employee 5 took 14, 5 and 5
// days of his first period (01/08/2024 to 31/07/2025); 20 collective days would take its 6 left
// as a fourth (and 14 of his second). He is not calculated and the run says why, as a warning the clerk must act on, not
// as a success; employee 1 is calculated as ever.
TEST_F(FeriasColetivasGeralTest, AFourthEnjoymentOfAPeriodIsNotGiven) {
    EmpresaDeTeste(db, 1, "Empresa 1");
    Colaborador(1, 1, "01/07/2025", "3000,00");
    Colaborador(1, 5, "01/08/2024", "3000,00");
    const struct {
        int codigo;
        TDateTime_VEK inicio, fim;
        const char* dias;
    } dadas[] = {{1, TDateTime_VEK::FromYmd(2025, 9, 1), TDateTime_VEK::FromYmd(2025, 9, 14), "14"},
                 {2, TDateTime_VEK::FromYmd(2025, 11, 3), TDateTime_VEK::FromYmd(2025, 11, 7), "5"},
                 {3, TDateTime_VEK::FromYmd(2026, 2, 2), TDateTime_VEK::FromYmd(2026, 2, 6), "5"}};
    for (const auto& f : dadas)
        db.Insert("KPX_EMP_TFERIAS", {{"BDCODEMP", 1}, {"BDCODCOL", 5}, {"BDINIPERAQUISFE", TDateTime_VEK::FromYmd(2024, 8, 1)},
                                      {"BDCODFE", f.codigo}, {"BDFIMPERAQUISFE", TDateTime_VEK::FromYmd(2025, 7, 31)},
                                      {"BDINIPERGOZOFE", f.inicio}, {"BDFIMPERGOZOFE", f.fim}, {"BDQTDGOZOFE", M(f.dias)}});
    FormDriver d(AbreFerias());
    Digita(d, "1", "01/07/2026", "20");
    const std::string quarto =
        "Empresa: 00001. Colaborador: 000005 - Colaborador 5. O período aquisitivo 01/08/2024 até 31/07/2025 já possui "
        "três períodos de gozo; as férias coletivas seriam o quarto e não foram calculadas. Conforme a Reforma "
        "Trabalhista, Lei 13.467/2017, Artigo 134, § 1º As férias poderão ser usufruídas em até 3 períodos, um deles não "
        "poderá ser inferior a 14 dias corridos e os demais não poderão ser inferiores a 5 dias corridos. ";
    // the 14 other days would come from his second period, not complete by then: told first, as ever
    dialogs.ExpectList({SemHorario(1),
                        "Empresa: 00001. Colaborador: 000005 - Colaborador 5. Atenção! O colaborador ainda não completou "
                        "seu período aquisitivo de direito às férias. Conforme a CLT, artigo 130, após cada período de 12 "
                        "(doze) meses de vigência do contrato de trabalho, o empregado terá direito a férias.",
                        quarto});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Armazenadas(1, 1).size(), 1u);
    EXPECT_TRUE(Armazenadas(1, 5).empty());
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_EMP_TFERIAS where BDCODEMP = 1 and BDCODCOL = 5").AsInt32(), 3)
        << "his three enjoyments as they were";
}

// "Manter verbas" recalculates a stored collective vacation from its stored pay items: a value the
// clerk froze stays, INSS and IRRF follow; without it the vacation is calculated anew.
TEST_F(FeriasColetivasGeralTest, KeepingTheVerbasRecalculatesFromTheStoredValues) {
    EmpresaDeTeste(db, 1, "Empresa 1");
    Colaborador(1, 1, "01/07/2025", "3000,00");
    FormDriver d(AbreFerias());
    Digita(d, "1", "01/07/2026", "20");
    EXPECT_FALSE(d.Enabled("ckManterVerbas"));
    dialogs.ExpectList({SemHorario(1)});
    dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    // 20 days of 3.000,00: 2.000,00 + 666,67; INSS 2.666,67 x 9 % - 24,315 = 215,69; IRRF reduced to nothing.
    EXPECT_EQ(Armazenadas(1, 1).at(0).liquido, M("2450,98"));
    // The vacation pay frozen at 2.500,00 in the stored calculation.
    const int ferias = db.QueryValue("select V.BDCODVER from KPXF_EMP_TVERBAFE V join KPX_BASE_TVERBAS B on B.BDCODVER = "
                                     "V.BDCODVER where B.BDCLAVER starting with '6.001.0.0.'")
                           .AsInt32();
    db.Execute("update KPXF_EMP_TVERBAFE set BDVALVFE = 2500 where BDCODEMP = 1 and BDCODCOL = 1 and BDCODVER = ?", {ferias});

    d.Check("ckRecalculaFolhas", true);
    EXPECT_TRUE(d.Enabled("ckManterVerbas"));
    d.Check("ckManterVerbas", true);
    d.Check("ckRecalculaFolhas", false);
    EXPECT_FALSE(d.Enabled("ckManterVerbas"));
    EXPECT_FALSE(d.Get<TCheckBox>("ckManterVerbas").Checked()) << "unmarked with the recalculation";
    d.Check("ckRecalculaFolhas", true).Check("ckManterVerbas", true);
    dialogs.ExpectList({SemHorario(1)});
    dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    // 2.500,00 and the stored third 666,67 kept: INSS 3.166,67 x 12 % - 111,4002 = 268,60; IRRF
    // reduced to nothing (up to 5.000,00).
    ASSERT_EQ(Armazenadas(1, 1).size(), 1u);
    EXPECT_EQ(Armazenadas(1, 1).front().inss, M("268,60"));
    EXPECT_EQ(Armazenadas(1, 1).front().liquido, M("2898,07"));

    d.Check("ckManterVerbas", false);
    dialogs.ExpectList({SemHorario(1)});
    dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Armazenadas(1, 1).front().liquido, M("2450,98")) << "calculated anew";
}

// A pay item a person froze in a stored collective vacation: recalculating over it needs the right
// to unfreeze verbas on the individual screen; keeping the verbas keeps it and needs no right.
TEST_F(FeriasColetivasGeralTest, RecalculatingAFrozenVerbaNeedsTheRightToUnfreezeIt) {
    EmpresaDeTeste(db, 1, "Empresa 1");
    Colaborador(1, 1, "01/07/2025", "3000,00");
    host.SetUsuario({7, "Ana", false});
    Grant(kTela, TPermissoes::Todas());
    FormDriver d(AbreFerias());
    Digita(d, "1", "01/07/2026", "20");
    const auto roda = [&] {
        dialogs.ExpectList({SemHorario(1)});
        dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
        d.Click("spOK");
        dialogs.VerifyAllShown();
    };
    roda();
    ASSERT_EQ(Armazenadas(1, 1).at(0).liquido, M("2450,98"));
    db.Execute("update KPXF_EMP_TVERBAFE set BDVALVFE = 2500, BDIGNVALVFE = 'TRUE' where BDCODEMP = 1 and BDCODCOL = 1 and "
               "BDCODVER = (select V.BDCODVER from KPXF_EMP_TVERBAFE V join KPX_BASE_TVERBAS B on B.BDCODVER = V.BDCODVER "
               "where B.BDCLAVER starting with '6.001.0.0.')");

    d.Check("ckRecalculaFolhas", true);
    dialogs.Expect(TMsgDlgType::mtWarning, "^Ana, você não tem permissão para descongelar verbas do cálculo ^Empresa: 1, "
                                           "^Colaborador: 1. Verifique as permissões do ^Grupo de usuários");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Armazenadas(1, 1).at(0).liquido, M("2450,98")) << "the run did not begin";

    d.Check("ckManterVerbas", true);
    roda();
    EXPECT_EQ(Armazenadas(1, 1).at(0).liquido, M("2898,07")) << "the frozen 2.500,00 kept";
}

// A vacation with nothing to pay is not stored: the note says what the employee's pay lacks.
TEST_F(FeriasColetivasGeralTest, AVacationThatPaysNothingIsNotStored) {
    EmpresaDeTeste(db, 1, "Empresa 1");
    Colaborador(1, 1, "01/07/2025", "3000,00");
    {
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TEmployeeWriter escritor(t);
        TColaboradorContrato c;
        c.empresa = 1;
        c.codigo = 2;
        c.nome = "Colaborador 2";
        c.cpf = FolhaNormalFixture::Cpf(1002);
        c.admissao = TDateTime_VEK::FromYmd(2025, 7, 1);
        c.tipoSalario = TTipoSalario::Comissionado;
        escritor.Write(c, TReferencia_VEK(202507));
        t.Commit();
    }
    FormDriver d(AbreFerias());
    Digita(d, "1", "01/07/2026", "20");
    dialogs.ExpectList({SemHorario(1), SemHorario(2),
                        "Empresa: 00001. Colaborador: 000002 - Colaborador 2. Comissionado sem médias para férias."});
    dialogs.Expect(TMsgDlgType::mtInformation, "Cálculo geral finalizado com sucesso!");
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Armazenadas(1, 1).size(), 1u);
    EXPECT_TRUE(Armazenadas(1, 2).empty());
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_ESOCIAL_TARQUIVO where BDCODCOL = 2").AsInt32(), 0);
}

// An engine that fails in the second period of one employee, after the first is pending.
class TFeriasComFalha : public TCalculo_Ferias {
public:
    TFeriasComFalha(DbContext& db, int colaborador)
        : TCalculo_Ferias(db, nullptr, "dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON", 0, 0),
          colaborador_(colaborador) {
        pGravaCalculo(false);
    }
    void Execute() override {
        if (GetCodCol() == colaborador_ && ++vez_ == 2) throw Error(" disco cheio ");
        TCalculo_Ferias::Execute();
    }

private:
    int colaborador_;
    int vez_ = 0;
};

class TfrFeriasComFalha : public TfrCalculoGeralFerias {
public:
    TfrFeriasComFalha(TComponent* owner, int colaborador) : TfrCalculoGeralFerias(owner), colaborador_(colaborador) {
        SetPrivilegioForm(kTela);
        FLogEventCalc->SetForm(kTela);
    }

protected:
    std::unique_ptr<TCalculo> CriaMotor() override {
        return std::make_unique<TFeriasComFalha>(Servico<DbContext>(), colaborador_);
    }

private:
    int colaborador_;
};

// A failure inside one of an employee's periods rolls back the periods he had pending: his
// collective vacation lands whole or not at all, the others' land.
TEST_F(FeriasColetivasGeralTest, AFailureInsideOnePeriodTakesTheEmployeesOtherPeriodsWithIt) {
    EmpresaDeTeste(db, 1, "Empresa 1");
    Colaborador(1, 1, "01/07/2025", "3000,00");
    // 10 days left of his first period, the rest from the second: two periods
    ColaboradorComDezDiasDoPrimeiroPeriodo();
    Colaborador(1, 4, "01/07/2025", "3000,00");
    auto* tela = Create<TfrFeriasComFalha>(app.get(), 3);
    tela->Show();
    FormDriver d(*tela);
    Digita(d, "1", "01/07/2026", "25");
    dialogs.ExpectList({SemHorario(1),
                        "Empresa: 00001. Colaborador: 000003 - Colaborador 3. Atenção! O colaborador ainda não completou "
                        "seu período aquisitivo de direito às férias. Conforme a CLT, artigo 130, após cada período de 12 "
                        "(doze) meses de vigência do contrato de trabalho, o empregado terá direito a férias.",
                        SemHorario(3),
                        "Erro no cálculo das férias (disco cheio). Empresa: 00001. Colaborador: 000003 - Colaborador 3.",
                        SemHorario(4), "Cálculos não gravados (empresa/colaborador): 1/3."});
    d.Click("spOK");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Armazenadas(1, 1).size(), 1u);
    EXPECT_TRUE(Armazenadas(1, 3).empty()) << "his first period, pending when the second failed, went with it";
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_EMP_TFERIAS where BDCODCOL = 3 and BDCOLETIVASFE = 'TRUE'").AsInt32(), 0);
    EXPECT_EQ(Armazenadas(1, 4).size(), 1u);
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_ESOCIAL_TARQUIVO where BDCODCOL = 3").AsInt32(), 0);
}

// The two-day rule by each employee's weekly rest in force at the month's end, read for the whole
// company in its run: told alike there and when the employee is calculated alone, with the same
// vacation stored.
TEST_F(FeriasColetivasGeralTest, TheTwoDayRuleReadsTheTimetablesAloneOrInTheCompanysRun) {
    EmpresaDeTeste(db, 1, "Empresa 1");
    for (int c : {1, 2, 3, 4}) Colaborador(1, c, "01/07/2025", "3000,00");
    // Chart 1 rests on Friday (6), chart 2 on Sunday (1).
    for (auto [qh, dia] : {std::pair(1, 6), std::pair(2, 1)}) {
        db.Insert("KPX_BASE_TQH", {{"BDCODPQUA", 1}, {"BDCODQH", qh}, {"BDDESCQH", "Quadro " + std::to_string(qh)}});
        db.Insert("KPX_BASE_TQH_DIAS", {{"BDCODPQUA", 1}, {"BDCODQH", qh}, {"BDDIASEMQH", dia}, {"BDCODQHH", DbValue()}, {"BDDSR", true}});
    }
    // 1 rests on Friday; 2 on Sunday; 3 moved from Sunday's chart to Friday's in the month; 4 has none.
    for (auto [c, qh] : {std::pair(1, 1), std::pair(2, 2), std::pair(3, 2)})
        db.Execute("update KPX_EMP_TCOL_VINCDIA set BDCODPQUA = 1, BDCODQH = ? where BDCODEMP = 1 and BDCODCOL = ?", {qh, c});
    db.Insert("KPX_EMP_TCOL_VINCDIA", {{"BDCODEMP", 1}, {"BDCODCOL", 3}, {"BDDATACOL", TDateTime_VEK::FromYmd(2026, 7, 10)},
                                       {"BDCODPQUA", 1}, {"BDCODQH", 1}});
    // Wednesday 01/07: Friday 03/07 is two days on.
    auto doisDias = [](int c) {
        return "Empresa: 00001. Colaborador: 00000" + std::to_string(c) + " - Colaborador " + std::to_string(c) +
               ". Conforme a Reforma Trabalhista, Lei 13.467/2017, Artigo 134, § 3º É vedado o início das férias no "
               "período de 2 dias que antecede feriado ou dia de repouso semanal remunerado.";
    };
    TfrCalculoGeralFerias& tela = AbreFerias();
    FormDriver d(tela);
    Digita(d, "1", "01/07/2026", "20");
    tela.SetAutomatico(true);
    tela.ExecutaProcesso();
    const std::string sucesso = "Cálculo geral finalizado com sucesso!";
    EXPECT_EQ(tela.Inconsistencias->Textos(), (std::vector<std::string>{doisDias(1), doisDias(3), SemHorario(4), sucesso}));
    std::map<int, std::vector<Ferias>> naEmpresa;
    for (int c : {1, 2, 3, 4}) {
        naEmpresa[c] = Armazenadas(1, c);
        EXPECT_EQ(naEmpresa[c].size(), 1u) << c;
    }
    for (int c : {1, 2, 3, 4}) {
        // the typed employee is calculated again
        d.Fill("edCODCOL", std::to_string(c));
        tela.ExecutaProcesso();
        const std::vector<std::string> esperado = c == 4   ? std::vector<std::string>{SemHorario(4), sucesso}
                                                  : c == 2 ? std::vector<std::string>{sucesso}
                                                           : std::vector<std::string>{doisDias(c), sucesso};
        EXPECT_EQ(tela.Inconsistencias->Textos(), esperado) << c;
        EXPECT_EQ(Armazenadas(1, c), naEmpresa[c]) << c;
    }
    tela.SetAutomatico(false);
}

}  // namespace
}  // namespace
}  // namespace pm::test
