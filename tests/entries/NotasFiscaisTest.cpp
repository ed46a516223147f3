// The invoices that bear INSS, as a clerk types them: products and services with retention,
// participants, cooperatives and rural producers, with their consults.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "entries/NotasFiscaisUnits.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TStringGrid.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TResourceCountVEK.h"
#include "support/DbScreenTest.h"

namespace pm {
namespace {

using ::testing::ElementsAre;

constexpr const char* kNF = "TfrLancamentoNotasFiscais";
constexpr const char* kCont = "TfrLancamentoNFCont";
constexpr const char* kCoop = "TfrLancamentoNFCoop";
constexpr const char* kRural = "TfrLancamentoNFProdRural";
constexpr const char* kConfirmaExclusao = "Confirma a exclusão do registro?";

// Company 1 "Alfa Comércio Ltda" keeps cost-centre plan 5 (centre 10 "Obra Centro", 11 "Obra Sul");
// company 2 "Beta Retenções" enters its retentions in the fiscal books. Third parties: 7 a
// natural-person producer (CPF), 8 a legal-entity producer (CNPJ), 9 a participant.
class NotasFiscaisTest : public test::DbScreenTest {
protected:
    NotasFiscaisTest() {
        for (const TPackageUnit& unit : NotasFiscaisUnits()) classes.RegisterUnit(unit);
        for (const char* tela : {kNF, kCont, kCoop, kRural}) Grant(tela, TPermissoes::Todas());
        db.Insert("TEMPRESAS", {{"BDCODEMP", 1}});
        db.Insert("TEMPRESAS", {{"BDCODEMP", 2}, {"BDRETINSS", "TRUE"}});
        db.Insert("TEMPRESAS_REF", {{"BDCODEMP", 1}, {"BDREFEMP", 201901}, {"BDNOMEMP", "Alfa Comércio Ltda"}, {"BDCODCENTROS", 5}});
        db.Insert("TEMPRESAS_REF", {{"BDCODEMP", 2}, {"BDREFEMP", 201901}, {"BDNOMEMP", "Beta Retenções"}, {"BDCODCENTROS", 5}});
        db.Insert("TCENTROS", {{"BDCODCENTRO", 5}, {"BDNOME", "Plano de obras"}});
        db.Insert("CENTROS_TPCC", {{"BDCODCENTRO", 5}, {"BDCODTPCC", 10}, {"BDNOMCTA", "Obra Centro"}});
        db.Insert("CENTROS_TPCC", {{"BDCODCENTRO", 5}, {"BDCODTPCC", 11}, {"BDNOMCTA", "Obra Sul"}});
        db.Insert("TTERCEIROS", {{"BDCODTER", 7}, {"BDNOMTER", "João Produtor"}, {"BDCPFCNPJTER", "12345678909"}});
        db.Insert("TTERCEIROS", {{"BDCODTER", 8}, {"BDNOMTER", "Agro Sul Ltda"}, {"BDCPFCNPJTER", "12345678000195"}});
        db.Insert("TTERCEIROS", {{"BDCODTER", 9}, {"BDNOMTER", "Construtora Beira"}, {"BDCPFCNPJTER", "98765432000110"}});
    }

