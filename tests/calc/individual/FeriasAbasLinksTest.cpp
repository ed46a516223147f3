// What the vacation screen shows beside the calculation and where it leads: the absences of the
// period, the worker-credit instalments of the vacation's competence, the accounting entries,
// the receipt, the bases consult, the screens that open it on a vacation, the inactive company
// and the guide of the manuals.
#include <gmock/gmock.h>

#include "FeriasIndividualTest.h"
#include "calc/individual/TfrCalculoIndividualFerias.h"
#include "calc/individual/abas/TParcelasCreditoTrabalhador.h"
#include "platform/paycontrols/ferias/TFeriasBaseCalcMGR.h"
#include "platform/paycontrols/ferias/TFeriasBaseCalcTextos.h"
#include "platform/paycontrols/verbas/TFichaIRRFMGR.h"
#include "platform/screens/paycontrols/TObjetoNaLista.h"
#include "platform/staff/events/TRHF_COLCON_MVINCMGR.h"
#include "platform/ui/Events.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"
#include "platform/veklink/IUrlOpener.h"

namespace pm::test {

// What a screen opened by class name was handed, as the receipt and the bases consult of the
// installation would read it.
class TfrListaRecebida : public TfrSimples_VEK {
public:
    using TfrSimples_VEK::TfrSimples_VEK;
    void SetListaObj(const TListaObj& lista) override {
        TfrSimples_VEK::SetListaObj(lista);
        recebida = lista;
        ultima = this;
    }
    TListaObj recebida;
    static inline TfrListaRecebida* ultima = nullptr;
};
class TfrRelatorioReciboFerias : public TfrListaRecebida {
public:
    using TfrListaRecebida::TfrListaRecebida;
};
class TfrConsultaBasesFerias : public TfrListaRecebida {
public:
    using TfrListaRecebida::TfrListaRecebida;
};

namespace local_calc_individual_FeriasAbasLinksTest {
namespace {

using Linhas = std::vector<std::vector<std::string>>;

Linhas Grade(FormDriver& d, const char* nome) {
    auto& g = d.Get<TStringGrid>(nome);
    Linhas linhas;
    for (int row = 0; row < g.RowCount(); ++row) {
        std::vector<std::string> linha;
        for (int col = 0; col < g.ColCount(); ++col) linha.push_back(g.Cells(col, row));
        linhas.push_back(std::move(linha));
    }
    return linhas;
}

// What would be opened on the workstation.
struct TAbridorGravado : IUrlOpener {
    bool Abre(const std::string& url) override {
        abertos.push_back(url);
        return true;
    }
    std::vector<std::string> abertos;
};

class FeriasAbasLinksTest : public FeriasIndividualTest {
protected:
    FeriasAbasLinksTest() {
        classes.RegisterUnit(ClassUnit<TfrRelatorioReciboFerias>("uRelatorioReciboFerias", TClassKind::Report, "Recibo de férias"));
        classes.RegisterUnit(ClassUnit<TfrConsultaBasesFerias>("uConsultaBasesFerias", TClassKind::Consult, "Bases de férias"));
        Grant("TfrRelatorioReciboFerias", TPermissoes::Todas());
        Grant("TfrConsultaBasesFerias", TPermissoes::Todas());
        TfrListaRecebida::ultima = nullptr;
    }

