// The employer-portal export of the emergency-programme agreements of 06/2020 as an office clerk
// runs it: company 1 "Metalúrgica Aurora" (a CNPJ) with its workers' reductions and suspensions,
// company 2 "Rui Prado" registered with an 11-digit CPF; the files read back byte by byte and the
// exported-agreement records read from the database.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "obligations/monthly/ArquivosMinisterioUnits.h"
#include "obligations/monthly/RegrasEmpregadorWeb.h"
#include "obligations/monthly/SalariosAnterioresBEm.h"
#include "support/ChildProcess.h"
#include "support/ChildScreen.h"
#include "support/DbScreenTest.h"
#include "support/TestEngineLock.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "support/TestDatabase.h"
#include "platform/ui/TComboBox.h"

namespace pm {
namespace local_obligations_monthly_EmpregadorWebTest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr const char* kTela = "TfrExportacaoEmpregadorWeb";
constexpr const char* kCabecalho =
    "\"Tipo Inscricao\";\"CNPJ/CEI\";\"CNO\";\"Data Admissao\";\"CPF Trabalhador\";\"PIS/PASEP Trabalhador\";\"Nome "
    "Trabalhador\";\"Nome Mae Trabalhador\";\"Data Nascimento Trabalhador\";\"Tipo Adesao\";\"Data Acordo\";\"Percentual "
    "Reducao Carga Horaria\";\"Dias Duracao\";\"Codigo Banco\";\"Agencia Bancaria\";\"DV Agencia Bancaria\";\"Conta "
    "Bancaria\";\"DV Conta Bancaria\";\"Tipo Conta\";\"Ultimo Salario\";\"Penultimo Salario\";\"Antepenultimo Salario\"";

Currency M(const char* v) { return Currency::Parse(v); }
TDateTime_VEK D(int y, int m, int d) { return TDateTime_VEK::FromYmd(y, m, d); }

// The three salaries before agreements started in 06/2020, by hand from the months' INSS bases.
TEST(SalariosAnterioresBEm, MesesAnterioresComImpedimentosEAdmissao) {
    const std::map<int, Currency> bases{{202001, M("1000")}, {202002, M("1100")}, {202003, M("1200")},
                                        {202004, M("1300")}, {202005, M("1400")}};
    const auto salarios = [&](TDadosSalariosBEm dados) {
        if (dados.basesInss.empty()) dados.basesInss = bases;
        const TSalariosBEm s = UltimosTresSalarios(dados, 202006);
        const auto t = [](const std::optional<Currency>& c) { return c ? c->ToString(2, false) : std::string("-"); };
        return t(s.ultimo) + " " + t(s.penultimo) + " " + t(s.antepenultimo);
    };
    TDadosSalariosBEm comum;
    comum.referenciaAdmissao = 201901;
    EXPECT_EQ(salarios(comum), "1400,00 1300,00 1200,00");
    // a leave in May: April, March and February
    TDadosSalariosBEm licenca = comum;
    licenca.impedimentos = {{D(2020, 5, 10), D(2020, 5, 20)}};
    EXPECT_EQ(salarios(licenca), "1300,00 1200,00 1100,00");
    // a leave that ends on 1 May still touches May; one that starts on 1 June does not
    TDadosSalariosBEm bordas = comum;
    bordas.impedimentos = {{D(2020, 4, 20), D(2020, 5, 1)}, {D(2020, 6, 1), TDateTime_VEK()}};
    EXPECT_EQ(salarios(bordas), "1200,00 1100,00 1000,00");
    // a reduction of 25 % through March: April, then February and January
    TDadosSalariosBEm reducao = comum;
    reducao.impedimentos = {{D(2020, 3, 1), D(2020, 3, 31)}};
    EXPECT_EQ(salarios(reducao), "1400,00 1300,00 1100,00");
    // admitted in April: May, April and nothing before
    TDadosSalariosBEm admitido = comum;
    admitido.referenciaAdmissao = 202004;
    EXPECT_EQ(salarios(admitido), "1400,00 1300,00 -");
    // admitted in April with a leave in April: no salary goes back past the admission
    admitido.impedimentos = {{D(2020, 4, 15), D(2020, 4, 30)}};
    EXPECT_EQ(salarios(admitido), "1400,00 - -");
    // an open leave from February: only January before it
    TDadosSalariosBEm aberta = comum;
    aberta.impedimentos = {{D(2020, 2, 3), TDateTime_VEK()}};
    EXPECT_EQ(salarios(aberta), "1000,00 - -");
    // a last month without base falls back on the highest remuneration; the others do not
    TDadosSalariosBEm semBase = comum;
    semBase.basesInss = {{202004, M("1300")}, {202005, M("0")}};
    semBase.maiorRemuneracao = M("1500");
    EXPECT_EQ(salarios(semBase), "1500,00 1300,00 -");
}

TEST(RegrasEmpregadorWeb, FaixasDoBEmEDigitos) {
    const struct {
        const char* percentual;
        const char* faixa;
    } faixas[] = {{"24,9999", "-"}, {"25", "25"}, {"30", "25"}, {"49,99", "25"}, {"50", "50"},
                  {"69,99", "50"}, {"70", "70"}, {"85", "70"}, {"100", "70"}, {"20", "-"}};
    for (const auto& f : faixas)
        EXPECT_EQ(empregadorweb::FaixaReducao(M(f.percentual)).value_or("-"), f.faixa) << f.percentual;
    EXPECT_EQ(empregadorweb::DigitosValor(M("9,75")), "975");
    EXPECT_EQ(empregadorweb::DigitosValor(M("1234,565")), "123457");  // half up to the cent
    EXPECT_EQ(empregadorweb::DigitosValor(M("0")), "000");
    EXPECT_EQ(empregadorweb::TipoInscricao("11.222.333/0001-81").value_or("-"), "1");
    EXPECT_EQ(empregadorweb::TipoInscricao("123456789012").value_or("-"), "2");
    EXPECT_EQ(empregadorweb::TipoInscricao("52998224725").value_or("-"), "-");
    EXPECT_EQ(empregadorweb::DiasDuracao(D(2020, 6, 1), D(2020, 6, 5)), "05");
    EXPECT_EQ(empregadorweb::DiasDuracao(D(2020, 6, 1), D(2020, 7, 30)), "60");
    EXPECT_EQ(empregadorweb::Conteudo({"a", "b", "c"}), "a\rb\rc");
    EXPECT_FALSE(empregadorweb::CampoAceito("D\"Ávila"));
    EXPECT_FALSE(empregadorweb::CampoAceito("linha\nquebrada"));
    EXPECT_EQ(empregadorweb::PrimeirosCaracteres("Ãção", 2), "Ãç");
}

class EmpregadorWebTest : public test::DbScreenTest {
protected:
    EmpregadorWebTest() {
        for (const TPackageUnit& unit : ArquivosMinisterioUnits()) classes.RegisterUnit(unit);
        Grant(kTela, TPermissoes::Todas());
        pasta = test::MakeTempFolder();
        Empresa(1, "Metalúrgica Aurora", "11222333000181");
        Empresa(2, "Rui Prado", "52998224725");
        db.Insert("KPX_BASE_TCLASSE", {{"BDCODCLA", 1}, {"BDDESCCLA", "Empregado"}, {"BDGRUPOCLA", 1}});
        db.Insert("KPX_BASE_TPREPSIT", {{"BDCODSIT", 30}, {"BDDESCSIT", "Suspensão BEm"}, {"BDSUSPMP", "TRUE"}});
        db.Insert("KPX_BASE_TPREPSIT", {{"BDCODSIT", 15}, {"BDDESCSIT", "Doença"}, {"BDSUSPMP", "FALSE"}});
        db.Insert("TBANCOS", {{"BDCODBAN", 1}, {"BDNOMBAN", "Banco do Brasil"}});
        db.Insert("TBANCOS_AG", {{"BDCODBAN", 1}, {"BDCODAG", 1234}, {"BDCODAGBAN", "1234"}, {"BDCODAGBANDV", "5"}});
        db.Insert("TBANCOS_AG", {{"BDCODBAN", 1}, {"BDCODAG", 12345}, {"BDCODAGBAN", "12345"}, {"BDCODAGBANDV", "0"}});
        // 1 Ana: 30 % from 01/06 to 30/07, salaries May, April, March
        Colaborador(1, 1, "Ana Reis", "11144477735", D(2019, 1, 10), 1);
        Reducao(1, 1, 1, D(2020, 6, 1), D(2020, 7, 30), "30");
        Bases(1, 1, {{202003, "1999,99"}, {202004, "2100,50"}, {202005, "2000"}});
        // 2 Bruno: 50 % from 01/06, 85 % from 16/06 and a suspension from 25/06: one main line, two in "_2_"
        Colaborador(1, 2, "Bruno Lima", "22255588846", D(2019, 1, 10), 1);
        Reducao(1, 2, 1, D(2020, 6, 1), D(2020, 6, 15), "50");
        Reducao(1, 2, 2, D(2020, 6, 16), D(2020, 6, 24), "85");
        Situacao(1, 2, 30, D(2020, 6, 25), D(2020, 6, 30));
        Bases(1, 2, {{202003, "1500"}, {202004, "1500"}, {202005, "1500"}});
        // 3 Carla: 20 %, below the programme's minimum
        Colaborador(1, 3, "Carla Dias", "33366699957", D(2019, 1, 10), 1);
        Reducao(1, 3, 1, D(2020, 6, 1), D(2020, 6, 30), "20");
        // 4 Davi: account type 2, a leave in May and a 25 % reduction in March: April, February, January
        Colaborador(1, 4, "Davi Costa", "44477711163", D(2019, 1, 10), 2);
        Reducao(1, 4, 1, D(2020, 6, 1), D(2020, 6, 30), "70");
        Reducao(1, 4, 2, D(2020, 3, 1), D(2020, 3, 31), "25");
        Situacao(1, 4, 15, D(2020, 5, 10), D(2020, 5, 20));
        Bases(1, 4, {{202001, "1000"}, {202002, "1100"}, {202003, "900"}, {202004, "1300"}, {202005, "700"}});
        // 5 Elisa: a suspension, May without INSS base (the May payroll gives 1.800,00), April 1.750,25
        Colaborador(1, 5, "Elisa Nunes", "55588822270", D(2019, 1, 10), 1);
        Situacao(1, 5, 30, D(2020, 6, 1), D(2020, 6, 30));
        Bases(1, 5, {{202004, "1750,25"}});
        db.Insert("KPXF_EMP_TFOLHANORMAL", {{"BDCODEMP", 1}, {"BDCODCOL", 5}, {"BDREFFN", 202005}, {"BDSALBASEFN", M("1800")},
                                             {"BDBINSSFN", M("0")}});
        // 6 Iara: a double quote in her name
        Colaborador(1, 6, "Iara D\"Ávila", "66699933380", D(2019, 1, 10), 1);
        Reducao(1, 6, 1, D(2020, 6, 1), D(2020, 6, 30), "50");
        // company 2, 1 João: the employer's registration has 11 digits
        Colaborador(2, 1, "João Prado", "77711144496", D(2019, 1, 10), 1);
        Reducao(2, 1, 1, D(2020, 6, 1), D(2020, 6, 30), "50");
    }
    ~EmpregadorWebTest() override { std::filesystem::remove_all(pasta); }

