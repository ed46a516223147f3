#pragma once
#include <string>
#include <vector>

#include "FolhaNormalIndividualTest.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"

namespace pm::test {

// The eSocial per-worker totals report, told apart by its class name.
class TfrRelatorioResumoESocial : public TForm {
public:
    using TForm::TForm;
};

// The seeded chart's vacation items.
inline constexpr int kFerias = 90400, kTercoFerias = 90402, kAbono = 90410, kTercoAbono = 90411, kInssFerias = 301;
inline constexpr int kFeriasDoMes = 80, kTercoDoMes = 81, kFeriasPagas = 82;

inline TDateTime_VEK D(const char* texto) { return TDateTime_VEK::Parse(texto); }

class FeriasIndividualTest : public FolhaNormalIndividualTest {
protected:
    static constexpr const char* kFeriasTela = "TfrCalculoIndividualFerias";

    FeriasIndividualTest() {
        Grant(kFeriasTela, TPermissoes::Todas());
        Grant(kTela, TPermissoes::Todas());
    }

    TForm& AbreFerias() {
        auto* form = dynamic_cast<TForm*>(classes.CreateInstance(kFeriasTela, app.get()));
        if (form == nullptr) throw Error(std::string(kFeriasTela) + " não abriu");
        form->Show();
        return *form;
    }

    // Employee 20 (admitted 03/02/2020) and his period from 03/02/2025, vacation code 1.
    static void Chave(FormDriver& d, const char* codigo = "1") {
        d.Fill("edCODEMP", "1").Fill("edCODCOL", "20").Fill("edINIPERAQUISFE", "03/02/2025").Fill("edCODFE", codigo);
    }

    // 30 days from Monday 16/03/2026, calculated on entering the grid.
    static void FeriasDeMarco(FormDriver& d) {
        Chave(d);
        d.Fill("edINIPERGOZOFE", "16/03/2026").Focus("sgVerbas");
    }

    void SalvaFerias() {
        FormDriver d(AbreFerias());
        FeriasDeMarco(d);
        d.Click("spOK");
        d.Close();
    }

    // The stored vacation of code 1 opened by its key and deleted, the question answered yes.
    void ExcluiFerias() {
        FormDriver d(AbreFerias());
        Chave(d);
        dialogs.Expect("Confirma a exclusão do cálculo gravado?", mrYes);
        d.Click("spExcluir");
        dialogs.VerifyAllShown();
        d.Close();
    }

    Currency VerbaFerias(int verba) {
        return Valor("select sum(BDVALVFE) from KPXF_EMP_TVERBAFE where BDCODCOL = 20 and BDCODFE = 1 and BDCODVER = ?",
                     {verba});
    }
    // What the grid shows for the verba in the column.
    static std::string Celula(FormDriver& d, int verba, int coluna) { return d.Cell("sgVerbas", coluna, Linha(d, verba)); }
    int Ferias() { return Conta("select count(*) from KPX_EMP_TFERIAS where BDCODCOL = 20"); }
    std::vector<std::string> LogFerias() {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        std::vector<std::string> textos;
        for (const DbRow& r :
             t.Query("select BDTEXTO from TLOG_EVENTOS where BDFORM = ? order by BDCODLOG", {std::string(kFeriasTela)}).rows)
            textos.push_back(r[0].AsString());
        t.Commit();
        return textos;
    }
};

}  // namespace pm::test