    // The columns of the stored row, in the order named.
    std::vector<DbValue> Linha(const std::string& tabela, int empresa, int chave, const std::string& colunas) {
        std::vector<DbValue> valores;
        size_t inicio = 0;
        while (inicio < colunas.size()) {
            const size_t fim = std::min(colunas.find(", ", inicio), colunas.size());
            valores.push_back(db.QueryValue("select " + colunas.substr(inicio, fim - inicio) + " from " + tabela +
                                                " where BDCODEMP = ? and BDCHAVE = ?",
                                            {empresa, chave}));
            inicio = fim + 2;
        }
        return valores;
    }
    int Conta(const std::string& tabela) { return db.QueryValue("select count(*) from " + tabela).AsInt32(); }
    TForm& Abre(const char* classe) {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance(classe, app.get()));
        form->Show();
        return *form;
    }
    // What the consult's accounting button shows for the invoice on the consult's row, title first:
    // the grid's columns named, " | " between them.
    std::vector<std::string> ContabilizacaoNaConsulta(FormDriver& d, int linhaNota, std::initializer_list<int> colunas) {
        std::vector<std::string> vistos;
        modals.On("TfrConsultaLancamentoNotasFiscais", [&](FormDriver& c) {
            c.SelectCell("grGrid_Padrao_VEK", 0, linhaNota);
            modals.On("TfrConsultaContabilizacao", [&](FormDriver& contabilizacao) {
                const auto& grade = contabilizacao.Get<TStringGrid>("sgLancamentos");
                for (int linha = 0; linha < grade.RowCount(); ++linha) {
                    std::string texto;
                    for (int coluna : colunas)
                        texto += (coluna == *colunas.begin() ? "" : " | ") + grade.Cells(coluna, linha);
                    vistos.push_back(texto);
                }
                contabilizacao.Close();
            });
            c.Click("spContabilizacao");
            c.Close();
        });
        d.Focus("edCHAVE").Key(VK_F9);
        return vistos;
    }
};

TEST_F(NotasFiscaisTest, TheRetainedAmountFollowsTheValueAndTheRateWhicheverIsTypedLast) {
    host.SetRefMicro(202603);
    FormDriver d(Abre(kNF));
    EXPECT_EQ(d.Form().Caption(), "Lançamento de notas fiscais de produtos/serviços");
    d.Fill("edCODEMP", "1").Fill("edCHAVE", "0");
    EXPECT_EQ(d.Text("edCHAVE"), "1") << "a key typed as 0 is the next free key";
    d.Fill("edREFNF", "032026").Fill("edNotaFiscal", "000123").Fill("edCODTPCC", "10");
    EXPECT_EQ(d.Get<TEdit_Codigo_Search_VEK>("edCODTPCC").Descricao(), "Obra Centro");
    d.Fill("edDATAEMINF", "10032026").Fill("edVALNF", "10000,00").Fill("edPERCRETENCAONF", "11");
    EXPECT_EQ(d.Text("edVALDESCNF"), "1.100,00");
    d.Key('S', ssCtrl);
    std::vector<DbValue> r = Linha("KPXF_EMP_TNOTASFISCAIS", 1, 1,
                    "BDREFNF, BDNOTAFISCAL, BDCODCENTRO, BDCODTPCC, BDVALNF, BDPERCRETENCAONF, BDVALDESCNF, BDTIPOLAN");
    EXPECT_EQ(r[0].AsInt32(), 202603);
    EXPECT_EQ(r[1].AsString(), "000123") << "the number keeps its leading zeros";
    EXPECT_EQ(r[2].AsInt32(), 5) << "the company's cost-centre plan";
    EXPECT_EQ(r[3].AsInt32(), 10);
    EXPECT_EQ(r[4].AsCurrency(), Currency::Parse("10000"));
    EXPECT_EQ(r[5].AsCurrency(), Currency::Parse("11"));
    EXPECT_EQ(r[6].AsCurrency(), Currency::Parse("1100"));
    EXPECT_EQ(r[7].AsInt32(), 1) << "typed here";
    EXPECT_EQ(TResourceCountVEK::Count(db.Context(), kNF, 18, 2), 1);

    // The value changed afterwards: the amount the GPS reads changes with it.
    d.Fill("edCHAVE", "1").Fill("edVALNF", "20000,00");
    EXPECT_EQ(d.Text("edVALDESCNF"), "2.200,00");
    d.Key('S', ssCtrl);
    EXPECT_EQ(Linha("KPXF_EMP_TNOTASFISCAIS", 1, 1, "BDVALDESCNF")[0].AsCurrency(), Currency::Parse("2200"));

    // A new invoice starts with the rate of the company's last invoice of the workstation's competence.
    d.Fill("edCHAVE", "0");
    EXPECT_EQ(d.Text("edCHAVE"), "2");
    EXPECT_EQ(d.Text("edPERCRETENCAONF"), "11,0000");
    // 3.333,33 at 11 %: 366,6663 is retained as 366,67.
    d.Fill("edREFNF", "032026").Fill("edVALNF", "3333,33").Fill("edPERCRETENCAONF", "11");
    EXPECT_EQ(d.Text("edVALDESCNF"), "366,67");
    d.Key('S', ssCtrl);
    dialogs.VerifyAllShown();

    // The workstation moved on to April: March's rate is not April's.
    host.SetRefMicro(202604);
    d.Fill("edCHAVE", "0");
    EXPECT_EQ(d.Text("edCHAVE"), "3");
    EXPECT_EQ(d.Text("edPERCRETENCAONF"), "0,0000");
}

// The consult shows what the accounting module posted for the invoice chosen, and only for it.
TEST_F(NotasFiscaisTest, TheConsultShowsWhatTheChosenInvoicePostedInTheAccounting) {
    for (int chave : {3, 4})
        db.Insert("KPXF_EMP_TNOTASFISCAIS", {{"BDCODEMP", 1}, {"BDCHAVE", chave}, {"BDREFNF", 202603}, {"BDNOTAFISCAL", "7"},
                                             {"BDVALNF", Currency::Parse("500")}, {"BDTIPOLAN", 1}, {"BDCODCENTRO", 5}});
    const struct {
        int chave, nota;
        const char* valor;
    } lancamentos[] = {{81, 3, "55"}, {82, 4, "44"}, {83, 4, "11"}};
    for (const auto& l : lancamentos) {
        db.Insert("KQMB_EMPRESAS_TLAN", {{"BDCODEMP", 1}, {"BDCHAVE", l.chave}, {"BDDATA", TDateTime_VEK::FromYmd(2026, 3, 31)},
                                         {"BDDEBITO", "2.1.05"}, {"BDCREDITO", "1.1.01"}, {"BDCODTPHI", 12},
                                         {"BDVALOR", Currency::Parse(l.valor)}, {"BDCOMPL", "Retenção INSS NF 7"}});
        db.Insert("TOL_KPXF_EMP_NF", {{"BDCODEMP", 1}, {"BDCHAVENF", l.nota}, {"BDCHAVELAN", l.chave}});
    }
    FormDriver d(Abre(kNF));
    d.Fill("edCODEMP", "1");
    const std::vector<std::string> vistos = ContabilizacaoNaConsulta(d, 2, {0, 1, 4, 5, 6, 7, 8, 10});
    EXPECT_THAT(vistos, ElementsAre("Chave | Data | Débito | Crédito | Histórico | Valor | Complemento | Empresa",
                                    "82 | 31/03/2026 | 2.1.05 | 1.1.01 | 12 | 44,00 | Retenção INSS NF 7 | 1",
                                    "83 | 31/03/2026 | 2.1.05 | 1.1.01 | 12 | 11,00 | Retenção INSS NF 7 | 1"));

    // A company with no invoice lists none: there is nothing to verify.
    d.Fill("edCODEMP", "2").Focus("edCHAVE");
    modals.On("TfrConsultaLancamentoNotasFiscais", [&](FormDriver& c) {
        dialogs.Expect(TMsgDlgType::mtInformation, "Nenhuma nota fiscal selecionada para verificar a contabilização!");
        c.Click("spContabilizacao");
        c.Close();
    });
    d.Key(VK_F9);
    dialogs.VerifyAllShown();
}

// Company 1 posts its payroll to the accounting from 01/2026 on, with chart 7 and history plan 3:
// the retention debits the suppliers (210, "2.1.05") and credits the INSS to pay (215,
// "2.1.03.02") with history 12; for the centre whose accounting code is "OS" (11 "Obra Sul") the
// debit is the contractors (211, "2.1.06").
class ContabilizacaoNotasTest : public NotasFiscaisTest {
protected:
    ContabilizacaoNotasTest() {
        db.Execute("update TEMPRESAS_REF set BDCODPLAPADRAO = 7, BDCODHIST = 3 where BDCODEMP = 1");
        db.Execute("update CENTROS_TPCC set BDCTALON = 'OS' where BDCODCENTRO = 5 and BDCODTPCC = 11");
        db.Insert("TINICIO_CONTABILIZACAO", {{"BDCODEMP", 1}, {"BDCODSIS", 2}, {"BDDATA", TDateTime_VEK::FromYmd(2026, 1, 1)}});
        const struct {
            int conta;
            const char *classificacao, *nome;
        } plano[] = {{210, "2.1.05", "Fornecedores"}, {211, "2.1.06", "Empreiteiras"}, {215, "2.1.03.02", "INSS retido a recolher"}};
        for (const auto& [conta, classificacao, nome] : plano)
            db.Insert("PLANOS_TPLA", {{"BDCODPLAPADRAO", 7}, {"BDCODTPLA", conta}, {"BDCTALON", classificacao}, {"BDNOMCTA", nome}});
        Configura(1, {}, {}, 210, 215);
        Configura(2, 5, "OS", 211, 215);
    }
    void Configura(int ordem, DbValue plano, DbValue centro, DbValue debito, DbValue credito) {
        db.Insert("TCONF_CONTAS_ONLINE", {{"BDCODEMP", 1}, {"BDSISTEMA", 2}, {"BDREFINICIAL", 202601}, {"BDFORMULA", "RETINSSNF"},
                                          {"BDORDEM", ordem}, {"BDCODCENTRO", plano}, {"BDCTALONCC", centro},
                                          {"BDCONTADEB", debito}, {"BDCONTACRED", credito}, {"BDCODTPHI", 12}});
    }
    // The invoice of 10.000,00 at 11 % issued on 10/03/2026, typed as a clerk does.
    FormDriver& Digita(FormDriver& d, const char* emissao = "10032026", const char* taxa = "11") {
        d.Fill("edCODEMP", "1").Fill("edCHAVE", "0").Fill("edREFNF", "032026").Fill("edNotaFiscal", "000123");
        d.Fill("edCODTPCC", "10").Fill("edDATAEMINF", emissao).Fill("edVALNF", "10000,00").Fill("edPERCRETENCAONF", taxa);
        return d;
    }
    // The postings of the retention, tied to their invoices: "invoice | date | debit | credit |
    // history | amount | complement", by key.
    std::vector<std::string> Lancamentos() {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        const DbRows lidos = t.Query(
            "select O.BDCHAVENF, L.BDDATA, L.BDDEBITO, L.BDCREDITO, L.BDCODTPHI, L.BDVALOR, L.BDCOMPL, L.BDCODPLAPADRAO, "
            "L.BDCODHIST from KQMB_EMPRESAS_TLAN L left join TOL_KPXF_EMP_NF O on O.BDCODEMP = L.BDCODEMP and "
            "O.BDCHAVELAN = L.BDCHAVE where L.BDTRANSACAO = 200 order by L.BDCHAVE");
        t.Commit();
        std::vector<std::string> linhas;
        for (const DbRow& l : lidos.rows)
            linhas.push_back(l[0].AsString() + " | " + l[1].AsDate().GetParseToStr(FmtDate) + " | " + l[2].AsString() + " | " +
                             l[3].AsString() + " | " + l[4].AsString() + " | " + l[5].AsCurrency().ToString(2) + " | " +
                             l[6].AsString() + " | " + l[7].AsString() + "/" + l[8].AsString());
        return linhas;
    }
};

// The retention posts with the save and follows the invoice: a changed value or cost centre posts
// anew in place of the earlier posting, deleting the invoice takes its posting away; the entries
// the accounting module made itself stay.
TEST_F(ContabilizacaoNotasTest, TheRetentionIsPostedWithTheSaveAndFollowsTheInvoice) {
    db.Insert("KQMB_EMPRESAS_TLAN", {{"BDCODEMP", 1}, {"BDCHAVE", 40}, {"BDDATA", TDateTime_VEK::FromYmd(2026, 2, 28)},
                                     {"BDDEBITO", "1.1.01"}, {"BDCREDITO", "3.1.01"}, {"BDVALOR", Currency::Parse("77")},
                                     {"BDTRANSACAO", 5}});
    FormDriver d(Abre(kNF));
    Digita(d).Key('S', ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_EQ(Conta("KPXF_EMP_TNOTASFISCAIS"), 1);
    EXPECT_THAT(Lancamentos(),
                ElementsAre("1 | 10/03/2026 | 2.1.05 | 2.1.03.02 | 12 | 1.100,00 | Retenção de INSS da nota fiscal 000123 | 7/3"));
    EXPECT_EQ(db.QueryValue("select BDCHAVE from KQMB_EMPRESAS_TLAN where BDTRANSACAO = 200").AsInt32(), 41)
        << "the company's next entry key";

    // 20.000,00 at 11 %: 2.200,00 in place of the 1.100,00.
    d.Fill("edCHAVE", "1").Fill("edVALNF", "20000,00").Key('S', ssCtrl);
    EXPECT_THAT(Lancamentos(),
                ElementsAre("1 | 10/03/2026 | 2.1.05 | 2.1.03.02 | 12 | 2.200,00 | Retenção de INSS da nota fiscal 000123 | 7/3"));
    // The centre with its own accounts: the contractors are debited.
    d.Fill("edCHAVE", "1").Fill("edCODTPCC", "11").Key('S', ssCtrl);
    EXPECT_THAT(Lancamentos(),
                ElementsAre("1 | 10/03/2026 | 2.1.06 | 2.1.03.02 | 12 | 2.200,00 | Retenção de INSS da nota fiscal 000123 | 7/3"));
    dialogs.VerifyAllShown();

    // The consult's accounting button shows what the save posted.
    const std::vector<std::string> vistos = ContabilizacaoNaConsulta(d, 1, {4, 5, 6, 7, 8, 9, 10});
    ASSERT_EQ(vistos.size(), 2u);
    EXPECT_EQ(vistos[1], "2.1.06 | 2.1.03.02 | 12 | 2.200,00 | Retenção de INSS da nota fiscal 000123 | 200 | 1");

    // Deleted, the invoice takes its posting and its tie along.
    d.Fill("edCHAVE", "1");
    dialogs.Expect(TMsgDlgType::mtConfirmation, kConfirmaExclusao, mrYes);
    d.Key(VK_DELETE, ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_EQ(Conta("KPXF_EMP_TNOTASFISCAIS"), 0);
    EXPECT_THAT(Lancamentos(), ::testing::IsEmpty());
    EXPECT_EQ(Conta("TOL_KPXF_EMP_NF"), 0);
    EXPECT_EQ(Conta("KQMB_EMPRESAS_TLAN where BDCHAVE = 40"), 1) << "the accounting module's own entry";
}

// What keeps the retention from being posted keeps the invoice unsaved, told to the clerk; what
// the accounting does not post (before the company's start, a company that does not post, no
// amount) saves the invoice with no posting.
TEST_F(ContabilizacaoNotasTest, AnInvoiceWhoseRetentionCannotBePostedIsNotSaved) {
    const std::string em = " configurada para a retenção de INSS sobre notas fiscais (RETINSSNF) da empresa 1 em 03/2026!";
    const struct Caso {
        const char* nome;
        const char* ajuste;  // SQL run before the invoice is typed
        const char* emissao;
        const char* taxa;
        std::string recusa;  // empty: saved
        int lancamentos;
    } casos[] = {
        {"posted", "", "10032026", "11", "", 1},
        {"no accounts", "delete from TCONF_CONTAS_ONLINE", "10032026", "11",
         "Contabilização on-line: não há conta de débito nem de crédito" + em, 0},
        {"no credit", "update TCONF_CONTAS_ONLINE set BDCONTACRED = null", "10032026", "11",
         "Contabilização on-line: não há conta de crédito" + em, 0},
        {"debit outside the chart", "update TCONF_CONTAS_ONLINE set BDCONTADEB = 999", "10032026", "11",
         "Contabilização on-line: a conta de débito 999 da retenção de INSS sobre notas fiscais não existe no plano de "
         "contas da empresa 1!",
         0},
        {"one account both sides", "update TCONF_CONTAS_ONLINE set BDCONTADEB = 215", "10032026", "11",
         "Contabilização on-line: a conta de débito e a de crédito da retenção de INSS sobre notas fiscais são a mesma (215)!", 0},
        {"configured after the competence", "update TCONF_CONTAS_ONLINE set BDREFINICIAL = 202604", "10032026", "11",
         "Contabilização on-line: não há conta de débito nem de crédito" + em, 0},
        {"no issue date", "", "", "11",
         "Contabilização on-line: informe a data de emissão, dia em que a retenção de INSS sobre notas fiscais é lançada "
         "na contabilidade!",
         0},
        {"issued before the start", "update TINICIO_CONTABILIZACAO set BDDATA = '2026-04-01'", "10032026", "11", "", 0},
        {"company that does not post", "delete from TINICIO_CONTABILIZACAO", "", "11", "", 0},
        {"no retention", "delete from TCONF_CONTAS_ONLINE", "10032026", "0", "", 0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        db.Execute("delete from TOL_KPXF_EMP_NF");
        db.Execute("delete from KQMB_EMPRESAS_TLAN");
        db.Execute("delete from KPXF_EMP_TNOTASFISCAIS");
        db.Execute("delete from TCONF_CONTAS_ONLINE");
        db.Execute("delete from TINICIO_CONTABILIZACAO");
        db.Insert("TINICIO_CONTABILIZACAO", {{"BDCODEMP", 1}, {"BDCODSIS", 2}, {"BDDATA", TDateTime_VEK::FromYmd(2026, 1, 1)}});
        Configura(1, {}, {}, 210, 215);
        if (*caso.ajuste != '\0') db.Execute(caso.ajuste);
        FormDriver d(Abre(kNF));
        Digita(d, caso.emissao, caso.taxa);
        if (!caso.recusa.empty()) dialogs.Expect(TMsgDlgType::mtWarning, caso.recusa);
        d.Key('S', ssCtrl);
        dialogs.VerifyAllShown();
        EXPECT_EQ(Conta("KPXF_EMP_TNOTASFISCAIS"), caso.recusa.empty() ? 1 : 0);
        EXPECT_EQ(Conta("KQMB_EMPRESAS_TLAN"), caso.lancamentos);
        EXPECT_EQ(Conta("TOL_KPXF_EMP_NF"), caso.lancamentos);
        if (!caso.recusa.empty())
            dialogs.Expect(TMsgDlgType::mtConfirmation, "O registro foi alterado. Deseja gravar as alterações?", mrNo);
        d.Close();
        dialogs.VerifyAllShown();
    }
}

// The posting is written in the save's transaction: when the accounting refuses it, the invoice
// is not saved either and the clerk is told why; an integration's entry posts nothing of its own.
TEST_F(ContabilizacaoNotasTest, APostingTheAccountingRefusesLeavesNoInvoice) {
    db.Execute("create exception PM_SEM_CONTABIL 'contabilidade fechada'");
    db.Execute("create trigger PM_SEM_CONTABIL_TRG for KQMB_EMPRESAS_TLAN before insert as begin exception PM_SEM_CONTABIL; end");
    FormDriver d(Abre(kNF));
    Digita(d);
    dialogs.ExpectStart(TMsgDlgType::mtError, "O registro não foi gravado: ");
    d.Key('S', ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_EQ(Conta("KPXF_EMP_TNOTASFISCAIS"), 0);
    EXPECT_EQ(Conta("TOL_KPXF_EMP_NF"), 0);
    dialogs.Expect(TMsgDlgType::mtConfirmation, "O registro foi alterado. Deseja gravar as alterações?", mrNo);
    d.Close();
    dialogs.VerifyAllShown();

    db.Insert("KPXF_EMP_TNOTASFISCAIS", {{"BDCODEMP", 1}, {"BDCHAVE", 4}, {"BDREFNF", 202603}, {"BDNOTAFISCAL", "77"},
                                         {"BDDATAEMINF", TDateTime_VEK::FromYmd(2026, 3, 5)}, {"BDVALNF", Currency::Parse("500")},
                                         {"BDPERCRETENCAONF", Currency::Parse("11")}, {"BDVALDESCNF", Currency::Parse("55")},
                                         {"BDTIPOLAN", 200}, {"BDCODCENTRO", 5}});
    FormDriver integrada(Abre(kNF));
    integrada.Fill("edCODEMP", "1").Fill("edCHAVE", "4").Fill("edCODTPCC", "11").Key('S', ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_EQ(Linha("KPXF_EMP_TNOTASFISCAIS", 1, 4, "BDCODTPCC")[0].AsInt32(), 11);
}

TEST_F(NotasFiscaisTest, AnIntegratedEntryOnlyTakesItsCostCentreAndIsNeverDeleted) {
    db.Insert("KPXF_EMP_TNOTASFISCAIS", {{"BDCODEMP", 1}, {"BDCHAVE", 4}, {"BDREFNF", 202603}, {"BDNOTAFISCAL", "77"},
                                         {"BDVALNF", Currency::Parse("500")}, {"BDPERCRETENCAONF", Currency::Parse("11")},
                                         {"BDVALDESCNF", Currency::Parse("55")}, {"BDTIPOLAN", 200}, {"BDCODCENTRO", 5}});
    FormDriver d(Abre(kNF));
    d.Fill("edCODEMP", "1").Fill("edCHAVE", "4");
    EXPECT_TRUE(d.Visible("lbTipoLan"));
    EXPECT_EQ(d.Caption("lbTipoLan"), "Contabilidade");
    for (const char* campo : {"edREFNF", "edNotaFiscal", "edDATAEMINF", "edVALNF", "edPERCRETENCAONF", "edVALDESCNF"})
        EXPECT_FALSE(d.Enabled(campo)) << campo;
    EXPECT_EQ(d.FocusedName(), "edCODTPCC");
    d.Fill("edCODTPCC", "11").Key('S', ssCtrl);
    std::vector<DbValue> r = Linha("KPXF_EMP_TNOTASFISCAIS", 1, 4, "BDCODTPCC, BDTIPOLAN, BDVALDESCNF");
    EXPECT_EQ(r[0].AsInt32(), 11);
    EXPECT_EQ(r[1].AsInt32(), 200) << "the integration's kind stays";
    EXPECT_EQ(r[2].AsCurrency(), Currency::Parse("55"));

    dialogs.Expect(TMsgDlgType::mtConfirmation, kConfirmaExclusao, mrYes);
    dialogs.Expect(TMsgDlgType::mtInformation,
                   "Este registro não pode ser excluído por se tratar de um lançamento de \"Contabilidade\".");
    d.Key(VK_DELETE, ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_EQ(Conta("KPXF_EMP_TNOTASFISCAIS"), 1);

    // Its consult, opened from the key, lists the company's entries and keeps this one too.
    modals.On("TfrConsultaLancamentoNotasFiscais", [](FormDriver& c) {
        EXPECT_EQ(c.Form().Caption(), "Consulta de lancamento de notas fiscais - empresa 1 - Alfa Comércio Ltda");
        EXPECT_THAT(test::DbScreenTest::LinhasDaGrade(c.Form()),
                    ElementsAre("4 | 03/2026 | 11 | Obra Sul | 77 |  | 500,00 | 55,00 | Contabilidade"));
        c.SelectCell("grGrid_Padrao_VEK", 0, 1);
        c.Click("spExcluir");
        c.Close();
    });
    dialogs.Expect(TMsgDlgType::mtWarning, "Este lançamento não pode ser excluído por se tratar de um \"Contabilidade\".");
    d.Focus("edCHAVE").Key(VK_F9);
    dialogs.VerifyAllShown();
    EXPECT_EQ(Conta("KPXF_EMP_TNOTASFISCAIS"), 1);
}

TEST_F(NotasFiscaisTest, ACompanyWhoseRetentionsGoToTheFiscalBooksIsTurnedBackAtTheCompetence) {
    db.Insert("KPXF_EMP_TNOTASFISCAIS", {{"BDCODEMP", 2}, {"BDCHAVE", 1}, {"BDREFNF", 202603}, {"BDVALNF", Currency::Parse("100")},
                                         {"BDTIPOLAN", 1}});
    for (const char* tela : {kNF, kCont}) {
        SCOPED_TRACE(tela);
        FormDriver d(Abre(tela));
        d.Fill("edCODEMP", "2");
        dialogs.Expect(TMsgDlgType::mtInformation, "Esse registro só pode se lançado na Escrita Fiscal!");
        d.Fill("edCHAVE", "0");
        dialogs.VerifyAllShown();
        EXPECT_EQ(d.FocusedName(), "edCHAVE");
        // Saved however the person got there, it is refused all the same.
        if (std::string(tela) == kNF) {
            dialogs.Expect(TMsgDlgType::mtInformation, "Esse registro só pode se lançado na Escrita Fiscal!");
            d.Key('S', ssCtrl);
            dialogs.VerifyAllShown();
        }
        d.Close();
    }
    EXPECT_EQ(Conta("KPXF_EMP_TNOTASFISCAIS"), 1);
    EXPECT_EQ(Conta("KPXF_EMP_TNFCONT"), 0);
    FormDriver d(Abre(kNF));
    d.Fill("edCODEMP", "2").Fill("edCHAVE", "1");
    EXPECT_FALSE(d.Enabled("edVALNF"));
    dialogs.Expect(TMsgDlgType::mtConfirmation, kConfirmaExclusao, mrYes);
    dialogs.Expect(TMsgDlgType::mtInformation, "Esse registro só pode ser excluído na Escrita Fiscal!");
    d.Key(VK_DELETE, ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_EQ(Conta("KPXF_EMP_TNOTASFISCAIS"), 1);
}

TEST_F(NotasFiscaisTest, ACompanyInProductionIsToldOnceOfTheEfdReinf) {
    db.Insert("KPX_ESOCIAL_TFASEAMENTO", {{"BDCODEMP", 1}, {"BDOPCAOESOCIAL", 1}, {"BDREFINIDCTFWEB", 202110}});
    FormDriver d(Abre(kNF));
    d.Fill("edCODEMP", "1").Fill("edCHAVE", "0");
    // Before the DCTFWeb the retention is the GPS's: nothing is said.
    d.Fill("edREFNF", "092021");
    EXPECT_EQ(d.FocusedName(), "edNotaFiscal");
    dialogs.ExpectStart(TMsgDlgType::mtInformation, "^Para empresas em ^Produção - ^Real, a partir da 4ª fase do ^eSocial");
    d.Focus("edREFNF").Type("edREFNF", "032026").Tab();
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.FocusedName(), "edREFNF");
    d.Tab();
    EXPECT_EQ(d.FocusedName(), "edNotaFiscal") << "told once, the entry goes on";
}

struct RecusaCont {
    const char* caso;
    const char* nota;
    const char* emissao;
    const char* valor;
    const char* mensagem;
    const char* foco;
};

TEST_F(NotasFiscaisTest, AParticipantsInvoiceIsRefusedWithTheMessageOfWhatItLacks) {
    db.Insert("KPXF_EMP_TNFCONT", {{"BDCODEMP", 1}, {"BDCHAVE", 1}, {"BDREFNF", 202603}, {"BDNOTAFISCAL", "55"}, {"BDTIPONF", 0},
                                   {"BDCODTER", 9}, {"BDCODCENTRO", 0}, {"BDVALNF", Currency::Parse("300")}, {"BDTIPOLAN", 1}});
    const RecusaCont casos[] = {
        {"sem número", "", "10032026", "100,00", "Número da nota fiscal não informado!", "edNotaFiscal"},
        {"sem emissão", "56", "", "100,00", "Data de emissão não informada!", "edDATAEMINF"},
        {"sem valor", "56", "10032026", "0", "Valor da nota fiscal não informado!", "edVALNF"},
        {"repetida", "55", "10032026", "100,00", "A nota fiscal informada já existe para esta empresa!", "edCODTER"},
    };
    for (const RecusaCont& c : casos) {
        SCOPED_TRACE(c.caso);
        FormDriver d(Abre(kCont));
        d.Fill("edCODEMP", "1").Fill("edCHAVE", "0").Fill("edREFNF", "032026");
        d.Type("edNotaFiscal", c.nota).Type("edDATAEMINF", c.emissao).Type("edVALNF", c.valor);
        d.Type("edCODTER", "9");
        dialogs.Expect(TMsgDlgType::mtWarning, c.mensagem);
        d.Focus("edCODTER").Key('S', ssCtrl);
        dialogs.VerifyAllShown();
        EXPECT_EQ(d.FocusedName(), c.foco);
        dialogs.Expect(TMsgDlgType::mtConfirmation, "O registro foi alterado. Deseja gravar as alterações?", mrNo);
        d.Close();
        dialogs.VerifyAllShown();
    }
    EXPECT_EQ(Conta("KPXF_EMP_TNFCONT"), 1);
    EXPECT_EQ(Conta("TTAREFA_GPSPARTICIPANTE"), 0);
}

TEST_F(NotasFiscaisTest, AParticipantsInvoiceOfACostCentreDropsTheParticipantAndAsksForTheGps) {
    FormDriver d(Abre(kCont));
    EXPECT_THAT(d.Get<TComboBox>("cbTipoNF").Items().Strings(1), "Centro de custo");
    d.Fill("edCODEMP", "1").Fill("edCHAVE", "0").Fill("edREFNF", "032026").Fill("edNotaFiscal", "901");
    dialogs.Expect(TMsgDlgType::mtWarning, "Terceiro inválido!");
    d.Focus("edCODTER").Tab();
    dialogs.VerifyAllShown();
    EXPECT_EQ(d.FocusedName(), "edCODTER");
    d.Fill("edCODTER", "9");
    EXPECT_FALSE(d.Enabled("edCODTPCC"));
    d.Pick("cbTipoNF", "Centro de custo");
    EXPECT_EQ(d.Text("edCODTER"), "") << "the participant goes with its type";
    EXPECT_FALSE(d.Enabled("edCODTER"));
    EXPECT_TRUE(d.Enabled("edCODTPCC"));
    d.Fill("edCODTPCC", "10").Fill("edDATAEMINF", "12032026").Fill("edVALNF", "800,00").Key('S', ssCtrl);
    std::vector<DbValue> r = Linha("KPXF_EMP_TNFCONT", 1, 1, "BDTIPONF, BDCODTER, BDCODCENTRO, BDCODTPCC, BDVALNF, BDTIPOLAN");
    EXPECT_EQ(r[0].AsInt32(), 1);
    EXPECT_TRUE(r[1].IsNull());
    EXPECT_EQ(r[2].AsInt32(), 5);
    EXPECT_EQ(r[3].AsInt32(), 10);
    EXPECT_EQ(r[4].AsCurrency(), Currency::Parse("800"));
    EXPECT_EQ(r[5].AsInt32(), 1);
    EXPECT_EQ(db.QueryValue("select BDDATA from TTAREFA_GPSPARTICIPANTE where BDCODEMP = 1").AsDate(),
              TDateTime_VEK::FromYmd(2026, 3, 1));
    EXPECT_EQ(TResourceCountVEK::Count(db.Context(), kCont, 20, 2), 1);
    // Back to a participant: the cost centre goes.
    d.Pick("cbTipoNF", "Participante/Contratante");
    EXPECT_EQ(d.Text("edCODTPCC"), "");
    dialogs.VerifyAllShown();
}

TEST_F(NotasFiscaisTest, TheCooperativesNetValueFollowsTheValueAndTheRate) {
    FormDriver d(Abre(kCoop));
    d.Fill("edCODEMP", "1").Fill("edCHAVE", "0").Fill("edREFNF", "032026").Fill("edVALNF", "10000,00").Fill("edPERCRETNF", "15");
    EXPECT_EQ(d.Text("edVALLIQNF"), "1.500,00");
    d.Key('S', ssCtrl);
    d.Fill("edCHAVE", "1").Fill("edVALNF", "4000,00");
    EXPECT_EQ(d.Text("edVALLIQNF"), "600,00") << "the value changed after the rate";
    d.Key('S', ssCtrl);
    std::vector<DbValue> r = Linha("KPXF_EMP_TNFCOOP", 1, 1, "BDVALNF, BDPERCRETNF, BDVALLIQNF, BDCODCENTRO");
    EXPECT_EQ(r[0].AsCurrency(), Currency::Parse("4000"));
    EXPECT_EQ(r[1].AsCurrency(), Currency::Parse("15"));
    EXPECT_EQ(r[2].AsCurrency(), Currency::Parse("600"));
    EXPECT_EQ(r[3].AsInt32(), 5);
    dialogs.VerifyAllShown();
}

// The rates the acquisition combo gives, by hand from Lei 8.212/1991 art. 25 (natural person 1,2 +
// 0,1 + 0,2), Lei 8.870/1994 art. 25 (legal entity 1,7 + 0,1 + 0,25) and the MP 932/2020 (SENAR
// halved in 04 to 06/2020 for kinds 1, 2, 4 and 5).
struct CasoSenar {
    const char* caso;
    const char* competencia;
    int aquisicao;
    bool empresaExclui;
    const char* inss;
    const char* rat;
    const char* senar;
    bool aviso;
};

TEST_F(NotasFiscaisTest, TheRuralRatesComeFromTheKindOfAcquisitionAndTheMp932) {
    const CasoSenar casos[] = {
        {"PF em 05/2020", "052020", 1, false, "1,20", "0,10", "0,1000", true},
        {"PF em 07/2020", "072020", 1, false, "1,20", "0,10", "0,2000", false},
        {"PF em 03/2020", "032020", 1, false, "1,20", "0,10", "0,2000", false},
        {"PAA em 04/2020", "042020", 2, false, "1,20", "0,10", "0,1000", true},
        {"PAA em 06/2020, empresa exclui", "062020", 2, true, "1,20", "0,10", "0,2000", false},
        {"PJ em 05/2020", "052020", 3, false, "1,70", "0,10", "0,2500", true},
        {"isenta em 05/2020", "052020", 4, false, "0,00", "0,00", "0,1000", true},
        {"não informado", "072020", 0, false, "1,20", "0,00", "0,2000", false},
    };
    int chave = 0;
    for (const CasoSenar& c : casos) {
        SCOPED_TRACE(c.caso);
        db.Execute("delete from KPXF_BASE_TEMPMP932");
        if (c.empresaExclui) db.Insert("KPXF_BASE_TEMPMP932", {{"BDCODEMP", 1}, {"BDNAOAPLICAMP932", "TRUE"}});
        FormDriver d(Abre(kRural));
        d.Fill("edCODEMP", "1").Fill("edCHAVE", "0").Fill("edREFNF", c.competencia).Fill("edCODTER", "7");
        d.Fill("edVALNF", "1000,00");
        d.PickIndex("cbCODAQUIRUR", c.aquisicao).Tab();
        EXPECT_EQ(d.Text("edPERCFPASNF"), c.inss);
        EXPECT_EQ(d.Text("edPERCRAT"), c.rat);
        EXPECT_EQ(d.Text("edPERCTERC"), c.senar);
        EXPECT_EQ(d.Enabled("edPERCRAT"), c.aquisicao != 0);
        if (c.aviso)
            dialogs.ExpectList({"Conforme MP 932/2020, publicada em 31/03/2020 a alíquota de Senar terá uma redução de 50%  no "
                                "período de 01/04/2020 até\u00a030/06/2020."});
        d.Key('S', ssCtrl);
        dialogs.VerifyAllShown();
        ++chave;
        std::vector<DbValue> r = Linha("KPXF_EMP_TNFPRODRURAL", 1, chave, "BDCODAQUIRUR, BDPERCFPASNF, BDPERCRAT, BDPERCTERC, BDTIPOLAN");
        EXPECT_EQ(r[0].AsInt32(), c.aquisicao);
        EXPECT_EQ(r[3].AsCurrency(), Currency::Parse(c.senar));
        EXPECT_EQ(r[4].AsInt32(), 1);
        d.Close();
    }
}

TEST_F(NotasFiscaisTest, AProducerWithACnpjNeedsTheInvoicesNumberAndDateOneWithACpfDoesNot) {
    db.Insert("TTERCEIRO_REF", {{"BDCODTER", 7}, {"BDREFEMP", 202001}, {"BDCODAQUIRUR", 0}});
    db.Insert("TTERCEIRO_REF", {{"BDCODTER", 8}, {"BDREFEMP", 202001}, {"BDCODAQUIRUR", 3}});
    FormDriver d(Abre(kRural));
    d.Fill("edCODEMP", "1").Fill("edCHAVE", "0").Fill("edREFNF", "082020").Fill("edCODTER", "7");
    EXPECT_TRUE(d.Visible("lbInfoIndicativo")) << "the producer's kind is 0 - não informado";
    EXPECT_EQ(d.Text("cbCODAQUIRUR").substr(0, 4), "0 - ");
    d.Fill("edVALNF", "250,00").Key('S', ssCtrl);
    EXPECT_EQ(Conta("KPXF_EMP_TNFPRODRURAL"), 1) << "a CPF's invoice goes without number and date";

    d.Fill("edCHAVE", "0").Fill("edREFNF", "082020").Fill("edCODTER", "8");
    EXPECT_FALSE(d.Visible("lbInfoIndicativo"));
    EXPECT_EQ(d.Text("cbCODAQUIRUR").substr(0, 4), "3 - ");
    d.Fill("edVALNF", "250,00");
    dialogs.Expect(TMsgDlgType::mtWarning, "O campo ^Nota fiscal é obrigatório!");
    d.Key('S', ssCtrl);
    dialogs.VerifyAllShown();
    d.Fill("edNotaFiscal", "4410");
    dialogs.Expect(TMsgDlgType::mtWarning, "Informe a data.");
    d.Key('S', ssCtrl);
    dialogs.VerifyAllShown();
    d.Fill("dtEMISSAONF", "03082020").Key('S', ssCtrl);
    EXPECT_EQ(Linha("KPXF_EMP_TNFPRODRURAL", 1, 2, "BDNOTAFISCAL")[0].AsString(), "4410");
}

TEST_F(NotasFiscaisTest, TheFiscalBooksRuralEntryIsNeitherChangedNorDeleted) {
    db.Insert("KPXF_EMP_TNFPRODRURAL", {{"BDCODEMP", 1}, {"BDCHAVE", 3}, {"BDREFNF", 202603}, {"BDCODTER", 7},
                                        {"BDVALNF", Currency::Parse("900")}, {"BDCODAQUIRUR", 1}, {"BDTIPOLAN", 100}});
    db.Insert("KPXF_EMP_TNFPRODRURAL", {{"BDCODEMP", 1}, {"BDCHAVE", 4}, {"BDREFNF", 202603}, {"BDCODTER", 8},
                                        {"BDVALNF", Currency::Parse("50")}, {"BDCODAQUIRUR", 3}, {"BDTIPOLAN", 1}});
    FormDriver d(Abre(kRural));
    d.Fill("edCODEMP", "1").Fill("edCHAVE", "3");
    EXPECT_EQ(d.Caption("lbTipoLan"), "Escrita Fiscal");
    EXPECT_FALSE(d.Enabled("edVALNF"));
    dialogs.Expect(TMsgDlgType::mtInformation, "Este registro não pode ser alterado por se tratar de um lançamento de \"Escrita Fiscal\".");
    d.Key('S', ssCtrl);
    dialogs.VerifyAllShown();
    dialogs.Expect(TMsgDlgType::mtConfirmation, kConfirmaExclusao, mrYes);
    dialogs.Expect(TMsgDlgType::mtInformation,
                   "Este registro não pode ser excluído por se tratar de um lançamento de \"Escrita Fiscal\".");
    d.Key(VK_DELETE, ssCtrl);
    dialogs.VerifyAllShown();
    EXPECT_EQ(Conta("KPXF_EMP_TNFPRODRURAL"), 2);

    modals.On("TfrConsultaLancamentoNFProdRural", [](FormDriver& c) {
        const auto linhas = test::DbScreenTest::LinhasDaGrade(c.Form());
        ASSERT_EQ(linhas.size(), 2u);
        EXPECT_EQ(linhas[0], "3 | 03/2026 | Pessoa física | 7 | João Produtor |  |  |  | 900,00 |  |  |  | "
                             "Aquisição da produção de produtor rural pessoa física ou segurado especial em geral | Escrita Fiscal");
        EXPECT_EQ(linhas[1].rfind("4 | 03/2026 | Pessoa jurídica", 0), 0u) << linhas[1];
        c.SelectCell("grGrid_Padrao_VEK", 0, 2).Click("spExcluir");
        c.Close();
    });
    dialogs.Expect(TMsgDlgType::mtConfirmation, kConfirmaExclusao, mrYes);
    d.Focus("edCHAVE").Key(VK_F9);
    EXPECT_EQ(Conta("KPXF_EMP_TNFPRODRURAL"), 1) << "a typed row is deleted from the consult";
}

}  // namespace
}  // namespace pm