    void Empresa(int codigo, const char* nome, const char* cnpj) {
        db.Insert("TEMPRESAS", {{"BDCODEMP", codigo}, {"BDCNPJEMP", cnpj}});
        db.Insert("TEMPRESAS_REF", {{"BDCODEMP", codigo}, {"BDREFEMP", 201901}, {"BDNOMEMP", nome}});
    }
    void Colaborador(int empresa, int codigo, const char* nome, const char* cpf, TDateTime_VEK admissao, int tipoConta) {
        db.Insert("KPX_EMP_TCOLCON", {{"BDCODEMP", empresa}, {"BDCODCOL", codigo}, {"BDCPFCOL", cpf}, {"BDDATAADMCOL", admissao},
                                       {"BDDATANASCCOL", D(1990, 3, codigo)}});
        db.Insert("KPX_EMP_TCOLCON_CAD", {{"BDCODEMP", empresa}, {"BDCODCOL", codigo}, {"BDREFCOL", 201901}, {"BDNOMCOL", nome}});
        db.Insert("KPX_EMP_TCOLCON_DOCREF",
                  {{"BDCODEMP", empresa}, {"BDCODCOL", codigo}, {"BDREFCOL", 201901}, {"BDPISCOL", "1203456789" + std::to_string(codigo)}});
        if (codigo != 2)
            db.Insert("KPX_EMP_TCOL_PARENT", {{"BDCODEMP", empresa}, {"BDCODCOL", codigo}, {"BDNOMMAECOL", "Maria da Silva"}});
        db.Insert("KPXF_EMP_TCOLCON_FGTSGPS",
                  {{"BDCODEMP", empresa}, {"BDCODCOL", codigo}, {"BDREFCOL", 201901}, {"BDCATEGORIAESOCIAL", 101}});
        db.Insert("KPX_EMP_TCOLCON_VINC", {{"BDCODEMP", empresa}, {"BDCODCOL", codigo}, {"BDREFCOL", 201901}, {"BDCODCLA", 1}});
        db.Insert("KPXF_EMP_TCOLCON_BANCO", {{"BDCODEMP", empresa}, {"BDCODCOL", codigo}, {"BDREFCOL", 201901}, {"BDTIPOCTACOL", tipoConta},
                                              {"BDCODFEBRABAN", 1}, {"BDCODAGBAN", 1234}, {"BDCTADEPCOL", "98765"},
                                              {"BDDIGCTADEPCOL", "4"}});
    }
    void Reducao(int empresa, int colaborador, int codigo, TDateTime_VEK inicio, TDateTime_VEK fim, const char* percentual) {
        db.Insert("KPX_EMP_TREDUCAOCOL", {{"BDCODEMP", empresa}, {"BDCODCOL", colaborador}, {"BDCODREDSAL", codigo},
                                           {"BDDATAINIREDSAL", inicio}, {"BDDATAFIMREDSAL", fim}, {"BDPERCREDSAL", M(percentual)}});
    }
    void Situacao(int empresa, int colaborador, int situacao, TDateTime_VEK inicio, TDateTime_VEK fim) {
        db.Insert("KPX_EMP_TSITCOL", {{"BDCODEMP", empresa}, {"BDCODCOL", colaborador}, {"BDDATAINISEFIP", inicio},
                                       {"BDCODSIT", situacao}, {"BDDATAINISIT", inicio}, {"BDDATAFIMSIT", fim}});
    }
    void Bases(int empresa, int colaborador, std::initializer_list<std::pair<int, const char*>> meses) {
        for (const auto& [referencia, base] : meses)
            db.Insert("KPXF_EMP_TFICHAINSS",
                      {{"BDCODEMP", empresa}, {"BDCODCOL", colaborador}, {"BDREF_FINSS", referencia}, {"BDBINSSN_FINSS", M(base)}});
    }

