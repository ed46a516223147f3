#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "calculo_Fixture.h"
#include "platform/paycontrols/calculo/TCalculo_FolhaComplementar.h"

namespace pm::test {

// The complementary payrolls of employee `colaborador_` run as the individual screen runs them:
// the competence complemented, its whole month as the period, every termination let through.
class FolhaComplementarFixture : public FolhaNormalFixture {
public:
    int colaborador_ = 30;

    // Employee `colaborador_` admitted in 2020 at `salario`, his normal payroll of `mes` stored and paid on `pago`.
    void Admite(const char* salario) { Grava(Colaborador(colaborador_, salario)); }
    void FolhaNormal(int mes, const TDateTime_VEK& pago) {
        competencia = mes;
        auto motor = Motor();
        motor->SetDataPagamento(pago);
        Seleciona(*motor, "BDCODCOL = " + std::to_string(colaborador_));
        motor->ExecuteTodos();
        motor->CommitCalculo();
        ASSERT_THAT(inconsistencias.Textos(), ::testing::IsEmpty());
    }
    // A raise entered after the month was paid, effective from the 1st of `mes`.
    void Aumento(const char* salario, int mes) {
        TColaboradorContrato c = Colaborador(colaborador_, salario);
        c.dataAlteracao = TDateTime_VEK::FromYmd(mes / 100, mes % 100, 1);
        Transaction t(db.Context().Connection(), db.Context().WriteOptions());
        TEmployeeWriter(t).Write(c, TReferencia_VEK(mes));
        t.Commit();
    }

    // Admitted at 2.500,00, dismissed without cause on 15/03/2026 with 36 days of notice indemnified
    // (the GRRF with its 40 % fine over the balance of 6.200,00), March's payroll paid on 25/03; then
    // raised to 2.800,00 from 03/2026.
    void DemitidoEmMarcoEAumentado() {
        Admite("2500,00");
        db.Insert("KPX_EMP_TRESCISAO", {{"BDCODEMP", 1}, {"BDCODCOL", colaborador_}, {"BDCODPRES", 1},
                                        {"BDDATARESCISAO", TDateTime_VEK::FromYmd(2026, 3, 15)}, {"BDREFRESCISAO", 202603},
                                        {"BDTIPOAVPREV", 0}, {"BDDIASINDENIZADOS", 36}, {"BDSALDOFGTS", M("6.200,00")}});
        FolhaNormal(202603, TDateTime_VEK::FromYmd(2026, 3, 25));
        Aumento("2800,00", 202603);
    }

    // The complement of `mes` paid on `pagamento` calculated, pending as the screen holds it before its save.
    std::unique_ptr<TCalculo_FolhaComplementar> CalculaComplemento(int mes, const TDateTime_VEK& pagamento,
                                                                   Currency despesas = Currency(),
                                                                   const TDateTime_VEK& aumentoNoAviso = {}) {
        auto motor = TCalculo_FolhaComplementar::Create(db.Context(), nullptr, "dmRHEmpresaConsulta", "tbColCon_RH",
                                                        "KPX_EMP_TCOLCON", 0, 0);
        motor->pGravaCalculo(false);
        motor->SetInconsistencia(inconsistencias);
        motor->FRefFolhaNormal = mes;
        motor->FDataPagFolhaComp = motor->FDataPagFolhaCompIni = pagamento;
        motor->FRefFolhaComp = pagamento.GetAnoMes();
        motor->FTipoFolhaComp = 1;
        motor->FTotalDespJud = despesas;
        motor->FDataAumento = aumentoNoAviso;
        TParCalculo par;
        par.wFiltraRescisoes = 99;
        par.wFiltraSituacoes = 99;
        par.wRecalcula = true;
        TTabelasCalculo tabelasRun;
        const TReferencia_VEK ref(mes);
        motor->Select_Calc(nullptr, mes, "BDCODEMP = 1", "BDCODCOL = " + std::to_string(colaborador_), "", "", "", "",
                           tabelasRun, par, ref.GetPriDiaToDate().ToString(), ref.GetUltDiaToDate().ToString(), 0, 0, 0, -1);
        motor->Execute();
        return motor;
    }
    // The same, saved.
    std::unique_ptr<TCalculo_FolhaComplementar> Complementa(int mes, const TDateTime_VEK& pagamento,
                                                            Currency despesas = Currency(),
                                                            const TDateTime_VEK& aumentoNoAviso = {}) {
        auto motor = CalculaComplemento(mes, pagamento, despesas, aumentoNoAviso);
        motor->CommitCalculo();
        return motor;
    }
};

}  // namespace pm::test
