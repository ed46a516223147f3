#pragma once
#include <string>
#include <vector>

#include "calc/individual/CalculoIndividualUnits.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo_Fixture.h"
#include "platform/screens/paycontrols/TStringGrid_Calculo.h"
#include "support/DbScreenTest.h"

namespace pm::test {

// The module's individual calculation screens as the package registers them, on a seeded
// database with company 1 ("Empresa de teste") and a monthly employee 20 earning 3.000,00. Ana may
// do everything on the normal-payroll screen.
class FolhaNormalIndividualTest : public DbScreenTest {
protected:
    static constexpr const char* kTela = "TfrCalculoIndividualFolhaNormal";

    FolhaNormalIndividualTest() : DbScreenTest(TestDatabase::Content::Seeded) {
        for (const TPackageUnit& unit : CalculoIndividualUnits()) classes.RegisterUnit(unit);
        Grant(kTela, TPermissoes::Todas());
        EmpresaDeTeste(db, 1, "Empresa de teste");
        Grava(FolhaNormalFixture::Colaborador(20, "3000,00"));
    }

    void Grava(const TColaboradorContrato& c) {
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TEmployeeWriter(t).Write(c, TReferencia_VEK(202001));
        t.Commit();
    }

    // Employee 20 in a cost centre of lotação "LOJA" since his admission: where the eSocial events
    // declare his work.
    void Lotado() {
        db.Insert("TCENTROS", {{"BDCODCENTRO", 9}, {"BDNOME", "Centros"}});
        db.Insert("CENTROS_TPCC", {{"BDCODCENTRO", 9}, {"BDCODTPCC", 1}, {"BDCTALON", "1.01"}, {"BDNOMCTA", "Loja"}});
        db.Insert("KPX_BASE_TCUSTOM", {{"BDCODCENTRO", 9}, {"BDCODTPCC", 1}, {"BDCODLOT", 1}, {"BDCODLOTACAO", "LOJA"}});
        db.Insert("KPXF_EMP_TPREPFN", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDDATAENTRADA", TDateTime_VEK::FromYmd(2020, 2, 3)},
                                       {"BDCODCENTRO", 9}, {"BDCODTPCC", 1}});
    }

    // What employee 20's admission declares besides the fixture's record: sex, marital status,
    // schooling, colour, birth, countries and the union of his link, so that an S-2200 requested
    // for him is valid against its schema.
    void DadosDeAdmissao() {
        db.Execute("update KPX_EMP_TCOLCON_CAD set BDSEXOCOL = 1, BDESTCIVCOL = 1, BDGRAUINSTCOL = 7 where BDCODCOL = 20");
        db.Execute("update or insert into KPX_EMP_TCOLCON_FIS (BDCODEMP, BDCODCOL, BDREFCOL, BDCORCOL) values (1, 20, 202002, 1) "
                   "matching (BDCODEMP, BDCODCOL, BDREFCOL)");
        db.Execute("update KPX_EMP_TCOLCON set BDDATANASCCOL = ? where BDCODCOL = 20", {TDateTime_VEK::FromYmd(1990, 5, 10)});
        db.Execute("update or insert into KPX_EMP_TCOL_HIST (BDCODEMP, BDCODCOL, BDCODPAISNAS, BDCODPAIS) values (1, 20, 105, 105) "
                   "matching (BDCODEMP, BDCODCOL)");
        db.Insert("KPX_BASE_TSINDTRAB", {{"BDCODSINTRAB", 3}, {"BDDESCSINTRAB", "Sindicato"}, {"BDCNPJSINTRAB", "11222333000181"}});
        db.Execute("update or insert into KPX_EMP_TCOL_VINC (BDCODEMP, BDCODCOL, BDREFCOL, BDCODSINTRAB) values (1, 20, 202002, 3) "
                   "matching (BDCODEMP, BDCODCOL, BDREFCOL)");
    }