    FormDriver Abre() {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance(kTela, app.get()));
        form->Show();
        return FormDriver(*form);
    }
    // The person's run: company, folder, period, file kind, OK.
    void Preenche(FormDriver& d, const char* empresa, const char* de, const char* ate) {
        d.Fill("edCodEmp", empresa);
        d.Fill("edArquivo", pasta.string());
        d.Fill("edDataInicial", de);
        d.Fill("edDataFinal", ate);
    }
    std::string Arquivo(const char* nome) const {
        std::ifstream in(pasta / nome, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<std::string> Linhas(const char* nome) const {
        std::vector<std::string> linhas;
        std::string texto = Arquivo(nome), linha;
        std::istringstream in(texto);
        while (std::getline(in, linha, '\r')) linhas.push_back(linha);
        return linhas;
    }
    std::vector<std::string> ItensDaLista() const {
        std::vector<std::string> itens;
        for (const auto& lista : dialogs.Lists())
            for (const auto& item : lista) itens.push_back(item.text);
        return itens;
    }
    int64_t Registros() { return db.QueryValue("select count(*) from KPX_BASE_TEMPREGADORWEB_EXP").AsInt64(); }

    std::filesystem::path pasta;
};

std::string L(std::initializer_list<const char*> campos) {
    std::vector<std::string> v(campos.begin(), campos.end());
    return empregadorweb::Linha(v);
}

TEST_F(EmpregadorWebTest, NovoAcordoArquivosLinhaALinha) {
    FormDriver d = Abre();
    EXPECT_EQ(d.Get<TComboBox>("cbTipoArquivo").ItemIndex(), 0);
    Preenche(d, "", "01/06/2020", "30/06/2020");
    dialogs.ExpectList({"Colaborador: 1 - Ana Reis. Data do acordo: 01/06/2020 - Tipo de acordo: Redução da carga horária - Quantidade de dias: 60",
                        "Colaborador: 2 - Bruno Lima. Data do acordo: 01/06/2020 - Tipo de acordo: Redução da carga horária - Quantidade de dias: 15",
                        "Colaborador: 2 - Bruno Lima. Este colaborador possuí mais de um processo de redução/suspensão, conforme leiaute do BEm foi gerado um arquivo para cada processo.",
                        "Colaborador: 2 - Bruno Lima. Data do acordo: 16/06/2020 - Tipo de acordo: Redução da carga horária - Quantidade de dias: 09",
                        "Colaborador: 2 - Bruno Lima. Este colaborador possuí mais de um processo de redução/suspensão, conforme leiaute do BEm foi gerado um arquivo para cada processo.",
                        "Colaborador: 2 - Bruno Lima. Data do acordo: 25/06/2020 - Tipo de acordo: Suspensão do contrato - Quantidade de dias: 06",
                        "Colaborador: 3 - Carla Dias. O percentual de redução informado é de 20%. O percentual mínimo de redução para o Benefício Extraordinário Mensal é de 25%.",
                        "Colaborador: 4 - Davi Costa. Data do acordo: 01/06/2020 - Tipo de acordo: Redução da carga horária - Quantidade de dias: 30",
                        "Colaborador: 5 - Elisa Nunes. Data do acordo: 01/06/2020 - Tipo de acordo: Suspensão do contrato - Quantidade de dias: 30",
                        "Colaborador: 6 - Iara D\"Ávila. O campo \"Nome Trabalhador\" contém aspas duplas ou quebra de linha, que o arquivo do ^Empregador ^Web não aceita.",
                        "Tipo de inscrição inválido."});
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo finalizado com sucesso.");
    d.Click("spConfirmar");
    dialogs.VerifyAllShown();

    const std::string texto = Arquivo("E000001_EmpregadorWeb.csv");
    EXPECT_EQ(texto.find('\n'), std::string::npos);
    EXPECT_NE(texto.back(), '\r');  // the last line has no line end
    EXPECT_THAT(Linhas("E000001_EmpregadorWeb.csv"),
                ElementsAre(kCabecalho,
                            L({"1", "11222333000181", "", "10/01/2019", "11144477735", "12034567891", "Ana Reis", "Maria da Silva",
                               "01/03/1990", "1", "01/06/2020", "25", "60", "1", "1234", "5", "98765", "4", "1", "200000", "210050",
                               "199999"}),
                            L({"1", "11222333000181", "", "10/01/2019", "22255588846", "12034567892", "Bruno Lima", "Não informado",
                               "02/03/1990", "1", "01/06/2020", "50", "15", "1", "1234", "5", "98765", "4", "1", "150000", "150000",
                               "150000"}),
                            // account type 2: no bank fields; a leave in May and a 25 % reduction in March are skipped
                            L({"1", "11222333000181", "", "10/01/2019", "44477711163", "12034567894", "Davi Costa", "Maria da Silva",
                               "04/03/1990", "1", "01/06/2020", "70", "30", "", "", "", "", "", "", "130000", "110000", "100000"}),
                            // a suspension: no percentage; May without INSS base takes the May payroll's 1.800,00
                            L({"1", "11222333000181", "", "10/01/2019", "55588822270", "12034567895", "Elisa Nunes", "Maria da Silva",
                               "05/03/1990", "0", "01/06/2020", "", "30", "1", "1234", "5", "98765", "4", "1", "180000", "175025",
                               ""})));
    EXPECT_THAT(Linhas("E000001_2_EmpregadorWeb.csv"),
                ElementsAre(kCabecalho,
                            L({"1", "11222333000181", "", "10/01/2019", "22255588846", "12034567892", "Bruno Lima", "Não informado",
                               "02/03/1990", "1", "16/06/2020", "70", "09", "1", "1234", "5", "98765", "4", "1", "150000", "150000",
                               "150000"}),
                            L({"1", "11222333000181", "", "10/01/2019", "22255588846", "12034567892", "Bruno Lima", "Não informado",
                               "02/03/1990", "0", "25/06/2020", "", "06", "1", "1234", "5", "98765", "4", "1", "150000", "150000",
                               "150000"})));
    EXPECT_FALSE(std::filesystem::exists(pasta / "E000002_EmpregadorWeb.csv"));

    // one record per exported agreement, the main file's name also for the lines of the second file
    EXPECT_EQ(Registros(), 6);
    const std::string principal = (pasta / "E000001_EmpregadorWeb.csv").string();
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_BASE_TEMPREGADORWEB_EXP where BDARQUIVO = ?", {principal}).AsInt64(), 6);
    EXPECT_EQ(db.QueryValue("select BDULTSALARIO from KPX_BASE_TEMPREGADORWEB_EXP where BDCODCOL = 4").AsCurrency(), M("1300"));
    EXPECT_EQ(db.QueryValue("select BDDATAEXP from KPX_BASE_TEMPREGADORWEB_EXP where BDCODCOL = 1").AsDate(), D(2026, 3, 20));
    EXPECT_TRUE(db.QueryValue("select BDDATAANTECIPACAO from KPX_BASE_TEMPREGADORWEB_EXP where BDCODCOL = 1").IsNull());
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_BASE_TEMPREGADORWEB_EXP where BDCODCOL in (3, 6) or BDCODEMP = 2").AsInt64(), 0);

    const std::string log = db.QueryValue("select BDTEXTO from TLOG_EVENTOS where BDFORM = ? and BDTIPOACAO = 4", {kTela}).AsString();
    EXPECT_THAT(log, HasSubstr("Exportação EmpregadorWeb"));
    EXPECT_THAT(log, HasSubstr("Todos os colaboradores"));
    EXPECT_THAT(log, HasSubstr("Data inicial de: 01/06/2020 até: 30/06/2020"));
    EXPECT_THAT(log, HasSubstr(principal));
}

TEST_F(EmpregadorWebTest, ReexportacaoPerguntaESubstituiORegistro) {
    FormDriver d = Abre();
    Preenche(d, "1", "01/06/2020", "30/06/2020");
    dialogs.ExpectListStart(std::vector<std::string>(10, ""));
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo finalizado com sucesso.");
    d.Click("spConfirmar");
    dialogs.VerifyAllShown();
    db.Execute("update KPX_BASE_TEMPREGADORWEB_EXP set BDDATAEXP = ?, BDHORAEXP = '08:15:30'", {D(2026, 3, 2)});
    // a new percentage for Ana; "no" keeps her old record and leaves her out, "yes" for the others
    db.Execute("update KPX_EMP_TREDUCAOCOL set BDPERCREDSAL = 50 where BDCODEMP = 1 and BDCODCOL = 1");
    dialogs.Expect(TMsgDlgType::mtConfirmation,
                   "Empresa: 1, ^Colaborador: 1 - ^Ana ^Reis, foi exportado no dia 02/03/2026 às 08:15:30.\r\r^Deseja gerá-lo "
                   "novamente neste arquivo?",
                   mrNo);
    for (int i = 0; i < 5; ++i) dialogs.ExpectStart(TMsgDlgType::mtConfirmation, "Empresa: 1, ^Colaborador: ", mrYes);
    dialogs.ExpectListStart(std::vector<std::string>(9, ""));
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo finalizado com sucesso.");
    d.Click("spConfirmar");
    dialogs.VerifyAllShown();
    const auto linhas = Linhas("E000001_EmpregadorWeb.csv");
    ASSERT_EQ(linhas.size(), 4u);  // Bruno, Davi, Elisa
    EXPECT_THAT(linhas[1], HasSubstr("Bruno Lima"));
    EXPECT_EQ(Registros(), 6);
    EXPECT_EQ(db.QueryValue("select BDDATAEXP from KPX_BASE_TEMPREGADORWEB_EXP where BDCODCOL = 1").AsDate(), D(2026, 3, 2));
    EXPECT_EQ(db.QueryValue("select BDPERCREDUCAO from KPX_BASE_TEMPREGADORWEB_EXP where BDCODCOL = 1").AsCurrency(), M("30"));
    EXPECT_EQ(db.QueryValue("select BDDATAEXP from KPX_BASE_TEMPREGADORWEB_EXP where BDCODCOL = 4").AsDate(), D(2026, 3, 20));
}

// A re-exported agreement whose worker now has an error keeps its old record: it was not sent again.
TEST_F(EmpregadorWebTest, ReexportacaoComErroMantemORegistroAntigo) {
    FormDriver d = Abre();
    Preenche(d, "1", "01/06/2020", "30/06/2020");
    d.Fill("edCODCOL", "1");
    dialogs.ExpectListStart({""});
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo finalizado com sucesso.");
    d.Click("spConfirmar");
    dialogs.VerifyAllShown();
    ASSERT_EQ(Registros(), 1);
    db.Execute("update KPX_EMP_TCOLCON_CAD set BDNOMCOL = 'Ana \"Reis\"' where BDCODEMP = 1 and BDCODCOL = 1");
    dialogs.ExpectStart(TMsgDlgType::mtConfirmation, "Empresa: 1, ^Colaborador: 1 - ^Ana ^\"Reis\", foi exportado no dia ", mrYes);
    dialogs.ExpectListStart({"Colaborador: 1 - Ana \"Reis\". O campo \"Nome Trabalhador\" contém aspas duplas"});
    dialogs.Expect(TMsgDlgType::mtInformation, "Não há dados a serem exportados.");
    d.Click("spConfirmar");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Registros(), 1);
    EXPECT_EQ(db.QueryValue("select BDNOME from KPX_BASE_TEMPREGADORWEB_EXP").AsString(), "Ana Reis");
}

TEST_F(EmpregadorWebTest, ReduzirVigenciaSeteCampos) {
    FormDriver d = Abre();
    Preenche(d, "1", "01/06/2020", "30/06/2020");
    d.Fill("edCODCOL", "1");
    dialogs.ExpectStart(TMsgDlgType::mtInformation, "^Reduzir ^Vigência: \r\r");
    d.Pick("cbTipoArquivo", "Reduzir vigência").Tab();
    dialogs.VerifyAllShown();
    dialogs.ExpectListStart({"Colaborador: 1 - Ana Reis. Data do acordo: 01/06/2020"});
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo finalizado com sucesso.");
    d.Click("spConfirmar");
    dialogs.VerifyAllShown();
    EXPECT_THAT(Linhas("E000001_EmpregadorWeb.csv"),
                ElementsAre(L({"Tipo Inscricao", "CNPJ/CEI", "CNO", "Data Admissao", "CPF Trabalhador", "Data Acordo", "Data Antecipacao"}),
                            L({"1", "11222333000181", "", "10/01/2019", "11144477735", "01/06/2020", "30/07/2020"})));
    EXPECT_EQ(db.QueryValue("select BDDATAANTECIPACAO from KPX_BASE_TEMPREGADORWEB_EXP").AsDate(), D(2020, 7, 30));
    EXPECT_EQ(db.QueryValue("select BDULTSALARIO from KPX_BASE_TEMPREGADORWEB_EXP").AsCurrency(), M("0"));
}

TEST_F(EmpregadorWebTest, CancelamentoEProrrogacaoSoExplicam) {
    FormDriver d = Abre();
    Preenche(d, "1", "01/06/2020", "30/06/2020");
    dialogs.ExpectStart(TMsgDlgType::mtInformation, "^Cancelamento do acordo - ");
    d.Pick("cbTipoArquivo", "Cancelamento").Tab();
    dialogs.ExpectStart(TMsgDlgType::mtInformation, "^Cancelamento do acordo - ");
    d.Click("spConfirmar");
    dialogs.ExpectStart(TMsgDlgType::mtInformation, "^Prorrogação de acordo: \r\r");
    d.Pick("cbTipoArquivo", "Prorrogação").Tab();
    dialogs.ExpectStart(TMsgDlgType::mtInformation, "^Prorrogação de acordo: \r\r");
    d.Click("spConfirmar");
    dialogs.VerifyAllShown();
    EXPECT_FALSE(std::filesystem::exists(pasta / "E000001_EmpregadorWeb.csv"));
    EXPECT_EQ(Registros(), 0);
}

TEST_F(EmpregadorWebTest, DatasDoPeriodo) {
    FormDriver d = Abre();
    d.Fill("edCodEmp", "1");
    d.Fill("edArquivo", "  " + pasta.string() + "  ");
    EXPECT_EQ(d.Text("edArquivo"), pasta.string());
    d.Fill("edDataInicial", "10/06/2020");
    EXPECT_EQ(d.Text("edDataFinal"), "30/06/2020");
    dialogs.Expect(TMsgDlgType::mtWarning, "Só poderá ser exportado processos com a data inicial na mesma referência(mês)!");
    d.Fill("edDataFinal", "15/07/2020");
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.Text("edDataFinal"), "");
    EXPECT_EQ(d.FocusedName(), "edDataFinal");
    dialogs.Expect(TMsgDlgType::mtWarning, "A data inicial do processo não foi informada!");
    d.Click("spConfirmar");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Registros(), 0);
}

