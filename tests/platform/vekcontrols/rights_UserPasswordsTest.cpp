#include <gtest/gtest.h>

#include "platform/core/Errors.h"
#include "platform/vekcontrols/UserPasswords.h"
#include "support/TestDatabase.h"

namespace pm {
namespace {

// Few iterations keep the cases quick; the stored count is what the check uses.
constexpr int kPoucas = 1000;

TEST(UserPasswords, AHashAcceptsOnlyItsPasswordAndNothingThatIsNotOurs) {
    const std::string hash = HashSenha("folha de março", kPoucas);
    EXPECT_EQ(hash.rfind("pbkdf2-sha256$1000$", 0), 0u) << hash;
    EXPECT_EQ(hash.find("folha"), std::string::npos);
    EXPECT_NE(HashSenha("folha de março", kPoucas), hash) << "each hash has its own salt";
    EXPECT_TRUE(SenhaConfere("folha de março", hash));
    for (const char* other : {"folha de marco", "Folha de março", "", "folha de março "}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(SenhaConfere(other, hash));
    }
    std::string tampered = hash;
    tampered.back() = tampered.back() == '0' ? '1' : '0';
    for (const std::string& bad : {tampered, std::string("folha de março"), std::string("pbkdf2-sha256$x$00$00"),
                                   std::string("md5$1000$00$00"), std::string()}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(SenhaConfere("folha de março", bad));
    }
}

TEST(UserPasswords, ALoginNeedsAStoredActiveUserAndTheRightPassword) {
    test::TestDatabase db;
    CadastraUsuario(db.Context(), 7, "  Ana  ", false);
    EXPECT_EQ(db.QueryValue("select BDNOMUSU from TUSUARIOS where BDCODUSU = 7").AsString(), "Ana");
    EXPECT_EQ(ConfereLogin(db.Context(), 7, ""), TResultadoLogin::SemSenha);
    EXPECT_THROW(DefineSenhaUsuario(db.Context(), 7, "curta", kPoucas), Error);
    DefineSenhaUsuario(db.Context(), 7, "senha-da-ana", kPoucas);
    EXPECT_EQ(ConfereLogin(db.Context(), 7, "senha-da-ana"), TResultadoLogin::Aceito);
    EXPECT_EQ(ConfereLogin(db.Context(), 7, "senha-do-bob"), TResultadoLogin::SenhaIncorreta);
    EXPECT_EQ(ConfereLogin(db.Context(), 8, "senha-da-ana"), TResultadoLogin::UsuarioInexistente);
    db.Execute("update TUSUARIOS set BDATIVO = 'FALSE' where BDCODUSU = 7");
    EXPECT_EQ(ConfereLogin(db.Context(), 7, "senha-da-ana"), TResultadoLogin::UsuarioInexistente);

    EXPECT_THROW(CadastraUsuario(db.Context(), 7, "Outra", true), Error);
    EXPECT_THROW(DefineSenhaUsuario(db.Context(), 9, "senha-longa-bastante", kPoucas), Error);
}

}  // namespace
}  // namespace pm