    // The screen opened as the host's menu opens it.
    TForm& Abre() {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance(kTela, app.get()));
        if (form == nullptr) throw Error(std::string(kTela) + " não abriu");
        form->Show();
        return *form;
    }

    // Company, employee and competence typed; leaving the competence forwards enters the grid.
    static void Digita(FormDriver& d, const std::string& colaborador = "20", const std::string& competencia = "03/2026") {
        d.Fill("edCODEMP", "1").Fill("edCODCOL", colaborador).Fill("edREFFN", competencia);
    }

    // The month of employee 20 calculated and saved on a screen of its own, closed afterwards.
    void SalvaMes() {
        FormDriver d(Abre());
        Digita(d);
        d.Click("spOK");
        d.Close();
    }

    // A screen holding a calculation not yet saved closed as the person answers "Fechar sem
    // gravar" to the question it asks first.
    void FechaSemGravar(FormDriver& d) {
        dialogs.Expect(TMsgDlgType::mtConfirmation, "O cálculo foi alterado e ainda não foi gravado. O que fazer?", mrNo);
        d.Close();
        dialogs.VerifyAllShown();
    }

    // Each accounting consult the screen opens, as its title followed by its lines "code|debit|credit",
    // read and closed as a person would.
    void LeConsultasContabilizacao(std::vector<std::vector<std::string>>& vistas) {
        modals.On("TfrConsultaContabilizacao", [&vistas](FormDriver& m) {
            std::vector<std::string> linhas{m.Caption("lbTitulo")};
            for (int r = 1; r < m.Get<TStringGrid>("sgLancamentos").RowCount(); ++r)
                linhas.push_back(m.Cell("sgLancamentos", 0, r) + "|" + m.Cell("sgLancamentos", 2, r) + "|" +
                                 m.Cell("sgLancamentos", 3, r));
            vistas.push_back(linhas);
            m.Click("btFechar");
        });
    }

    // The grid's row of a verba code; -1 when it is not shown.
    static int Linha(FormDriver& d, int verba) {
        auto& g = d.Get<TStringGrid>("sgVerbas");
        for (int row = 1; row < g.RowCount(); ++row)
            if (g.Cells(TStringGrid_Calculo::colCodigo, row) == std::to_string(verba)) return row;
        return -1;
    }

    // A complementary payroll of employee 20's March, paid on 20/04/2026, and the notice that it
    // freezes the stored month when it is opened.
    void FolhaComplementarDoMes() {
        db.Insert("KPXF_EMP_TFOLHACOMP", {{"BDCODEMP", 1}, {"BDCODCOL", 20}, {"BDREFFN", 202603}, {"BDREFFC", 20260420},
                                          {"BDDATAPAGFC", TDateTime_VEK::FromYmd(2026, 4, 20)}});
        dialogs.Expect("A folha deste colaborador/contribuinte não pode ser alterada, pois existem folhas complementares:\r"
                       "Empresa 1, colaborador 20: pagamento em 20/04/2026");
    }

    int Conta(const std::string& sql, const DbParams& params = {}) { return db.QueryValue(sql, params).AsInt32(); }
    Currency Valor(const std::string& sql, const DbParams& params = {}) {
        DbValue v = db.QueryValue(sql, params);
        return v.IsNull() ? Currency() : v.AsCurrency();
    }
    Currency VerbaGravada(int verba) {
        return Valor("select sum(BDVALVFN) from KPXF_EMP_TVERBAFN where BDCODEMP = 1 and BDCODCOL = 20 and "
                     "BDREFFN = 202603 and BDCODVER = ?",
                     {verba});
    }
    Currency LiquidoGravado() {
        return Valor("select BDLIQUIDO from KPXF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDCODCOL = 20 and BDREFFN = 202603");
    }

    struct EntradaLog {
        int tipo;
        std::string dados;
        std::string texto;
    };
    std::vector<EntradaLog> Log() {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        DbRows rows = t.Query("select BDTIPOACAO, BDDADOSPRINCIPAIS, BDTEXTO from TLOG_EVENTOS where BDFORM = ? order by BDCODLOG",
                              {std::string(kTela)});
        t.Commit();
        std::vector<EntradaLog> log;
        for (const DbRow& r : rows.rows) log.push_back({r[0].AsInt32(), r[1].AsString(), r[2].AsString()});
        return log;
    }
};

}  // namespace pm::test