TEST_F(EmpregadorWebTest, SemAcordosNoPeriodo) {
    FormDriver d = Abre();
    Preenche(d, "1", "01/08/2020", "31/08/2020");
    dialogs.Expect(TMsgDlgType::mtInformation, "Não há dados a serem exportados.");
    d.Click("spConfirmar");
    dialogs.VerifyAllShown();
    EXPECT_EQ(db.QueryValue("select count(*) from TLOG_EVENTOS where BDFORM = ?", {kTela}).AsInt64(), 0);
}

// Only workers admitted up to 28/04/2021 take part; retired ones never.
TEST_F(EmpregadorWebTest, AdmitidosAte28DeAbrilDe2021) {
    Colaborador(1, 7, "Gil Souza", "88822255500", D(2021, 4, 28), 1);
    Reducao(1, 7, 1, D(2021, 5, 3), D(2021, 6, 30), "50");
    Colaborador(1, 8, "Hugo Alves", "99933366610", D(2021, 4, 29), 1);
    Reducao(1, 8, 1, D(2021, 5, 3), D(2021, 6, 30), "50");
    Colaborador(1, 9, "Ivo Matos", "12312312387", D(2019, 4, 1), 1);
    Reducao(1, 9, 1, D(2021, 5, 3), D(2021, 6, 30), "50");
    db.Insert("KPX_EMP_TCOL_HIST", {{"BDCODEMP", 1}, {"BDCODCOL", 9}, {"BDDATAAPOSENTADORIA", D(2020, 1, 1)}});
    FormDriver d = Abre();
    Preenche(d, "1", "01/05/2021", "31/05/2021");
    dialogs.ExpectList({"Colaborador: 7 - Gil Souza. Data do acordo: 03/05/2021 - Tipo de acordo: Redução da carga horária - Quantidade de dias: 59"});
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo finalizado com sucesso.");
    d.Click("spConfirmar");
    dialogs.VerifyAllShown();
    EXPECT_EQ(Linhas("E000001_EmpregadorWeb.csv").size(), 2u);
}