    // A worker-credit loan of employee 20 with its instalment of March 2026.
    void Emprestimo(int codigo, const char* contrato, const char* banco, const char* parcela, int numero,
                    DbValue maximo = DbValue()) {
        db.Insert("KPX_EMP_TPARCELAMENTOS", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODPARC", codigo},
                                             {"BDCONTRATOPAR", contrato}, {"BDNOMBAN", banco}, {"BDECONSIGNADO", "TRUE"},
                                             {"BDDATAINI", TDateTime_VEK::FromYmd(2026, 1, 10)}, {"BDREFINIPAR", 202602}});
        db.Insert("KPX_EMP_TPARCELAMENTOS_ITENS", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDCODPARC", codigo}, {"BDREFPI", 202603},
                                                   {"BDPARCELAPI", numero}, {"BDVALORPI", M(parcela)},
                                                   {"BDMAXIMOPAR_FER", maximo}, {"BDDESCCALCPAR_FER", "35% das férias"}});
    }
    static const TfrCalculoIndividualFerias& Tela(FormDriver& d) {
        return dynamic_cast<const TfrCalculoIndividualFerias&>(d.Form());
    }
};

// One row per absence of the period from 03/02/2025, the kind told and, for the absence brought
// from the company the employee was transferred from, that company and employee; an empty row
// after them. An absence outside the period is not listed.
TEST_F(FeriasAbasLinksTest, TheAbsencesTabListsThePeriodsAbsencesWithTheTransferredOnesOrigin) {
    for (int ref : {202503, 202504, 202603}) db.Insert("KPX_EMP_TFALTAS", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREFFAL", ref}});
    auto falta = [&](TDateTime_VEK dia, int tipo, bool transferida) {
        db.Insert("KPX_EMP_TFALTAS_ITENS",
                  {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREFFAL", dia.GetAnoMes()}, {"BDDATAFAL", dia}, {"BDTIPOFAL", tipo},
                   {"BDTIPOFALTA2", transferida ? 1 : 0}, {"BDCODEMPORIG", transferida ? DbValue(2) : DbValue()},
                   {"BDCODCOLORIG", transferida ? DbValue(7) : DbValue()}});
    };
    falta(TDateTime_VEK::FromYmd(2025, 3, 10), 1, false);
    falta(TDateTime_VEK::FromYmd(2025, 3, 12), 0, false);
    falta(TDateTime_VEK::FromYmd(2025, 4, 2), 1, true);
    falta(TDateTime_VEK::FromYmd(2026, 3, 2), 1, false);
    FormDriver d(AbreFerias());
    d.SelectTab("pcCalculo", "tsFaltas");
    EXPECT_EQ(Grade(d, "sgFaltas"), (Linhas{{"Data", "Tipo de Falta", "Origem"}, {"", "", ""}}))
        << "nothing before the period is typed";
    Chave(d);
    d.SelectTab("pcCalculo", "tsBases").SelectTab("pcCalculo", "tsFaltas");
    EXPECT_EQ(Grade(d, "sgFaltas"), (Linhas{{"Data", "Tipo de Falta", "Origem"},
                                            {"10/03/2025", "Não justificada", ""},
                                            {"12/03/2025", "Justificada", ""},
                                            {"02/04/2025", "Não justificada", "Transferência. Empresa: 2. Colaborador: 7"},
                                            {"", "", ""}}));
    const auto& g = d.Get<TStringGrid>("sgFaltas");
    EXPECT_EQ((std::vector<int>{g.ColWidths(0), g.ColWidths(1), g.ColWidths(2)}), (std::vector<int>{64, 120, 300}));
    d.Close();
}

// The stored vacation's instalments add up to what the vacation could deduct, cut to the largest
// instalment it allowed and given out in their order.
TEST(TParcelasCreditoTrabalhadorTest, TheInstalmentsShareTheirSumUpToTheMaximum) {
    struct Caso {
        std::vector<Currency> parcelas;
        Currency maximo;
        std::vector<Currency> descontos;
    };
    const Caso casos[] = {
        {{M("300"), M("200")}, M("400"), {M("300"), M("100")}},
        {{M("300"), M("200")}, M("600"), {M("300"), M("200")}},
        {{M("300"), M("200")}, M("500"), {M("300"), M("200")}},
        {{M("300"), M("200")}, M("250"), {M("250"), M("0")}},
        {{M("500")}, M("400"), {M("400")}},
        {{}, M("400"), {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TParcelasCreditoTrabalhador::DistribuiAteOMaximo(c.parcelas, c.maximo), c.descontos)
            << c.parcelas.size() << " parcelas, máximo " << c.maximo.ToString(2);
}

// The run lists March's worker-credit instalments with their contracts and banks, and a
// recalculation keeps them so; the stored vacation's instalments share what it could deduct.
TEST_F(FeriasAbasLinksTest, TheWorkerCreditTabKeepsContractAndBankAfterARecalculation) {
    Emprestimo(1, "CT-77", "Banco Azul", "300,00", 2, M("400"));
    Emprestimo(2, "CT-88", "Banco Verde", "200,00", 1, M("400"));
    const Linhas esperadas{{"Contrato", "Banco", "Parcela contratada"},
                           {"CT-77", "Banco Azul", "300,00"},
                           {"CT-88", "Banco Verde", "200,00"},
                           {"TOTAL", "", "500,00"}};
    FormDriver d(AbreFerias());
    FeriasDeMarco(d);
    d.SelectTab("pcCalculo", "tseConsignado");
    EXPECT_EQ(Grade(d, "sgeCT"), esperadas);
    EXPECT_EQ(d.Caption("pnPARCELAMAXIMA"), "400,00");
    EXPECT_EQ(d.Get<TPanel>("pnPARCELAMAXIMA").Hint(), "35% das férias");
    EXPECT_EQ(Tela(d).GetInfoParcelamento().GetItem(0), "20260110.202602.202603.1.2");
    d.Focus("sgVerbas").Key(VK_F5);
    EXPECT_EQ(Grade(d, "sgeCT"), esperadas) << "the recalculation keeps each instalment's loan, contract and bank";
    EXPECT_EQ(Tela(d).GetInfoParcelamento().GetItem(1), "20260110.202602.202603.2.1");
    // the TOTAL row in white bold on grey, the amounts on the right
    auto& g = d.Get<TStringGrid>("sgeCT");
    TCellStyle total, valor;
    g.OnDrawCell(&g, 0, 3, total);
    g.OnDrawCell(&g, 2, 1, valor);
    EXPECT_TRUE(total.bold);
    EXPECT_EQ(total.background, clGray);
    EXPECT_EQ(total.fontColor, clWhite);
    EXPECT_EQ(valor.alignment, TAlignment::taRightJustify);

    d.Key('S', ssCtrl);
    const TInfoParcelamentoCalculo& gravadas = Tela(d).GetInfoParcelamento();
    ASSERT_EQ(gravadas.Count(), 2);
    EXPECT_EQ(gravadas.Parcela(0).FValorDesc, M("300,00")) << "the stored vacation's 500,00 cut to the 400,00 allowed";
    EXPECT_EQ(gravadas.Parcela(1).FValorDesc, M("100,00"));
    d.SelectTab("pcCalculo", "tsBases").SelectTab("pcCalculo", "tseConsignado");
    EXPECT_EQ(Grade(d, "sgeCT"), esperadas);
    d.Close();
}

// Without instalments in the vacation's competence the tab holds its titles and one empty row:
// no TOTAL, no maximum.
TEST_F(FeriasAbasLinksTest, WithoutInstalmentsTheWorkerCreditTabShowsOnlyItsTitles) {
    FormDriver d(AbreFerias());
    FeriasDeMarco(d);
    d.SelectTab("pcCalculo", "tseConsignado");
    EXPECT_EQ(Grade(d, "sgeCT"), (Linhas{{"Contrato", "Banco", "Parcela contratada"}, {"", "", ""}}));
    EXPECT_EQ(d.Caption("pnPARCELAMAXIMA"), "");
    d.Close();
}

// The accounting panel lists the pending vacation's entries, then the stored one's alike; a
// vacation paid before the company's payroll accounting starts posts none.
TEST_F(FeriasAbasLinksTest, TheAccountingPreviewListsThePendingAndTheStoredEntries) {
    std::vector<std::string> vistas;
    modals.On("TfrConsultaContabilizacao", [&](FormDriver& m) {
        vistas.push_back(m.Caption("lbTitulo") + " " + m.Caption("pnTotalDebito") + " " + m.Caption("pnTotalCredito"));
        m.Click("btFechar");
    });
    {
        FormDriver d(AbreFerias());
        FeriasDeMarco(d);
        d.SelectTab("pcCalculo", "tsBases").Click("pnDescContab");
        d.Key('S', ssCtrl);
        d.Click("pnDescContab");
        d.Close();
    }
    ExcluiFerias();
    db.Insert("TINICIO_CONTABILIZACAO", {{"BDCODEMP", 1}, {"BDCODSIS", 2}, {"BDDATA", TDateTime_VEK::FromYmd(2026, 4, 1)}});
    FormDriver d(AbreFerias());
    FeriasDeMarco(d);
    d.SelectTab("pcCalculo", "tsBases").Click("pnDescContab");
    d.Close();
    // vacation 3.000,00 and its third 1.000,00 on the debit side; INSS 311,37 and the net
    // 3.688,63 on the credit side
    EXPECT_EQ(vistas, (std::vector<std::string>{"Contabilização do cálculo (prévia) 4.000,00 4.000,00",
                                                "Contabilização do cálculo gravado 4.000,00 4.000,00",
                                                "Contabilização do cálculo (prévia) 0,00 0,00"}))
        << "paid on 13/03/2026, before the accounting starts on 01/04/2026";
}

// The receipt is offered once an employee is being chosen and opens on the vacation's key edits
// after the text that names this screen; entering the company turns it off again.
TEST_F(FeriasAbasLinksTest, TheReceiptOpensOnTheVacationsKeyEdits) {
    SalvaFerias();
    FormDriver d(AbreFerias());
    d.Focus("edCODEMP");
    EXPECT_FALSE(d.Enabled("spImpressora"));
    Chave(d);
    ASSERT_TRUE(d.Enabled("spImpressora"));
    d.Click("spImpressora");
    ASSERT_NE(TfrListaRecebida::ultima, nullptr);
    const TListaObj& lista = TfrListaRecebida::ultima->recebida;
    ASSERT_EQ(lista.Count(), 5);
    ASSERT_NE(lista.As<TString_Padrao_VEK>(0), nullptr);
    EXPECT_EQ(lista.As<TString_Padrao_VEK>(0)->GetValor(), "TfrCalculoIndividualFerias");
    const std::vector<std::string> edits{"edCODEMP", "edCODCOL", "edINIPERAQUISFE", "edCODFE"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(dynamic_cast<TComponent*>(lista[i + 1])->Name(), edits[static_cast<size_t>(i)]);
    dynamic_cast<TForm*>(TfrListaRecebida::ultima)->Close();
    d.Focus("edCODEMP");
    EXPECT_FALSE(d.Enabled("spImpressora"));
    d.Close();
}

// The bases consult gets, after the frame's objects, the other links of March, the IR sheet of
// the payment month and the stored vacation's bases per competence, each selected.
TEST_F(FeriasAbasLinksTest, TheBasesConsultGetsTheVacationsManagers) {
    SalvaFerias();
    FormDriver d(AbreFerias());
    Chave(d);
    d.Focus("sgVerbas").SelectTab("pcCalculo", "tsBases").Click("pnBaseINSSFe");
    ASSERT_NE(TfrListaRecebida::ultima, nullptr);
    const TListaObj& lista = TfrListaRecebida::ultima->recebida;
    ASSERT_EQ(lista.Count(), 13);
    EXPECT_NE(lista.As<TObjetoNaLista<TRHF_COLCON_MVINCMGR>>(9), nullptr);
    EXPECT_NE(lista.As<TObjetoNaLista<TFichaIRRFMGR>>(10), nullptr);
    const auto* bases = lista.As<TObjetoNaLista<TFeriasBaseCalcMGR>>(11);
    ASSERT_NE(bases, nullptr);
    std::vector<std::pair<int, Currency>> meses;
    for (bases->objeto.First(); !bases->objeto.Eof(); bases->objeto.Next())
        meses.emplace_back(bases->objeto.GetREFFE(), bases->objeto.GetINSSFE());
    EXPECT_EQ(meses, (std::vector<std::pair<int, Currency>>{{202603, M("167,68")}, {202604, M("143,69")}}));
    // the calculation base: its first row the remuneration the vacation was calculated on
    const auto* base = lista.As<TCopiaNaLista<TFeriasBaseCalcTextos>>(12);
    ASSERT_NE(base, nullptr);
    ASSERT_EQ(base->objeto.linhas.size(), 1u);
    EXPECT_EQ(TFeriasBaseCalcTextos::Le(base->objeto.linhas[0]).codigo, 30005);
    EXPECT_GT(TFeriasBaseCalcTextos::Le(base->objeto.linhas[0]).valor, Currency());
    dynamic_cast<TForm*>(TfrListaRecebida::ultima)->Close();
    d.Close();
}

// The eSocial totals report without a vacation code stops at the period: the focus waits in its end.
TEST_F(FeriasAbasLinksTest, TheTotalsReportWithoutACodeLeavesTheFocusInThePeriodsEnd) {
    auto* relatorio = Create<TfrRelatorioResumoESocial>(app.get());
    relatorio->Show();
    TListaObj lista;
    lista.AddInteger(1);
    lista.AddInteger(20);
    lista.AddString("03/02/2025");
    lista.AddInteger(0);
    TForm* tela = TPackages_Padrao_VEK::CarregaFormParamsObj(kFeriasTela, relatorio, lista);
    ASSERT_NE(tela, nullptr);
    FormDriver d(*tela);
    EXPECT_EQ(d.Text("edCODEMP"), "1");
    EXPECT_EQ(d.Text("edCODCOL"), "20");
    EXPECT_EQ(d.Text("edINIPERAQUISFE"), "03/02/2025");
    EXPECT_EQ(d.Text("edFIMPERAQUISFE"), "02/02/2026");
    EXPECT_EQ(d.FocusedName(), "edFIMPERAQUISFE");
    d.Close();
}

// The payroll mirror creates the screen and drives its public handlers: the employee's entry
// offers the receipt, his exit proposes his period, which the mirror then overwrites with the
// vacation's; leaving the code loads the stored vacation.
TEST_F(FeriasAbasLinksTest, ThePayrollMirrorDrillsDownThroughThePublicHandlers) {
    SalvaFerias();
    auto* tela = dynamic_cast<TfrCalculoIndividualFerias*>(classes.CreateInstance(kFeriasTela, app.get()));
    ASSERT_NE(tela, nullptr);
    tela->edCODEMP->Vale(1);
    tela->edCODEMP->AtualizaDescricao();
    tela->edCODCOL->Vale(20);
    tela->edCODCOLEnter(tela->edCODCOL);
    tela->edCODCOL->AtualizaDescricao();
    tela->edCODCOLExit(tela->edCODCOL);
    EXPECT_EQ(tela->edINIPERAQUISFE->Text(), "03/02/2020") << "the period proposed for him";
    tela->edINIPERAQUISFE->SetText("03/02/2025");
    tela->edFIMPERAQUISFE->SetText("02/02/2026");
    tela->edCODFE->SetText("1");
    tela->Show();
    FormDriver d(*tela);
    EXPECT_TRUE(d.Enabled("spImpressora"));
    d.Focus("edCODFE").Focus("sgVerbas");
    EXPECT_EQ(d.Text("edINIPERGOZOFE"), "16/03/2026") << "the stored vacation";
    EXPECT_EQ(d.Caption("pnLiquido"), "3.688,63");
    d.Close();
}

// A company inactive for calculations in the working competence is told when it is left; the
// vacation may still be calculated.
TEST_F(FeriasAbasLinksTest, AnInactiveCompanyIsToldAndTheVacationStillCalculated) {
    db.Execute("update TEMPRESAS_REF set BDSITEMP = 'TRUE' where BDCODEMP = 1");
    FormDriver d(AbreFerias());
    dialogs.ExpectList({"Empresa: 1 está inativa para cálculo de férias nesta competência: 03/2026"});
    d.Fill("edCODEMP", "1");
    dialogs.VerifyAllShown();
    d.Fill("edCODCOL", "20").Fill("edINIPERAQUISFE", "03/02/2025").Fill("edCODFE", "1").Fill("edINIPERGOZOFE", "16/03/2026");
    d.Focus("sgVerbas");
    EXPECT_EQ(d.Caption("pnLiquido"), "3.688,63");
    d.Close();
}

// The guide opens at the manuals' address the installation set, never at one of its own; without
// it the clerk is told how to set it.
TEST_F(FeriasAbasLinksTest, TheGuideOpensAtTheConfiguredAddressOfTheManuals) {
    TAbridorGravado abridor;
    host.SetUrlOpener(&abridor);
    FormDriver d(AbreFerias());
    EXPECT_EQ(d.Get<TSpeedButton>("speBook").Hint(), "eBook");
    dialogs.Expect("O guia de férias não pode ser aberto: informe o endereço dos manuais do sistema (\"manuais.url\") nas "
                   "configurações.");
    d.Click("speBook");
    dialogs.VerifyAllShown();
    EXPECT_TRUE(abridor.abertos.empty());
    host.SetSetting("manuais.url", "https://manuais.exemplo.test/folha");
    d.Click("speBook");
    EXPECT_EQ(abridor.abertos,
              (std::vector<std::string>{"https://manuais.exemplo.test/folha/Guia_completo_de_Gestao_de_Ferias.pdf"}));
    d.Close();
    host.SetUrlOpener(nullptr);
}

}  // namespace
}  // namespace
}  // namespace pm::test
