/*
 * Exercises how a manual payroll save affects the automated run's rows in the checking table: the
 * checked mark is cleared and an occurrence is recorded, but only for a calculation the run itself
 * made. Each test starts from the same three rows and passes its own transaction to the functions
 * under test. The tests that write end that transaction in an inner block, then read the mark and
 * the occurrences back.
 */
#include <gtest/gtest.h>

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/conferencia/ConferenciaTolve.h"
#include "support/TestDatabase.h"

namespace pm {
namespace {

// The automated normal-payroll run calculated employees 1 and 2 of company 1 in March 2026 and a
// person checked both; employee 3 was only calculated by the vacation task (kind 6).
class CentralConferenciaTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int colaborador : {1, 2}) Conferencia(colaborador, kAutoThreadFolhaNormal);
        Conferencia(3, 6);
    }
    void Conferencia(int colaborador, int tarefa) {
        // Rows start as checked, so a FALSE read later can only come from the code under test.
        db.Insert("KQX_EMP_TCONFERENCIA_FOLHA", {{"BDCODEMP", 1}, {"BDCODCOL", colaborador}, {"BDREFPROC", 202603},
                                                 {"BDCODAUTOTHREAD", tarefa}, {"BDSTATUS", 1}, {"BDCONFERIDO", "TRUE"}});
    }
    std::string Conferido(int colaborador) {
        // Task 1 is fixed here while SetUp inserts kAutoThreadFolhaNormal, so the row is found
        // only while that constant equals 1.
        return db.QueryValue("select BDCONFERIDO from KQX_EMP_TCONFERENCIA_FOLHA where BDCODEMP = 1 and BDCODCOL = ?"
                             " and BDREFPROC = 202603 and BDCODAUTOTHREAD = 1",
                             {colaborador})
            .AsString();
    }
    std::vector<std::string> Ocorrencias() {
        Transaction t(db.Context().Connection(), DbContext::ReadOptions());
        // The order makes the comparison with a literal list stable; "1/2 3 Manual []" is employee
        // 1, item 2, type 3, origin Manual, no description.
        const auto linhas = t.Query("select BDCODCOL, BDITEM, BDTIPO, BDORIGEM, BDDESC from KPX_EMP_TOCORRENCIA_COL"
                                    " order by BDCODCOL, BDITEM");
        std::vector<std::string> textos;
        for (size_t i = 0; i < linhas.rows.size(); ++i)
            textos.push_back(linhas.At(i, "BDCODCOL").AsString() + "/" + linhas.At(i, "BDITEM").AsString() + " " +
                             linhas.At(i, "BDTIPO").AsString() + " " + linhas.At(i, "BDORIGEM").AsString() + " [" +
                             linhas.At(i, "BDDESC").AsString() + "]");
        return textos;
    }
    Transaction Escrita() { return Transaction(db.Context().Connection(), db.Context().WriteOptions()); }
    test::TestDatabase db;
};

TEST_F(CentralConferenciaTest, OnlyTheNormalPayrollTaskCountsAsCalculatedByTheRun) {
    auto t = Escrita();
    EXPECT_TRUE(JaFoiCalculadoPeloTolve(t, 1, 1, 202603));
    EXPECT_FALSE(JaFoiCalculadoPeloTolve(t, 1, 3, 202603)) << "another task's row";
    // Finding the row under task 6 shows that the refusal above came from the task, not from a
    // missing row.
    EXPECT_TRUE(JaFoiCalculadoPeloTolve(t, 1, 3, 202603, 6));
    EXPECT_FALSE(JaFoiCalculadoPeloTolve(t, 1, 1, 202604));
    EXPECT_FALSE(JaFoiCalculadoPeloTolve(t, 2, 1, 202603));
}

TEST_F(CentralConferenciaTest, AManualSaveOfTheRunsCalculationRecordsTheErrorAndClearsTheMark) {
    {
        auto t = Escrita();
        EXPECT_TRUE(InformaCalculoManualTolve(t, 1, 1, 202603, false));
        // The first call has already cleared the mark, so the result cannot depend on it still
        // being set.
        EXPECT_TRUE(InformaCalculoManualTolve(t, 1, 1, 202603, false)) << "a second save: a second entry";
        t.Commit();
    }
    EXPECT_EQ(Conferido(1), "FALSE");
    EXPECT_EQ(Conferido(2), "TRUE") << "the other employee keeps his";
    EXPECT_EQ(Ocorrencias(), (std::vector<std::string>{"1/1 3 Manual []", "1/2 3 Manual []"}));
}

TEST_F(CentralConferenciaTest, TheRunsOwnCalculationOrOneItNeverMadeChangesNothing) {
    {
        auto t = Escrita();
        // Employee 2 does have the run's row, so the last argument alone decides here; for
        // employee 3 it is the task.
        EXPECT_FALSE(InformaCalculoManualTolve(t, 1, 2, 202603, true)) << "saved from the automatic calculation";
        EXPECT_FALSE(InformaCalculoManualTolve(t, 1, 3, 202603, false)) << "not calculated by the payroll task";
        t.Commit();
    }
    EXPECT_EQ(Conferido(2), "TRUE");
    EXPECT_TRUE(Ocorrencias().empty());
}

TEST_F(CentralConferenciaTest, WhatTheCallerRollsBackLeavesTheCentreAsItWas) {
    {
        auto t = Escrita();
        const auto contexto = SetVariaveisGlobaisTolve(1, 1, 202603, kAutoThreadFolhaNormal, 1, "Tolve");
        // Both writes must stay inside the caller's transaction: a commit of their own would
        // survive the rollback and fail the checks below.
        AdicionaErroProcesso(t, contexto, "Colaborador sem salário");
        DesmarcaConferenciaTolve(t, contexto);
        t.Rollback();
    }
    EXPECT_EQ(Conferido(1), "TRUE");
    EXPECT_TRUE(Ocorrencias().empty());
}

}  // namespace
}  // namespace pm