// Company 1 keeps its CNPJ without punctuation: 14 digits, a CNPJ, kind "1". A worker without FGTS/GPS
// data or without a link class cannot be told one of the programme: named, not left out unseen.
// Gil's line by hand: admitted 28/04/2021, PIS 1203456789 + 7, born 07/03/1990, 50 % from 03/05 to
// 30/06/2021 = 29 days of May + 30 of June = 59, bank 1 agency 1234-5 account 98765-4 kind 1; of the
// months before May only April (base 2.200,00) is of the contract: no penultimate nor antepenultimate.
TEST_F(EmpregadorWebTest, CnpjSemPontuacaoEColaboradorSemDadosNomeado) {
    Colaborador(1, 7, "Gil Souza", "88822255500", D(2021, 4, 28), 1);
    Reducao(1, 7, 1, D(2021, 5, 3), D(2021, 6, 30), "50");
    Bases(1, 7, {{202104, "2200"}});
    Colaborador(1, 8, "Lia Moura", "12345678909", D(2020, 2, 3), 1);
    Reducao(1, 8, 1, D(2021, 5, 3), D(2021, 6, 30), "50");
    db.Execute("delete from KPXF_EMP_TCOLCON_FGTSGPS where BDCODEMP = 1 and BDCODCOL = 8");
    Colaborador(1, 9, "Rita Paz", "98765432100", D(2020, 2, 3), 1);
    Reducao(1, 9, 1, D(2021, 5, 3), D(2021, 6, 30), "50");
    db.Execute("delete from KPX_EMP_TCOLCON_VINC where BDCODEMP = 1 and BDCODCOL = 9");
    FormDriver d = Abre();
    Preenche(d, "1", "01/05/2021", "31/05/2021");
    dialogs.ExpectList({"Colaborador: 7 - Gil Souza. Data do acordo: 03/05/2021 - Tipo de acordo: Redução da carga horária - Quantidade de dias: 59",
                        "Colaborador: 8 - Lia Moura. O colaborador não possui dados de FGTS/GPS (categoria do eSocial) cadastrados.",
                        "Colaborador: 9 - Rita Paz. O colaborador não possui classe de vínculo cadastrada."});
    dialogs.Expect(TMsgDlgType::mtInformation, "Processo finalizado com sucesso.");
    d.Click("spConfirmar");
    dialogs.VerifyAllShown();
    EXPECT_THAT(Linhas("E000001_EmpregadorWeb.csv"),
                ElementsAre(kCabecalho, L({"1", "11222333000181", "", "28/04/2021", "88822255500", "12034567897", "Gil Souza",
                                           "Maria da Silva", "07/03/1990", "1", "03/05/2021", "50", "59", "1", "1234", "5",
                                           "98765", "4", "1", "220000", "", ""})));
    const auto grupos = [this] {
        std::vector<std::string> g;
        for (const auto& lista : dialogs.Lists())
            for (const auto& item : lista) g.push_back(item.group);
        return g;
    }();
    ASSERT_EQ(grupos.size(), 3u);
    EXPECT_THAT(grupos[1], HasSubstr("Colaboradores com erro"));
    EXPECT_THAT(grupos[2], HasSubstr("Colaboradores com erro"));
    EXPECT_EQ(db.QueryValue("select BDTIPOINSCRICAO from KPX_BASE_TEMPREGADORWEB_EXP where BDCODCOL = 7").AsInt32(), 1);
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_BASE_TEMPREGADORWEB_EXP where BDCODCOL in (8, 9)").AsInt64(), 0);
}

