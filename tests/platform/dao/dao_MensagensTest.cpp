/*
 * Checks the manager of the message table against a test database. Stored messages must come back
 * sorted by code, and one appended without a code must have one as soon as it is posted.
 */
#include <gtest/gtest.h>

#include "platform/db/DbContext.h"
#include "platform/dao/TMensagensMGR.h"
#include "support/TestDatabase.h"

namespace pm {
namespace {

TEST(TMensagensMGR, ListsMessagesByCodeAndGivesNewOnesTheNextCode) {
    test::TestDatabase db;
    // The higher code goes in first, so a listing in order of insertion would fail: 5 must come
    // before 20.
    db.Insert("KPX_BASE_TMENSAGENS", {{"BDCODMEN", 20}, {"BDDESCMEN", "Férias"}});
    db.Insert("KPX_BASE_TMENSAGENS", {{"BDCODMEN", 5}, {"BDDESCMEN", "Feliz aniversário"}, {"BDTXTMEN", "Parabéns!"}});

    auto messages = TMensagensMGR::CreateMgr(db.Context(), nullptr, false);
    EXPECT_FALSE(messages->IsCad());
    messages->getConsultaMensagens();
    ASSERT_EQ(messages->RecordCount(), 2);
    EXPECT_EQ(messages->GetCODMEN(), 5);
    EXPECT_EQ(messages->GetTXTMEN(), "Parabéns!");
    messages->Next();
    EXPECT_EQ(messages->GetDESCMEN(), "Férias");

    auto record = TMensagensMGR::CreateMgr(db.Context(), nullptr, true);
    record->Append();
    record->SetDESCMEN("Aviso com 'aspas'");
    record->SetTXTMEN(std::string(5000, 'x'));
    record->Post();
    int code = record->GetCODMEN();
    EXPECT_GT(code, 0) << "the code given by the table comes back";
    record->CommitRetanning();

    ASSERT_TRUE(messages->Select_Mensagem(code));
    EXPECT_EQ(messages->GetDESCMEN(), "Aviso com 'aspas'");
    EXPECT_EQ(messages->GetTXTMEN().size(), 5000u);
    // A code with no row gives false, not an exception.
    EXPECT_FALSE(messages->Select_Mensagem(999));
}

}  // namespace
}  // namespace pm