// The child of the interruption test: the clerk exports 06/2020 of company 1 again into the folder
// named, answering yes to every question, until the parent kills it in the middle of the records.
constexpr const char* kBancoDoFilho = "PM_EMPREGADORWEB_BANCO";
constexpr const char* kPastaDoFilho = "PM_EMPREGADORWEB_PASTA";
constexpr const char* kNoMeio = "empregadorweb-pela-metade";
constexpr const char* kFim = "empregadorweb-gravado";

TEST(EmpregadorWebFilho, Reexporta) {
    const char* banco = std::getenv(kBancoDoFilho);
    const char* pasta = std::getenv(kPastaDoFilho);
    if (banco == nullptr || pasta == nullptr) GTEST_SKIP() << "the child of the interruption test";
    const ConnectionSettings settings = test::ChildSettings(banco);
    test::MidwayHold parada(settings, kNoMeio);
    test::ChildScreenHost filho(settings, {.usuario = {1, "Suporte", true}, .units = ArquivosMinisterioUnits()});
    for (int i = 0; i < 6; ++i) filho.dialogs.ExpectStart(TMsgDlgType::mtConfirmation, "Empresa: 1, ^Colaborador: ", mrYes);
    filho.dialogs.ExpectListStart(std::vector<std::string>(9, ""));
    filho.dialogs.Expect(TMsgDlgType::mtInformation, "Processo finalizado com sucesso.");
    FormDriver d(*TPackages_Padrao_VEK::CarregaForm(kTela, filho.app.get()));
    d.Fill("edCodEmp", "1").Fill("edArquivo", pasta).Fill("edDataInicial", "01/06/2020").Fill("edDataFinal", "30/06/2020");
    d.Click("spConfirmar");
    parada.Release();
    std::cout << kFim << std::endl;
}

// Killed while it replaces the third record, the re-export leaves every old record as it was and
// no record without its file.
TEST_F(EmpregadorWebTest, ReexportacaoMortaNoMeioMantemOsRegistrosAntigos) {
    {
        FormDriver d = Abre();
        Preenche(d, "1", "01/06/2020", "30/06/2020");
        dialogs.ExpectListStart(std::vector<std::string>(10, ""));
        dialogs.Expect(TMsgDlgType::mtInformation, "Processo finalizado com sucesso.");
        d.Click("spConfirmar");
        dialogs.VerifyAllShown();
        d.Close();
    }
    ASSERT_EQ(Registros(), 6);
    db.Execute("update KPX_EMP_TREDUCAOCOL set BDPERCREDSAL = 50 where BDCODEMP = 1 and BDCODCOL = 1");
    test::MidwayHold::Prepare(db);
    db.Execute("create sequence G_LINHAS");
    db.Execute("create trigger T_ESPERA for KPX_BASE_TEMPREGADORWEB_EXP after update as declare x bigint; begin "
               "if (gen_id(G_LINHAS, 1) = 3) then begin x = gen_id(G_PROGRESSO, 1); update T_TRAVA set ID = ID; end end");
    db.CloseContext();
    {
        test::ChildProcess filho(std::filesystem::read_symlink("/proc/self/exe").string(), {"--gtest_filter=EmpregadorWebFilho.*"},
                                 {{"HOME=" + db.Folder().string(), std::string(kBancoDoFilho) + "=" + db.Path(),
                                   std::string(kPastaDoFilho) + "=" + pasta.string(), test::SeparateEngineLock()}});
        ASSERT_TRUE(test::MidwayHold::KillAt(filho, kNoMeio, kFim));
    }
    EXPECT_EQ(Registros(), 6);
    EXPECT_EQ(db.QueryValue("select count(*) from KPX_BASE_TEMPREGADORWEB_EXP where BDDATAEXP = ?", {D(2026, 3, 20)}).AsInt64(), 6);
    EXPECT_EQ(db.QueryValue("select BDPERCREDUCAO from KPX_BASE_TEMPREGADORWEB_EXP where BDCODCOL = 1").AsCurrency(), M("30"));
    // each record names a file that is there, whole
    const auto linhas = Linhas("E000001_EmpregadorWeb.csv");
    ASSERT_EQ(linhas.size(), 5u);
    EXPECT_EQ(linhas.front(), kCabecalho);
    for (const auto& linha : linhas) EXPECT_EQ(std::count(linha.begin(), linha.end(), ';'), 21) << linha;
    EXPECT_EQ(Linhas("E000001_2_EmpregadorWeb.csv").size(), 3u);
}

}  // namespace
}  // namespace
}  // namespace pm
